#pragma once
// Slip counters: the number to offer for the next slip (or invoice) of a
// kind in an office, one field per kind in the office's row of Eig:
//   "Mit" MitNo, "Dcr" DcrNo, "Dhr" DhrNo, "Dsr" DsrNo, "Dur" DurNo,
//   "Dsh" DshNo, "Dny" DnyNo, "Seikyu" SeikyuNo.
// These procedures only ever raise a counter, each in one statement, so
// raises from several workstations in any order leave the highest number
// asked for. While the user works in an earlier year than the one the
// program started in (gCounterNendo set), every raise reaches the start
// year's counters as well.

#include <QString>

namespace zv::db {
class Database;
}

namespace zv::SlipCounters {

// The counter field of a kind ("Dur" -> "DurNo"); an unknown kind throws
// the engine's 3265 (no such field).
QString field(const QString &kind);
// The counter on one connection; 0 when the office has no row or the
// counter is empty.
long last(db::Database &db, const QString &kind, int eigCode);
// Raises the counter to `number` unless it stands at or above it already.
// Inside a transaction on a server the statement goes out with the next
// one that returns something, or with the commit (Database::executeLater).
void raise(db::Database &db, const QString &kind, int eigCode, long number);
// The counter's number, handed out once: the counter row is raised past
// it in the same statement and held until the caller's transaction ends,
// so two workstations never take the same number. 0 when the office has
// no row. Take it as late in the saving transaction as possible: others
// saving in the office wait from here until the commit.
long take(db::Database &db, const QString &kind, int eigCode);
// Holds the office's counter row until the caller's transaction ends, so
// saves of new slips in one office choose their numbers one after
// another (on a server other rows stay free for other writers). On a
// server the hold begins when the next statement that returns something
// reaches it.
void lock(db::Database &db, int eigCode);

// Saves known by a token. Each save of a slip writes a row under a token
// of its own (table SaveToken, in the slip file or schema) in the same
// transaction, holding the number the slip is stored under: after a
// connection lost at the commit, the token tells whether the save was
// stored and under which number. A workstation's earlier rows are
// dropped by its next save, except the tokens held (saves whose outcome
// is not known yet).

QString newSaveToken();
// Makes the token table in a year stored before it existed. Call it
// outside a transaction.
void ensureSaveTokens(db::Database &db);
// A token whose row no save of this workstation drops, until released.
void holdSaveToken(const QString &token);
void releaseSaveToken(const QString &token);
// The number of a new slip of `kind`, chosen under the token: the office's
// counter row is held until the transaction ends, the typed number is
// stored under the token, or the next free number of the slip table
// (`kind` names it) when the typed one is stored already, and the counter
// is raised past it. Every statement is held back (executeLater): on a
// server they go out with the slip's rows and the commit, so the counter
// row is held for that one round trip only.
void claim(db::Database &db, const QString &kind, int eigCode, long typed, const QString &token);
// The token row of a save whose number is chosen already (a corrected
// slip, a number taken otherwise).
void record(db::Database &db, const QString &kind, int eigCode, long number, const QString &token);
// SQL standing for the number stored under a token; its one parameter
// is the token.
QString numberOf();
// The number stored under the token; 0 when no save under it was stored.
long savedUnder(db::Database &db, const QString &token);

}  // namespace zv::SlipCounters

namespace zv {
struct Session;
}

namespace zv::Utility {

// The session's year's counter (on its database).
long LastSlipNo(db::Database &db, const QString &kind, int eigCode);
// Raises the start year's counter first (while the session's counter year
// is set), then the session's year's.
void RaiseSlipNo(const Session &session, const QString &kind, int eigCode, long number);
// The same in the start year's slip file (the session's counter year
// under the slip base folder).
long LastSlipNoInYear(const Session &session, const QString &kind, int eigCode);
void RaiseSlipNoInYear(const Session &session, const QString &kind, int eigCode, long number);
// A new slip's number chosen under the token in the session's year
// (SlipCounters::claim on its database); while the counter year is set,
// the start year's counter is raised past it as well.
void ClaimSlipNo(const Session &session, const QString &kind, int eigCode, long typed, const QString &token);
// Takes the next number of a kind in the session's year and raises the
// counter past it (and the start year's, while the counter year is set).
long TakeSlipNo(const Session &session, const QString &kind, int eigCode);

}  // namespace zv::Utility
