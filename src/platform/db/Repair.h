#pragma once
// Repair and compaction of database files. A repair never writes into
// the damaged file: it reads every row that can still be read into a new
// file beside it and says what it could not read; only when that copy is
// accepted does the damaged file go under a backup name and the copy take
// its place. Nothing here deletes or truncates a file that holds the
// user's data.

#include <QString>
#include <QVector>

namespace zv::db {

class Database;

// The engine's check of every page of the file: empty when the file is
// sound, else the engine's own words of what it found, in one line.
QString integrityProblem(Database &db);
// The same check; throws DbError 3343 when the file is damaged (the
// engine's words on the description's second line).
void checkIntegrity(Database &db);

// Whether the table of the file at `path` holds the row of key `key` in a
// sound cell (TableCells): the engine, finding a row by its key in a
// damaged tree, may find one a broken pointer made up.
bool heldInSoundCell(const QString &path, const QString &table, qint64 key);

// Rows of one table that the repair could not read.
struct UnreadRows {
    QString table;
    qint64 count = 0;  // -1: rows were lost, how many cannot be told
};

// A repaired copy of a damaged file, waiting to take the file's place.
struct RepairPlan {
    QString database;      // the damaged file
    QString repairedCopy;  // empty: the file is sound, nothing to do
    QString backup;        // the name the damaged file is to be kept under
    QVector<UnreadRows> unread;
    bool needed() const { return !repairedCopy.isEmpty(); }
};

// Checks the file at `path` and, when it is damaged, builds the repaired
// copy beside it from every row that can be read (a file cut short is
// read as far as it goes), leaving out every row the engine reads where
// no sound cell holds it (TableCells: what a broken cell pointer points
// at); `unread` counts, table by table, the rows the file held that the
// copy lacks. The file itself is only read. Throws DbError 3343 when
// nothing can be read (its table catalogue is unreadable).
RepairPlan prepareRepair(const QString &path);
// Keeps the damaged file (with its log) under the backup name and puts
// the repaired copy in its place.
void acceptRepair(const RepairPlan &plan);
// Throws the repaired copy away; the damaged file stays as it was.
void discardRepair(const RepairPlan &plan);

// Writes a compacted copy of the database at `path` to `target`, which
// must not exist yet.
void compactDatabase(const QString &path, const QString &target);

}  // namespace zv::db
