#pragma once
// Scratch tables of one run: connection-local TEMP tables, so two
// workstations' runs never see each other's rows, filled from rows the
// program computed, many rows to a statement.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace zv::db {
class Database;
}

namespace zv::Scratch {

// Makes the TEMP table `name` anew with the column definitions given.
void Create(db::Database &db, const QString &name, const QString &columns);
void Drop(db::Database &db, const QString &name);

// Inserts rows (values in the order of `columns`) into a table.
void InsertRows(db::Database &db, const QString &table, const QStringList &columns, const QVector<QVariantList> &rows);

}  // namespace zv::Scratch
