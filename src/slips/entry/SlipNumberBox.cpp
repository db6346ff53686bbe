/*
 * Settles what the text of a slip-number box leads to: a refusal, a stored slip or a new one.
 * TypedSlipNumber turns the text into a number, and EnterSlipNumber compares that with the numbers
 * stored for the session's office. Its result carries flags for the cases that have a message
 * among the functions below; showing the message is left to the caller.
 */
#include "slips/entry/SlipNumberBox.h"

#include "foundation/NumberRefusals.h"
#include "slips/entry/SlipRegister.h"
#include "slips/entry/SlipsDeletedHere.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <algorithm>
#include <limits>

namespace zv::slips {

namespace {

bool numberStored(db::Database &db, const QString &slipTable, int office, long number) {
    return db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE Dno=? AND EigCode=?").arg(db::quoteIdent(slipTable)),
                     {qlonglong(number), office})
        .isValid();
}

// The next free number after `taken`: the counter's when it is free and
// beyond it, else the one past the highest stored (1 when none is).
long nextFreeNumber(db::Database &db, const QString &slipTable, int office, long taken, long counter) {
    // With 20 taken, a counter at 23 is used if 23 is free. For an empty box the taken number is
    // the counter itself, so the search by stored numbers always decides.
    if (counter > taken && !numberStored(db, slipTable, office, counter)) return counter;
    return NextFreeDno(db, slipTable, office);
}

}  // namespace

std::optional<long> TypedSlipNumber(const QString &boxText) {
    if (NumberRefusals::plainTypedText(boxText).isEmpty()) return 0;
    const std::optional<Currency> typed = NumberRefusals::typedFigure(boxText);
    if (!typed || !typed->isWhole()) return std::nullopt;
    const int64_t n = typed->truncated();
    // The range is tested on the 64-bit value before narrowing, since long has only 32 bits on
    // some platforms: 2147483648 gives no number.
    if (n > std::numeric_limits<qint32>::max() || n < std::numeric_limits<qint32>::min()) return std::nullopt;
    return long(n);
}

SlipNumberEntry EnterSlipNumber(const Session &session, const QString &boxText, const QString &slipTable,
                                long nextNumber, long proposed) {
    db::Database &db = session.db();
    const int office = session.gEigCode;
    SlipNumberEntry e;
    const std::optional<long> typed = TypedSlipNumber(boxText);
    if (!typed) return e;

    e.number = *typed == 0 ? nextNumber : *typed;
    // The comparison is by value, so typing the proposed number again still counts as the
    // proposal.
    e.proposed = *typed == 0 || (proposed != 0 && *typed == proposed);
    const bool taken = numberStored(db, slipTable, office, e.number);
    if (taken && e.proposed) {
        e.proposalTaken = e.number;
        e.number = nextFreeNumber(db, slipTable, office, e.number, nextNumber);
        e.outcome = SlipNumberEntry::New;
        return e;
    }
    e.outcome = taken ? SlipNumberEntry::Stored : SlipNumberEntry::New;
    // Only a free number is looked up among the deletions, and a hit there suppresses the sequence
    // flag, so at most one of the two is set. With 21 next, a free 25 is out of sequence, and so
    // is an older proposal of 20 that is still free.
    e.deletedHere = !taken && SlipsDeletedHere::holds(session, slipTable, office, e.number);
    e.outOfSequence = !taken && !e.deletedHere && e.number != nextNumber;
    return e;
}

QString OutOfSequenceMessage() { return QStringLiteral("伝票番号が連番でないですが、よろしいですか？"); }

QString DeletedHereMessage(const QString &slipName, long number) {
    return QStringLiteral("%1 No.%2 は、この端末で削除済みです。\n番号 %2 で新しい伝票を始めます。").arg(slipName).arg(number);
}

QString NotTheShownSlipRefusal(long typed, long shown) {
    if (shown <= 0 || typed == shown) return {};
    return QStringLiteral("伝票番号 %1 は呼び出されていません。表示中の伝票 No.%2 に戻します。").arg(typed).arg(shown);
}

QString BadSlipNumberMessage() { return QStringLiteral("伝票番号が不正です。"); }

QString MissingSlipMessage(const QString &slipName, long number) {
    return QStringLiteral("%1 No.%2 はありません。ほかの端末で削除された可能性があります。").arg(slipName).arg(number);
}

QString ProposalTakenMessage(long taken, long next) {
    return QStringLiteral("伝票番号 %1 は、ほかの端末ですでに使われました。\n空いている番号 %2 で新しい伝票を始めます。")
        .arg(taken)
        .arg(next);
}

Currency RaisedScreenScale(const Currency &current, const QSize &loaded, const QSize &closed) {
    // Loaded at 800 x 600 and closed at 1000 x 660, the ratios are 1.25 and 1.1, so a current
    // scale of 1 becomes 1.25. A load size of 0 yields 0 instead of a division by zero.
    auto ratio = [](int now, int then) { return then > 0 ? Currency(now) / Currency(then) : Currency(0); };
    return std::max({current, ratio(closed.width(), loaded.width()), ratio(closed.height(), loaded.height())});
}

}  // namespace zv::slips
