#pragma once
// A database file on disk is the file and the companions the engine keeps
// beside it while it is in use: the write-ahead log ("-wal"), its index
// ("-shm") and the rollback journal ("-journal"). Committed rows may still
// lie in the log, so a file is never moved or copied without them.

#include <QString>
#include <QStringList>

namespace zv::db {

// The companions of the file that exist at this moment.
QStringList companionFiles(const QString &path);

// Renames the file and its companions to `to` (+ the same endings).
// Returns false when the file itself cannot be renamed, also when `to` is
// taken (by a link too, whether or not it points anywhere); nothing is
// moved then.
bool renameDatabaseFile(const QString &from, const QString &to);

// Deletes the file and its companions (a link as a link); false when one
// cannot be deleted.
bool removeDatabaseFile(const QString &path);

}  // namespace zv::db
