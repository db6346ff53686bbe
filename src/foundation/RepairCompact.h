#pragma once
// Repair and compaction of one database file. A damaged file is repaired
// first (the damaged one kept under a name of its own); then a compacted
// copy is made beside it (<STEM>N.MDB) and checked, the previous file
// becomes <STEM>.BAK and the copy takes the database's name. At every
// moment the database is complete under a known name; a failure leaves
// it under its own name, and an earlier .BAK is replaced only once the
// new copy has passed its check.

#include <QString>

namespace zv::dbAccess {

struct CompactFiles {
    QString database;   // .../MASTER.MDB
    QString compacted;  // .../MASTERN.MDB
    QString backup;     // .../MASTER.BAK
};

// The three names of a database in its folder; stem is "MASTER" or "SLIP".
CompactFiles compactFilesOf(const QString &databasePath, const QString &stem);

// Whether no other connection reads or writes the file at this moment:
// an exclusive lock is taken and given back at once. `why` tells the
// engine's answer when the file is not free or cannot be opened.
bool databaseIsFree(const QString &path, QString *why = nullptr);

// Repairs and compacts the file as described above; throws DbError when a
// step fails, the database then lying unchanged under its own name.
void RepairAndCompactFile(const CompactFiles &files);

}  // namespace zv::dbAccess
