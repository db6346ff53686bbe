#pragma once
// The backup of the working year: its master and slip files copied into
// the backup folder (user option row 5) as "MAST<year>.MDB" and
// "SLIP<year>.MDB", each a consistent snapshot. The two copies change as
// a pair: both are written under temporary names, and only when both are
// complete do they take the place of the earlier pair, which stays until
// then; a cut never leaves a copy of one backup beside a copy of another
// (db::backupDatabaseFiles). A folder stored empty or as " " means the
// data folder.

#include "platform/db/ServerCopy.h"

#include <QString>

namespace zv {
struct Session;
namespace db {
class Database;
}
}  // namespace zv

namespace zv::YearBackup {

// The folder the backup goes to, as option row 5 of `master` names it.
QString Folder(db::Database &master);

// The two copies of `year` in `folder`.
db::YearFiles Copies(const QString &folder, long year);

// Throws DbError, with the way to put it right, when `folder` is missing,
// no folder or not writable.
void CheckFolder(const QString &folder);

// Settles what a backup cut off (a kill, a power cut) left in `folder`,
// for every year: where no whole new pair stands, the new copy that is
// in goes and the earlier pair put aside under hidden names takes its
// names again (the first backup into the folder leaves no copy); the
// hidden files of the cut backup go. A folder that is not there is left.
void Settle(const QString &folder);

// Copies the session's year's files (where dbAccess finds them) into
// `folder`. Throws DbError saying why when the folder is missing or not
// writable, a link stands at a copy's name, or a copy fails; what was in
// the folder before then stays as it was.
void Run(const QString &folder, const Session &session);

// What the operator is told when the copies are made (where they went),
// and when they could not be (`reason`: why); the program ends after it.
QString DoneMessage(const db::YearFiles &copies);
QString FailureMessage(const QString &reason);

}  // namespace zv::YearBackup
