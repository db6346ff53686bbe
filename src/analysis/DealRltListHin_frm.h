#pragma once
// The product history: every purchase line ("商品別仕入歴", pState 0) or
// sales line ("商品別販売歴", pState 1) of one product and size of the
// office in the working year, with the supplier's or customer's short
// name; purchases cheapest first, sales dearest first.
//
//   Enter, Down, Tab  the product's (size's) name is shown, the next box
//   Up, Shift+Tab     from the size box back to the product box
//   F6                the product search (product box), the size lookup
//   Esc               closes (in the boxes and the grid)
//
// The chooser "選択" sets pState and calls init; the window exists once.

#include "analysis/HistoryWindow.h"

#include <QVector>

class QLabel;
class QLineEdit;

namespace zv {

class DealRltListHin_frm : public analysis::HistoryWindow {
    Q_OBJECT
public:
    explicit DealRltListHin_frm(const ScreenOpening &opening);

    int pState = 0;
    void init();

    QVector<QLineEdit *> ebox;  // product code, size code
    QLabel *dHinNamae = nullptr;
    QLabel *dSizNamae = nullptr;

    void Action_Click() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool lookup(int box);
    QString code(int box) const;
};

}  // namespace zv
