#pragma once
// Rows added to one table many at a time: each statement inserts up to a
// hundred rows (one VALUES list apiece), so a long run pays the statement's
// round trip once per hundred rows instead of once per row. The values
// are bound parameters like every other insert.

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace zv::db {
class Database;
}

namespace zv::exchange {

class BatchInsert {
public:
    BatchInsert(db::Database &db, const QString &table, const QStringList &columns);
    // One row, its values in the order of the columns.
    void add(const QVariantList &row);
    // Writes the rows still waiting; call it before reading the table.
    void flush();

private:
    QString statement(int rows) const;

    db::Database &db_;
    QString head_;   // "INSERT INTO table (columns) VALUES "
    QString tuple_;  // "(?, ?, ...)"
    int columns_;
    int rowsPerStatement_;
    QString fullStatement_;
    QVariantList pending_;
};

}  // namespace zv::exchange
