#pragma once
// The earlier-slip list ("伝票リスト"): a partner's slips of one kind,
// number, date and remark, newest first; Enter takes the slip of the
// current row (its number is kept with the row, so a negated slip is
// opened as such).

#include "foundation/ListModel.h"
#include "slips/entry/ListWindow.h"
#include "slips/entry/SlipPickerQueries.h"

namespace zv::slips {

class SlipList_frm : public ListWindow {
    Q_OBJECT
public:
    SlipList_frm(QVector<PartnerSlipRow> slips, const Settings &settings, QWidget *parent = nullptr);

    // The number of the slip of a row.
    long slip(int row) const { return slips_->row(row).dno; }

private:
    RowListModel<PartnerSlipRow> *slips_;
};

}  // namespace zv::slips
