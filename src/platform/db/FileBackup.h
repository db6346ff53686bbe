#pragma once
// A consistent copy of a database file while others may be writing to it:
// one snapshot of the file (its bytes under a read lock, or, with a
// write-ahead log, every page through the engine's online backup) is
// written beside the target under a temporary name, synced, and then
// replaces the target in one rename. An earlier copy is replaced only by a
// complete one.

#include <QString>

namespace zv::db {

// Copies the database file `source` to `target` (a link standing there is
// replaced, never written through). Throws DbError when it cannot; the
// target is then left as it was and no temporary file stays.
void backupDatabaseFile(const QString &source, const QString &target);

}  // namespace zv::db
