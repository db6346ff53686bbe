#pragma once
// Moving a fiscal year between its files and a database server, table by
// table, every column the two sides share:
// - onto the server (switching a shop over): all in one transaction,
//   refused when the server's year already holds rows, the row counts of
//   every table compared before it is committed;
// - off the server (the backup of server mode): into new files made from
//   the empty schema, every table read in one consistent snapshot, the
//   two files written under temporary names and put in place together
//   (SafeFiles::replaceTogether).

#include "platform/db/ServerYear.h"

#include <QString>

namespace zv::db {

struct YearFiles {
    QString master;  // MASTER.MDB
    QString slip;    // SLIP.MDB
};

// Copies the year's files onto the server as `year` (made when it is not
// there; its installation rows give way to the files' rows). Returns the number of rows copied. Throws DbError, nothing
// written then: 3022-free refusal 3000 when a table of the server's year
// holds rows, 3000 when a count differs after the copy.
qint64 copyYearToServer(const YearFiles &files, Database &server, const ServerSchemas &year,
                        const QString &schemaDir);

// Writes the server's year into `files` (in one folder), replacing files
// of those names only once both copies are complete, as one set. Returns the number of rows copied.
// `server` has no transaction open (the snapshot is its own).
qint64 backupServerYear(Database &server, const ServerSchemas &year, const YearFiles &files,
                        const QString &schemaDir);

}  // namespace zv::db
