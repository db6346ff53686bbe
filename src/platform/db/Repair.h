#pragma once
// Repair and compaction of database files. A repair never writes into
// the damaged file: it reads every row that can still be read into a new
// file beside it, keeps the damaged file under a backup name and puts the
// repaired copy in its place. Nothing here deletes or truncates a file
// that holds the user's data.

#include <QString>

namespace zv::db {

class Database;

// The engine's check of every page of the file; throws DbError 3343 when
// the file is damaged.
void checkIntegrity(Database &db);

// Repairs the database file at `path`. Returns the name the damaged file
// was kept under, or an empty text when the file was sound and nothing
// was done. Throws DbError 3343 when the file cannot be repaired (its
// table catalogue is unreadable); the file is then left as it was.
QString repairDatabase(const QString &path);

// Writes a compacted copy of the database at `path` to `target`, which
// must not exist yet.
void compactDatabase(const QString &path, const QString &target);

}  // namespace zv::db
