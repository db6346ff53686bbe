#pragma once
// A scratch table of this connection that gathers many rows inside the
// caller's transaction, a hundred rows to a statement, for the caller to
// copy on with one INSERT ... SELECT. Written straight into an indexed
// table, each statement of a hundred rows would touch about a hundred
// pages of its indexes and keep a copy of every one of them until the
// statement ends; the scratch table has no index, so its statements only
// append. The values are bound parameters like every other insert.

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace zv::db {
class Database;
}

namespace zv::exchange {

class ScratchTable {
public:
    // Makes the table `name`; its columns take their types from the
    // columns of `source` (each entry a column, or "Column AS Name").
    ScratchTable(db::Database &db, const QString &name, const QString &source, const QStringList &columns);
    const QString &name() const { return name_; }
    // One row, its values in the order of the columns.
    void add(const QVariantList &row);
    // Writes the rows still waiting.
    void flush();
    void drop();

private:
    QString valuesStatement(int rows) const;

    db::Database &db_;
    QString name_;
    QString tuple_;  // "(?, ?, ...)"
    int width_;
    int rowsPerStatement_;
    QString fullStatement_;
    QVariantList pending_;
};

}  // namespace zv::exchange
