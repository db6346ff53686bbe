#pragma once
// The supplier price correction ("単価反映"), opened from the data
// recovery screen's "商品原価の反映": "表示" lists the supplier prices that
// differ from their size's standard purchase price (narrowed by product,
// size and supplier), every row marked "○"; a click toggles a row's mark
// and "書換" rewrites the marked rows to the standard price, marking them
// "済". A filter code that names nothing is refused in its box. Esc
// closes the window from any control.

#include "foundation/ListModel.h"
#include "prices/PriceWindow.h"
#include "prices/SupplierPriceFix.h"

#include <QVector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zv {

struct ScreenOpening;

class SizToSka_frm : public prices::PriceWindow {
    Q_OBJECT
public:
    explicit SizToSka_frm(const ScreenOpening &opening);

    QVector<QLineEdit *> ebox;  // product, size, supplier
    QLabel *sHinNamae = nullptr;
    QLabel *sSizNamae = nullptr;
    QLabel *sSirNamae = nullptr;
    QPushButton *cmdDisp = nullptr;
    QPushButton *cmdSave = nullptr;
    QTableView *List = nullptr;

    void cmdDisp_Click();
    void List_Click();
    void cmdSave_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool boxKey(int box, int key);
    bool takeBox(int box);
    RowListModel<prices::CorrectionLine> *lines_;
};

}  // namespace zv
