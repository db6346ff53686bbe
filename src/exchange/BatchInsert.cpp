/*
 * Gathers rows in one flat list of values and inserts them with multi-row statements. add sends a
 * batch by itself once it is full; a shorter rest waits until flush, which the caller must call at
 * the end because destruction does not write it.
 */
#include "exchange/BatchInsert.h"

#include "platform/db/Database.h"

#include <algorithm>

namespace zv::exchange {

namespace {

constexpr int RowsPerStatement = 100;
// Kept below what either engine takes in one statement.
constexpr int MaxParameters = 30000;

}  // namespace

// The row limit shrinks for wide tables: 40 columns allow 750 rows, cut to 100, while 400 columns
// allow 75. fullStatement_ is built last because statement() reads head_ and tuple_.
BatchInsert::BatchInsert(db::Database &db, const QString &table, const QStringList &columns)
    : db_(db),
      head_(QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(QStringLiteral(", ")))),
      tuple_(u'(' + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')'),
      columns_(int(columns.size())),
      rowsPerStatement_(std::clamp(MaxParameters / std::max(columns_, 1), 1, RowsPerStatement)),
      fullStatement_(statement(rowsPerStatement_)) {
    pending_.reserve(qsizetype(rowsPerStatement_) * columns_);
}

QString BatchInsert::statement(int rows) const {
    return head_ + QStringList(rows, tuple_).join(QStringLiteral(", "));
}

void BatchInsert::add(const QVariantList &row) {
    Q_ASSERT(row.size() == columns_);
    pending_ += row;
    if (pending_.size() == qsizetype(rowsPerStatement_) * columns_) flush();
}

void BatchInsert::flush() {
    if (pending_.isEmpty()) return;
    const int rows = int(pending_.size() / columns_);
    db_.execute(rows == rowsPerStatement_ ? fullStatement_ : statement(rows), pending_);
    pending_.clear();
}

}  // namespace zv::exchange
