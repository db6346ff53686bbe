#include "slips/entry/SlipHeaderCheck.h"

#include "slips/entry/SlipDraft.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipNumberBox.h"

#include <optional>

namespace zv::slips {

QVector<HeaderFault> CheckHeader(const SlipKind &kind, const HeaderEntries &e) {
    // A slip is created under a positive number only: 0 and below belong
    // to the negated copies of posted slips.
    const std::optional<long> number = TypedSlipNumber(e.number);
    if (!number || *number <= 0)
        return {{QStringLiteral("伝票番号が不正です。"), HeaderField::Number}};
    if (!e.dateValid) return {{QStringLiteral("日付が不正です。"), HeaderField::Year}};
    QVector<HeaderFault> faults;
    if (e.partnerItem < 1 && e.partnerItem != OneTimePartnerCode)
        faults.append({kind.missingPartnerMessage(), HeaderField::Partner});
    if (e.deliveryListed && !e.deliveryChosen)
        faults.append({QStringLiteral("納入先が記入されていません。"), HeaderField::Delivery});
    if (!e.firstSlotHasLine) faults.append({QStringLiteral("明細が記入されていません｡"), HeaderField::None});
    return faults;
}

}  // namespace zv::slips
