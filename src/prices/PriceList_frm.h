#pragma once
// The maker price list ("商品別価格表"): one maker's product sizes with
// the five rank prices. F1 to F5 switch the rank columns of the print on
// and off, F8 the company block; F9 prints "メーカー別商品価格表" (a
// greyed button is a switch that is off). Copy and select-all in the
// edit menu.

#include "foundation/ListModel.h"
#include "prices/MakerPriceList.h"
#include "prices/PriceWindow.h"

#include <QVector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zv {

struct ScreenOpening;

class PriceList_frm : public prices::PriceWindow {
    Q_OBJECT
public:
    explicit PriceList_frm(const ScreenOpening &opening);

    QLineEdit *ebox = nullptr;
    QLabel *dMakNamae = nullptr;
    QPushButton *Action = nullptr;
    QTableView *List = nullptr;
    QLabel *message = nullptr;
    QVector<QPushButton *> Rank;  // A to E
    QPushButton *SetTor = nullptr;
    QVector<QPushButton *> Command;

    void refresh();
    void PrintPriceList();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RowListModel<prices::MakerPriceRow> *rows_;
    bool listBuilt_ = false;
    long listMaker_ = 0;
    QString listMakerName_;  // the name shown when the list was made
    bool takeMaker();
};

}  // namespace zv
