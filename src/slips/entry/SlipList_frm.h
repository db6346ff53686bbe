#pragma once
// The earlier-slip list ("伝票リスト"): a partner's slips of one kind,
// number, date and remark, newest first; Enter takes the slip of the
// current row (its number is kept with the row, so a negated slip is
// opened as such).

#include "slips/entry/ListWindow.h"
#include "slips/entry/SlipPickerQueries.h"

namespace zv::slips {

class SlipList_frm : public ListWindow {
    Q_OBJECT
public:
    SlipList_frm(const QVector<PartnerSlipRow> &slips, const Settings &settings, QWidget *parent = nullptr);
};

}  // namespace zv::slips
