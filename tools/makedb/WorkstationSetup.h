#pragma once
// What zorvek-makedb --workstation writes on the workstation: row 384 of
// its settings database (the database made when missing) and FOLDER/NENDO.
// Every check runs before the first write, so a refused command changes
// nothing; and the two writes stand or fall together.

#include <QString>

namespace zv::makedb {

// Why the folder cannot be made or written in; empty when it can. Looks
// only: nothing is made.
QString folderRefusal(const QString &folder);

// Why `connection` and year files cannot be written as --workstation
// writes them into `folder` and the settings database `settingsDb`: a
// connection string the connection check refuses, a folder that cannot be
// made, a link standing at NENDO (in any letter case) or at the settings
// database, a settings database that is no file, that cannot be written,
// or that is damaged or no database. Empty when nothing stands in the
// way. Nothing is written.
QString workstationRefusal(const QString &connection, const QString &folder, const QString &settingsDb);

// Writes row 384 and folder/NENDO: the settings database is made when
// missing, and row 384 is committed only once NENDO is written. On
// failure the settings database is as it was (a database made here goes
// again) and the DbError reaches the caller.
void writeWorkstation(const QString &connection, const QString &folder, long year, const QString &settingsDb,
                      const QString &schema);

}  // namespace zv::makedb
