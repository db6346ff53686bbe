/*
 * Loads rows into a temporary scratch table in batches and copies them to the real table in one
 * statement at the end. The constructor creates the scratch table, add and flush fill it, and
 * finish moves the rows over. Without finish nothing reaches the real table.
 */
#include "exchange/BulkInsert.h"

#include "platform/db/Database.h"

#include <algorithm>

namespace zv::exchange {

namespace {

constexpr int RowsPerStatement = 100;
// Kept below what either engine takes in one statement.
constexpr int MaxParameters = 30000;

}  // namespace

// The scratch name depends on the table alone, so two loads of the same table must not overlap on
// one connection.
BulkInsert::BulkInsert(db::Database &db, const QString &table, const QStringList &columns)
    : db_(db),
      table_(table),
      scratch_(QStringLiteral("Bulk") + table),
      columns_(columns.join(QStringLiteral(", "))),
      tuple_(u'(' + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')'),
      width_(int(columns.size())),
      rowsPerStatement_(std::clamp(MaxParameters / std::max(width_, 1), 1, RowsPerStatement)),
      fullStatement_(valuesStatement(rowsPerStatement_)) {
    // Removes a scratch table left by an earlier load that did not reach finish; the CREATE below
    // would fail on it.
    db_.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(scratch_));
    // The scratch table takes the columns' types from the table.
    db_.execute(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT %2 FROM %3 WHERE 1 = 0").arg(scratch_, columns_, table_));
    pending_.reserve(qsizetype(rowsPerStatement_) * width_);
}

QString BulkInsert::valuesStatement(int rows) const {
    return QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(scratch_, columns_) +
           QStringList(rows, tuple_).join(QStringLiteral(", "));
}

void BulkInsert::add(const QVariantList &row) {
    Q_ASSERT(row.size() == width_);
    pending_ += row;
    if (pending_.size() == qsizetype(rowsPerStatement_) * width_) flush();
}

void BulkInsert::flush() {
    if (pending_.isEmpty()) return;
    const int rows = int(pending_.size() / width_);
    db_.execute(rows == rowsPerStatement_ ? fullStatement_ : valuesStatement(rows), pending_);
    pending_.clear();
}

void BulkInsert::finish() {
    // The last partly filled batch must be in the scratch table before the copy.
    flush();
    db_.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(table_, columns_, scratch_));
    // The scratch table is created only in the constructor, so the object takes no more rows after
    // this.
    db_.execute(QStringLiteral("DROP TABLE %1").arg(scratch_));
}

}  // namespace zv::exchange
