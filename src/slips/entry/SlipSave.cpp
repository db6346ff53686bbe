#include "slips/entry/SlipSave.h"

#include "platform/db/DbError.h"
#include "slips/entry/EditedSlip.h"
#include "slips/entry/SlipNumberBox.h"
#include "slips/entry/SlipRegister.h"
#include "slips/entry/SlipRemoval.h"
#include "slips/entry/SlipTransaction.h"

namespace zv::slips {

namespace {

SlipSaveResult refused(const QString &message, HeaderField focus) {
    SlipSaveResult r;
    r.refusals = {{message, focus}};
    return r;
}

// The header as its boxes give it, in the terms of the header check.
HeaderEntries entriesOf(const EditedSlip &slip) {
    HeaderEntries e;
    e.number = slip.header.numberText;
    e.dateValid = slip.header.dateValid;
    e.partnerItem = slip.header.partnerCode;
    e.deliveryListed = slip.header.placesListed;
    e.deliveryChosen = slip.header.placeChosen;
    e.firstSlotHasLine = slip.lines.firstSlotHasLine();
    return e;
}

SlipSaveResult store(Session &session, EditedSlip &slip) {
    if (slip.shownDno < 0) return refused(NegatedSlipMessage(), HeaderField::None);
    if (std::optional<SlipSaveResult> r = NotTheShownSlip(slip)) return *r;
    if (const QVector<HeaderFault> faults = CheckHeader(slip.kind(), entriesOf(slip)); !faults.isEmpty()) {
        SlipSaveResult r;
        r.refusals = faults;
        return r;
    }
    const SlipMonth month = slip.month(session);
    if (!month.inFiscalYear()) return refused(SlipMonth::outOfYearMessage(), HeaderField::Year);
    // Every tax as the date and partner now make it due.
    try {
        requireAmountsInRange(slip.lines, session.gTwoDecimalAmounts != 0);
        recomputeTaxes(session, slip.lines, slip.afterRateChange(session), slip.partnerTax);
        computeTotals(slip.lines, slip.kind());
    } catch (const CurrencyOverflow &) {
        return refused(MoneyOutOfRangeMessage(), HeaderField::None);
    }
    const RegisterResult stored = RegisterSlip(session, slip.draft(month.getudo));
    // Nothing was stored: the slip stays as it is, to be saved again.
    if (!stored.saved) return refused(stored.message, HeaderField::Number);
    slip.takenOverBooked();
    SlipSaveResult r;
    r.saved = true;
    r.number = stored.number;
    r.message = stored.message;
    return r;
}

}  // namespace

std::optional<SlipSaveResult> NotTheShownSlip(const EditedSlip &slip) {
    const QString refusal = NotTheShownSlipRefusal(TypedSlipNumber(slip.header.numberText).value_or(0), slip.shownDno);
    if (refusal.isEmpty()) return std::nullopt;
    SlipSaveResult r = refused(refusal, HeaderField::Number);
    r.shownNumberBack = true;
    return r;
}

SlipSaveResult SaveEditedSlip(Session &session, EditedSlip &slip) {
    try {
        return store(session, slip);
    } catch (const db::DbError &e) {
        // The database failed before the slip could be stored.
        return refused(NotStoredMessage(e), HeaderField::None);
    }
}

}  // namespace zv::slips
