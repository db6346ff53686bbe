#pragma once
// The backup of the working year: its master and slip files copied into
// the backup folder (user option row 5) as "MAST<year>.MDB" and
// "SLIP<year>.MDB", each a consistent snapshot written under a temporary
// name and renamed, so an earlier backup is replaced only by a complete
// one. A folder stored empty or as " " means the data folder.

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

// Copies the session's year's files (where dbAccess finds them) into
// `folder`. Throws DbError when the folder is missing or not writable or
// a copy fails; what was in the folder before then stays as it was.
void Run(const QString &folder, const Session &session);

// "バックアップ機器の電源が入っていないか," and "パスの設定が異なります。"
QString FailureMessage();

}  // namespace zv::YearBackup
