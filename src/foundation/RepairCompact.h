#pragma once
// Repair and compaction of one database file. A damaged file is repaired
// only with the operator's word: a copy is built from what can be read,
// the operator is told what could not be read and where the damaged file
// is kept, and the copy takes the file's place only when they agree.
// Then a compacted copy is made beside it (<STEM>N.MDB) and checked, the
// previous file becomes <STEM>.BAK and the copy takes the database's name.
// At every moment the database is complete under a known name; a failure
// leaves it under its own name, and an earlier .BAK is replaced only once
// the new copy has passed its check.

#include "platform/db/Repair.h"

#include <QString>

namespace zv::dbAccess {

struct CompactFiles {
    QString database;   // .../MASTER.MDB
    QString compacted;  // .../MASTERN.MDB
    QString backup;     // .../MASTER.BAK
};

// The three names of a database in its folder; stem is "MASTER" or "SLIP".
CompactFiles compactFilesOf(const QString &databasePath, const QString &stem);

// Whether no other connection writes the file at this moment: an
// exclusive lock is taken and given back at once. `why` tells the
// engine's answer when the file is not free or cannot be opened.
bool databaseIsFree(const QString &path, QString *why = nullptr);

// What the operator is told of a repaired copy before it is put in place;
// `afterRepair`, when given, what is to be done once it is.
QString RepairQuestion(const db::RepairPlan &plan, const QString &afterRepair = {});

// Checks the file and, when it is damaged, builds the repaired copy, tells
// the operator and asks. A workstation's settings database keeps its
// server setting (row 384) where the engine still reaches the row by its
// code, though the copy's reading of the table stopped before it; where
// the copy lacks it and settings rows were lost, or the workstation works
// on a server, the question says so with how to write it again
// (WorkstationCommand). Returns true when the file is sound or the
// repaired copy has taken its place; false when the operator said no (the
// file stays as it was, the copy is thrown away). Errors of the repair
// reach the caller; a file beyond repair (3343) with BeyondRepairAdvice.
bool RepairWithConsent(const QString &path);
// The same, telling which of the three it was.
enum class RepairAnswer { Sound, Repaired, Declined };
RepairAnswer RepairIfDamaged(const QString &path);
// What the operator is told when a damaged file is left as it is and the
// program ends, with the ways on: the repair at the next start, or the
// file kept aside and made again (BeyondRepairAdvice).
QString RepairDeclinedText(const QString &path);

// What the operator can do about a file that cannot be opened or
// repaired, from outside the program: a year's file is put back from the
// copy the menu's "バックアップ" made (MAST<year>.MDB, SLIP<year>.MDB),
// the settings database (MOKREL.MDB) made again by zorvek-makedb; the
// file itself is kept under another name.
QString BeyondRepairAdvice(const QString &path);

// The command that makes this workstation a server's again, in the folder
// it starts in: with the year it last opened on the server (LASTNENDO),
// else the year its NENDO names, so that it keeps its year; where neither
// can be read, with the year the operator is to give.
QString WorkstationCommand();

// Closing the connection writes nothing more into its files: rows the
// write-ahead log holds stay there, for a repair to read, instead of
// being written into a file found damaged.
void LeaveFilesAsTheyAre(db::Database &db);

// Repairs (with the operator's word) and compacts the file as described
// above. Returns false, nothing changed, when the operator keeps the
// damaged file. Throws DbError when a step fails, the database then lying
// unchanged under its own name; 3260 when another connection has the
// file open; before anything, when a link stands at the backup's name.
bool RepairAndCompactFile(const CompactFiles &files);

}  // namespace zv::dbAccess
