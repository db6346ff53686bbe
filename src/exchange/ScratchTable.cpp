#include "exchange/ScratchTable.h"

#include "platform/db/Database.h"

#include <algorithm>

namespace zv::exchange {

namespace {

constexpr int RowsPerStatement = 100;
// Kept below what either engine takes in one statement.
constexpr int MaxParameters = 30000;

}  // namespace

ScratchTable::ScratchTable(db::Database &db, const QString &name, const QString &source, const QStringList &columns)
    : db_(db),
      name_(name),
      tuple_(u'(' + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')'),
      width_(int(columns.size())),
      rowsPerStatement_(std::clamp(MaxParameters / std::max(width_, 1), 1, RowsPerStatement)),
      fullStatement_(valuesStatement(rowsPerStatement_)) {
    db_.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(name_));
    db_.execute(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT %2 FROM %3 WHERE 1 = 0")
                    .arg(name_, columns.join(QStringLiteral(", ")), source));
    pending_.reserve(qsizetype(rowsPerStatement_) * width_);
}

QString ScratchTable::valuesStatement(int rows) const {
    return QStringLiteral("INSERT INTO %1 VALUES ").arg(name_) + QStringList(rows, tuple_).join(QStringLiteral(", "));
}

void ScratchTable::add(const QVariantList &row) {
    Q_ASSERT(row.size() == width_);
    pending_ += row;
    if (pending_.size() == qsizetype(rowsPerStatement_) * width_) flush();
}

void ScratchTable::flush() {
    if (pending_.isEmpty()) return;
    const int rows = int(pending_.size() / width_);
    db_.execute(rows == rowsPerStatement_ ? fullStatement_ : valuesStatement(rows), pending_);
    pending_.clear();
}

void ScratchTable::drop() { db_.execute(QStringLiteral("DROP TABLE %1").arg(name_)); }

}  // namespace zv::exchange
