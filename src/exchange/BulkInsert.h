#pragma once
// Many rows added to one table inside the caller's transaction. They
// gather in a scratch table of this connection, a hundred rows to a
// statement, and reach the table in one INSERT ... SELECT at the end.
// Written straight into an indexed table, each statement of a hundred
// rows would touch about a hundred pages of its indexes and keep a copy
// of every one of them until the statement ends; the scratch table has
// no index, so its statements only append. The values are bound
// parameters like every other insert.

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace zv::db {
class Database;
}

namespace zv::exchange {

class BulkInsert {
public:
    // Makes the scratch table; the caller's transaction must be open.
    BulkInsert(db::Database &db, const QString &table, const QStringList &columns);
    // One row, its values in the order of the columns.
    void add(const QVariantList &row);
    // Writes every row into the table and drops the scratch table.
    void finish();

private:
    QString valuesStatement(int rows) const;
    void flush();

    db::Database &db_;
    QString table_, scratch_, columns_;
    QString tuple_;  // "(?, ?, ...)"
    int width_;
    int rowsPerStatement_;
    QString fullStatement_;
    QVariantList pending_;
};

}  // namespace zv::exchange
