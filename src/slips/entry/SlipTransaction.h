#pragma once
// Runs one write of the slip tables as a single transaction on the year's
// database:
// all of it is stored or none of it. A lock held by another workstation
// (its ledger run, its save) is waited out a bounded number of times,
// with a notice on screen while it waits; any failure rolls back and says
// why in the operator's words.

#include "platform/db/DbError.h"
#include "slips/entry/SlipStamp.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace zv::db {
class Database;
}

namespace zv::slips {

// The log class of a sales slip's rows in the save log.
inline constexpr int SalesLogClass = 101;

// What a save tells of a save of the same slip whose outcome could not be
// told (RunSlipSave).
enum class UntoldSave {
    None,
    // This save went out and whether the server stored it cannot be told
    // yet: the next save of the slip looks first.
    Sent,
    // An earlier save of the slip whose outcome could not be told was found
    // stored, under the outcome's number: this save stored nothing of its
    // own. What the screen changed since that save is the caller's to store.
    FoundStored,
};

struct WriteOutcome {
    bool committed = false;
    // Why nothing was stored, or what the operator must know of a stored
    // slip (it was stored although the connection was lost...).
    QString message;
    long number = 0;  // RunSlipSave: the number the slip is stored under
    UntoldSave untold = UntoldSave::None;
};

// `work` does the writes; it returns false to give up without an error
// (it has said why itself), and throws DbError on failure.
WriteOutcome RunSlipWrite(db::Database &db, const std::function<bool()> &work);

// A save of a slip whose outcome the operator is told truthfully even
// when the connection to the server is lost at its commit. `work` writes
// the slip and the token's row (SlipCounters::claim or record) under the
// token it is given; the outcome's number is the one stored under it.
// A connection lost (or found closed by the server) before the commit
// went out stored nothing, and the operator is told so at once, without
// looking. When the commit went out and its answer was lost
// (db::CommitUnanswered), the token is looked up after reconnecting:
// stored as No. n, or not stored. When the server cannot be reached to
// look, the operator is told so (UntoldSave::Sent), and the next save of
// the same slip (`slip` names it: SlipWriteKey of the slip on screen) uses
// the same token and looks first, so a slip is never stored twice: found
// stored, it is told so (UntoldSave::FoundStored) and nothing is written.
// A delete of the slip whose outcome was not known (RunSlipDelete) is
// looked up first too; a correction refused because this workstation's
// own delete took the slip out says so.
WriteOutcome RunSlipSave(db::Database &db, const QString &slip,
                         const std::function<bool(const QString &token)> &work);

// What the save of the slip on a screen does once RunSlipSave found the
// slip's earlier save, whose outcome could not be told, stored
// (UntoldSave::FoundStored). Changes made on the screen since that save
// are never dropped.
enum class AfterStoredSave {
    // The screen holds what was stored, or a new slip typed on another
    // screen under that number: it counts as saved, nothing more is written.
    Done,
    // The screen sent that save and was changed since: the changes are
    // stored as the correction of the slip stored.
    StoreChanges,
    // A stored slip read for correction on another screen: it is saved as
    // it stands, checked against its own reading.
    SaveAgain,
};
// `sentHere`: the screen sent that save; `changedSince`: the screen was
// changed since; `correction`: the screen holds a stored slip read for
// correction.
AfterStoredSave AfterStoredSaveFound(bool sentHere, bool changedSince, bool correction);
// What the operator is told when the changes since were stored as the
// correction of slip `number`, or why they were not (`why`): the slip on
// screen then stays, as the correction of that slip.
QString ChangesStoredMessage(long number);
QString ChangesNotStoredMessage(long number, const QString &why);

// AfterStoredSave::StoreChanges: the slip on screen becomes the correction
// of slip `number` of `office` as it stands now (`becomeCorrection` is
// given its StoredSlipStamp over `tables`), and `save` stores it; the
// result's message says what became of the changes. A slip that cannot be
// read becomes a correction without a reading, which a save refuses
// rather than overwrite what it does not know.
template <class Result>
Result StoreChangesSince(db::Database &db, const QStringList &tables, long number, int office,
                         const std::function<void(const QByteArray &stamp)> &becomeCorrection,
                         const std::function<Result()> &save);

// The key under which the saves and deletes of one slip keep an outcome
// that is not known yet: the slip's table, office and number.
QString SlipWriteKey(const QString &slipTable, int office, long number);

// A stored slip a delete takes out: what the operator calls it
// ("売上伝票"), its tables (header first), number and office.
struct StoredSlip {
    QString name;
    QStringList tables;
    long number = 0;
    int office = 0;
};

// A delete of a stored slip whose outcome the operator is told truthfully
// as a save's is. `work` takes the slip out (it returns false to give up,
// having said why itself, and throws DbError on failure). When the commit
// went out and its answer was lost, the slip is looked up after
// reconnecting: deleted (committed, with a message saying so), or still
// there. When the server cannot be reached to look, the operator is told
// that the outcome cannot be told yet; the next delete or save of the same
// slip looks first, and a slip this workstation deleted is told as its
// own deletion, never as another workstation's.
WriteOutcome RunSlipDelete(db::Database &db, const StoredSlip &slip, const std::function<bool()> &work);

// Why a slip was not stored when the database failed before its save
// could begin or commit (the server could not be reached...), with what
// to do next; the engine's own text follows.
QString NotStoredMessage(const db::DbError &e);
// What the operator does after a save that stored nothing.
QString TryAgainText();

// How long a save looks for the server again after losing it.
constexpr int ReconnectSeconds = 10;

template <class Result>
Result StoreChangesSince(db::Database &db, const QStringList &tables, long number, int office,
                         const std::function<void(const QByteArray &stamp)> &becomeCorrection,
                         const std::function<Result()> &save) {
    QByteArray stamp;
    QString unread;
    try {
        stamp = StoredSlipStamp(db, tables, number, office);
    } catch (const db::DbError &e) {
        unread = NotStoredMessage(e);
    }
    becomeCorrection(stamp);
    Result r;
    if (unread.isEmpty()) r = save();
    r.message = r.saved ? ChangesStoredMessage(number) : ChangesNotStoredMessage(number, unread.isEmpty() ? r.message : unread);
    return r;
}

}  // namespace zv::slips
