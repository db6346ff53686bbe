/*
 * Checks an edited slip, stores it and keeps its state in step with the database.
 * SaveEditedCashSlip runs the checks in a fixed order, and the first that fails decides the
 * message and the box to return to; a slip that passes goes to RegisterCashSlip. If that finds an
 * earlier save of uncertain outcome already stored, what was changed since is stored as a
 * correction. Reading a slip and taking over a found one both set number, stamp and mode together
 * and forget the uncertain save.
 */
#include "slips/cash/EditedCashSlip.h"

#include "platform/db/DbError.h"
#include "slips/cash/CashPanel.h"
#include "slips/cash/CashSlipQueries.h"
#include "slips/entry/SlipMonth.h"
#include "slips/entry/SlipNumberBox.h"
#include "slips/entry/SlipTransaction.h"

#include <tuple>

namespace zv::cash {

namespace {

// The message may be empty: a slip without a number yet is turned away with nothing but the box to
// go to.
CashSlipSaveResult refused(const QString &message, CashBox box, int line = -1) {
    CashSlipSaveResult r;
    r.stored.message = message;
    r.box = box;
    r.line = line;
    return r;
}

// The slip's earlier save, whose outcome could not be told, was found
// stored (`found`): what the screen changed since is stored as
// slips::AfterStoredSaveFound says.
CashSaveResult storeChangesSince(Session &session, EditedCashSlip &edited, const CashSaveResult &found, CashScreen screen) {
    switch (slips::AfterStoredSaveFound(edited.untoldSave.has_value(), edited.changedSinceUntoldSave(),
                                        edited.mode == CashMode::Edit)) {
    case slips::AfterStoredSave::Done: return found;
    case slips::AfterStoredSave::SaveAgain: return RegisterCashSlip(session, edited.slip, edited.mode, screen);
    case slips::AfterStoredSave::StoreChanges: break;
    }
    // Both callbacks work on `edited` by reference, so once the first has set number, stamp and
    // mode, the second registers a correction and not the slip as it was first sent.
    return slips::StoreChangesSince<CashSaveResult>(
        session.db(), {edited.slip.kind->slipTable}, found.number, session.gEigCode,
        [&](const QByteArray &stamp) { edited.correctStoredSave(found.number, stamp); },
        [&] { return RegisterCashSlip(session, edited.slip, edited.mode, screen); });
}

CashSlipSaveResult store(Session &session, EditedCashSlip &edited, CashScreen screen) {
    // The slip's kind must be set by now, since it is dereferenced below without a test.
    CashSlip &s = edited.slip;
    if (const QString why = slips::NotTheShownSlipRefusal(s.number, edited.shownDno); !why.isEmpty()) {
        CashSlipSaveResult r = refused(why, CashBox::Number);
        r.shownNumberBack = true;
        return r;
    }
    // The month stays in a local until all checks have passed, so a refused save leaves the slip's
    // own month alone. A date outside the year is reported before a missing partner.
    const QString getudo = SlipGetudo(session, *s.kind, s.partnerCode, s.date);
    if (!slips::SlipMonth{getudo}.inFiscalYear()) return refused(slips::SlipMonth::outOfYearMessage(), CashBox::Date);
    if (s.partnerCode == 0) return refused(MissingPartnerMessage(*s.kind), CashBox::Partner);
    Currency total;
    for (int i = 0; i < CashLineCount; ++i) {
        QString why;
        if (!CheckAmount(s.lines[i].gaku, &why))
            return refused(QStringLiteral("%1行目：%2").arg(i + 1).arg(why), CashBox::Amount, i);
        total += s.lines[i].gaku;
    }
    if (!TotalFits(total)) return refused(TotalTooLargeMessage(), CashBox::None);
    // No number entered yet: the slip starts there.
    if (edited.mode == CashMode::None) return refused(QString(), CashBox::Number);
    int line = 0;
    bool kindBox = false;
    if (const QString why = CheckLines(s.lines, &line, &kindBox); !why.isEmpty())
        return refused(why, kindBox ? CashBox::Kind : CashBox::Amount, line);
    s.getudo = getudo;
    CashSlipSaveResult r;
    r.stored = RegisterCashSlip(session, s, edited.mode, screen);
    // Noted now because the next step overwrites r.stored, and the number box is handled further
    // down by this first outcome.
    const bool foundStored = r.stored.untold == slips::UntoldSave::FoundStored;
    if (foundStored) r.stored = storeChangesSince(session, edited, r.stored, screen);
    // A copy, so that later edits can be compared with what was sent.
    if (r.stored.untold == slips::UntoldSave::Sent) edited.untoldSave = s;
    if (r.stored.saved) edited.mode = CashMode::Edit;
    // Become the correction of the slip found stored, it shows its number.
    r.shownNumberBack = foundStored && !r.stored.saved;
    if (r.shownNumberBack) r.box = CashBox::Number;
    return r;
}

}  // namespace

bool EditedCashSlip::read(const Session &session, const CashKind &kind, long number, long *storedClass) {
    CashSlip stored;
    // Loading into a local keeps the slip on screen whole even if the database fails halfway
    // through the read.
    if (!LoadCashSlip(session.db(), kind, number, session.gEigCode, stored, storedClass)) return false;
    slip = stored;
    mode = CashMode::Edit;
    shownDno = number;
    proposedDno = 0;
    untoldSave.reset();
    return true;
}

bool EditedCashSlip::changedSinceUntoldSave() const {
    if (!untoldSave) return false;
    const CashSlip &sent = *untoldSave;
    // The number, the stamp and the month are not compared. The month is worked out by the save
    // from date and partner, which are compared. Text counts exactly, so an added trailing blank
    // is a change.
    return std::tie(sent.date, sent.tanCode, sent.classCode, sent.partnerCode, sent.nouCode, sent.invoiceNo, sent.lines) !=
           std::tie(slip.date, slip.tanCode, slip.classCode, slip.partnerCode, slip.nouCode, slip.invoiceNo, slip.lines);
}

void EditedCashSlip::correctStoredSave(long number, const QByteArray &stamp) {
    slip.number = number;
    slip.readStamp = stamp;
    mode = CashMode::Edit;
    shownDno = number;
    proposedDno = 0;
    untoldSave.reset();
}

CashSlipSaveResult SaveEditedCashSlip(Session &session, EditedCashSlip &edited, CashScreen screen) {
    try {
        return store(session, edited, screen);
    } catch (const db::DbError &e) {
        // The database failed before the slip could be stored.
        return refused(slips::NotStoredMessage(e), CashBox::None);
    }
}

}  // namespace zv::cash
