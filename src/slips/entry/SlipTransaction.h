#pragma once
// Runs one write of the slip tables as a single transaction on the year's
// database:
// all of it is stored or none of it. A lock held by another workstation
// (its ledger run, its save) is waited out a bounded number of times,
// with a notice on screen while it waits; any failure rolls back and says
// why in the operator's words.

#include <QString>
#include <QStringList>
#include <functional>

namespace zv::db {
class Database;
class DbError;
}

namespace zv::slips {

// The log class of a sales slip's rows in the save log.
inline constexpr int SalesLogClass = 101;

struct WriteOutcome {
    bool committed = false;
    // Why nothing was stored, or what the operator must know of a stored
    // slip (it was stored although the connection was lost...).
    QString message;
    long number = 0;  // RunSlipSave: the number the slip is stored under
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
// look, the operator is told so, and the next save of the same slip
// (`slip` names it: SlipWriteKey of the slip on screen) uses the same token
// and looks first, so a slip is never stored twice. A delete of the slip
// whose outcome was not known (RunSlipDelete) is looked up first too; a
// correction refused because this workstation's own delete took the slip
// out says so.
WriteOutcome RunSlipSave(db::Database &db, const QString &slip,
                         const std::function<bool(const QString &token)> &work);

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

}  // namespace zv::slips
