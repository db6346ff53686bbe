#pragma once
// Scratch tables of one run: connection-local TEMP tables, so two
// workstations' runs never see each other's rows, filled from rows the
// program computed, many rows to a statement. A scratch table has no
// index, so its statements only append; a run copies it on with one
// INSERT ... SELECT instead of touching an indexed table row by row.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <initializer_list>

namespace zv::db {
class Database;
}

namespace zv::Scratch {

// Where a scratch table with a primary key keeps its rows: by a row
// number of its own, or (on files) along the key itself, so that rows
// read in the key's order need no sort or index of their own.
enum class Storage { ByRow, AlongKey };

// Makes the TEMP table `name` with the column definitions given, empty.
void Create(db::Database &db, const QString &name, const QString &columns, Storage storage = Storage::ByRow);
void Drop(db::Database &db, const QString &name);
void Drop(db::Database &db, const QStringList &names);
// Takes the rows of a run's scratch tables away: on a file one Create made
// stays, empty, for the next Create of it (a name a run uses again and
// again); any other is dropped. A name is made by Create only, or never by
// it.
void Release(db::Database &db, const QStringList &names);

// Gathers rows for one table inside the caller's transaction and writes
// them many to a statement, their values bound.
class RowWriter {
public:
    RowWriter(db::Database &db, const QString &table, const QStringList &columns);
    // One row, its values in the order of the columns.
    void add(const QVariantList &row);
    void add(std::initializer_list<QVariant> row);
    // Writes the rows still waiting.
    void flush();

private:
    QString statement(int rows) const;
    void flushWhenFull();

    db::Database &db_;
    QString head_;   // "INSERT INTO table (columns) VALUES "
    QString tuple_;  // "(?, ?, ...)"
    int width_;
    int rowsPerStatement_;
    QString fullStatement_;
    QVariantList pending_;
};

// Inserts rows (values in the order of `columns`) into a table.
void InsertRows(db::Database &db, const QString &table, const QStringList &columns, const QVector<QVariantList> &rows);

}  // namespace zv::Scratch
