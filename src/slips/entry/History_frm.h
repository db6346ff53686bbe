#pragma once
// The partner's product history ("仕入販売歴"): the products and sizes
// whose prices are remembered for the slip's customer or supplier, the
// most used first; Enter takes the product and size of the current row.

#include "foundation/ListModel.h"
#include "slips/entry/ListWindow.h"
#include "slips/entry/SlipPickerQueries.h"

namespace zv::slips {

class History_frm : public ListWindow {
    Q_OBJECT
public:
    // `partnerSide` "得意先" or "仕入先"; `extended` the wide product names.
    History_frm(const QString &partnerSide, const QString &partnerName, QVector<HistoryRow> rows, bool extended,
                const Settings &settings, QWidget *parent = nullptr);

    const HistoryRow &row(int index) const { return rows_->row(index); }

private:
    RowListModel<HistoryRow> *rows_;
};

}  // namespace zv::slips
