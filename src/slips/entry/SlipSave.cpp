#include "slips/entry/SlipSave.h"

#include "platform/db/DbError.h"
#include "slips/entry/EditedSlip.h"
#include "slips/entry/SlipKind.h"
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

// The slip's earlier save, whose outcome could not be told, was found
// stored (`found`): what the screen changed since is stored as
// AfterStoredSaveFound says.
RegisterResult storeChangesSince(Session &session, EditedSlip &slip, const RegisterResult &found, const QString &getudo) {
    switch (AfterStoredSaveFound(slip.sentUntoldSave(), slip.changedSinceUntoldSave(), slip.mode == SlipMode::Edit)) {
    case AfterStoredSave::Done: return found;
    case AfterStoredSave::SaveAgain: return RegisterSlip(session, slip.draft(getudo));
    case AfterStoredSave::StoreChanges: break;
    }
    return StoreChangesSince<RegisterResult>(
        session.db(), slip.kind().tables(), found.number, session.gEigCode,
        [&](const QByteArray &stamp) { slip.correctStoredSave(found.number, stamp); },
        [&] { return RegisterSlip(session, slip.draft(getudo)); });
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
        recomputeTaxes(session, slip.lines, slip.taxTerms());
        computeTotals(slip.lines, slip.kind());
    } catch (const CurrencyOverflow &) {
        return refused(MoneyOutOfRangeMessage(), HeaderField::None);
    }
    RegisterResult stored = RegisterSlip(session, slip.draft(month.getudo));
    const bool foundStored = stored.untold == UntoldSave::FoundStored;
    if (foundStored) stored = storeChangesSince(session, slip, stored, month.getudo);
    if (stored.untold == UntoldSave::Sent) slip.keepUntoldSave();
    // Nothing was stored: the slip stays as it is, to be saved again.
    if (!stored.saved) {
        SlipSaveResult r = refused(stored.message, HeaderField::Number);
        // Become the correction of the slip found stored, it shows its number.
        r.shownNumberBack = foundStored;
        return r;
    }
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
