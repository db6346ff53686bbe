#pragma once
// A consistent copy of a database file while others may be writing to it:
// one snapshot of the file (its bytes under a read lock, or, with a
// write-ahead log, every page through the engine's online backup) is
// written beside the target under a temporary name, synced, and then
// replaces the target in one rename. An earlier copy is replaced only by a
// complete one. The copies of a set (a year's master and slip files)
// change together: the earlier set stays until every new copy is
// complete, and a cut never leaves copies of two sets side by side
// (SafeFiles::replaceTogether).

#include <QString>
#include <QVector>

namespace zv::db {

struct DatabaseCopy {
    QString source;
    QString target;
};

// Copies the database files to their targets, all in one folder, as one
// set. A link standing at a target refuses the copy (nothing is written
// through it or put in its place). Throws DbError when it cannot; the
// targets are then left as they were and no temporary file stays.
void backupDatabaseFiles(const QVector<DatabaseCopy> &copies);
void backupDatabaseFile(const QString &source, const QString &target);

}  // namespace zv::db
