#pragma once
// Makes the empty database files of an installation from the SQL in
// schema/: schema/master/*.sql for MASTER.MDB, schema/slip/*.sql for
// SLIP.MDB and schema/settings/*.sql for the settings database, each
// folder's files run in name order (tables first, then the rows the
// system needs to start).

#include <QString>
#include <QStringList>

namespace zv::db {

class Database;

enum class DbKind { Master, Slip, Settings };

QString schemaFolderName(DbKind kind);
// Creates the file (which must not exist yet) and runs the kind's SQL in
// one transaction; a failure removes the half-made file again.
void createDatabase(const QString &path, DbKind kind, const QString &schemaDir);

// Makes a table that years stored before it existed lack, when no table
// of that name is reachable: in the file attached as `alias` (on a
// server, the year's schema standing for it; unqualified when there is
// none). `columns` is the file engine's column list, as schema/ writes it.
void ensureTable(Database &db, const QString &alias, const QString &name, const QString &columns);

// The column that numbers a table's rows in the order they were written,
// given by the engine when a row is written without it.
extern const QString RowNumberColumn;  // "RowNo"
// Gives the table `name` (in the file attached as `alias`, as
// ensureTable finds it) that column when a year stored before it lacks
// it; the rows it holds are numbered in the order they were written.
void ensureRowNumbers(Database &db, const QString &alias, const QString &name);

// Makes every whole-number and fixed-decimal column of the table `name`
// (found as ensureTable finds it) but those `kept` keep every digit
// written into it, on a server where a year stored before kept them as
// bigint or numeric(19,4) and so rounded what another program wrote
// before anyone read it. A file keeps every digit already.
void ensureExactNumbers(Database &db, const QString &alias, const QString &name, const QStringList &kept);

}  // namespace zv::db
