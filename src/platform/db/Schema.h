#pragma once
// Makes the empty database files of an installation from the SQL in
// schema/: schema/master/*.sql for MASTER.MDB, schema/slip/*.sql for
// SLIP.MDB and schema/settings/*.sql for the settings database, each
// folder's files run in name order (tables first, then the rows the
// system needs to start).

#include <QString>

namespace zv::db {

enum class DbKind { Master, Slip, Settings };

QString schemaFolderName(DbKind kind);
// Creates the file (which must not exist yet) and runs the kind's SQL in
// one transaction; a failure removes the half-made file again.
void createDatabase(const QString &path, DbKind kind, const QString &schemaDir);

}  // namespace zv::db
