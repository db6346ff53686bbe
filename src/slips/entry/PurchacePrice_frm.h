#pragma once
// Purchase prices by supplier ("仕入先別仕入価格"): for one product size,
// each supplier's cheapest purchase in the office with its quantity and
// date, the cheapest supplier first. Only shows; Enter or Esc closes it.

#include "foundation/ListModel.h"
#include "foundation/Session.h"
#include "slips/entry/ListWindow.h"
#include "slips/entry/SlipPickerQueries.h"

namespace zv::slips {

class PurchacePrice_frm : public ListWindow {
    Q_OBJECT
public:
    explicit PurchacePrice_frm(const Settings &settings, QWidget *parent = nullptr);

    // Fills the window for the product size (codes in any form).
    void init(const Session &session, const QString &hinCode, const QString &sizCode, const QString &hinNamae, const QString &sizNamae);

    QLabel *ProductName;
    QLabel *SizeName;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RowListModel<SupplierPrice> *prices_;
};

}  // namespace zv::slips
