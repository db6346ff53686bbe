#include "foundation/ScratchRows.h"

#include "platform/db/Database.h"

#include <algorithm>

namespace zv::Scratch {

namespace {

constexpr int RowsPerStatement = 100;
// Well inside both engines' limit on the parameters of a statement.
constexpr int ValuesPerStatement = 4000;

}  // namespace

void Create(db::Database &db, const QString &name, const QString &columns) {
    Drop(db, name);
    db.execute(QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(name, columns));
}

// Named in the connection's own schema, so a scratch name never reaches a
// stored table of the year.
void Drop(db::Database &db, const QString &name) {
    db.execute(QStringLiteral("DROP TABLE IF EXISTS %1.%2").arg(db.phrase(db::SqlPhrase::ScratchSchema), name));
}

void Drop(db::Database &db, const QStringList &names) {
    for (const QString &name : names) Drop(db, name);
}

RowWriter::RowWriter(db::Database &db, const QString &table, const QStringList &columns)
    : db_(db),
      head_(QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(','))),
      tuple_(u'(' + QStringList(columns.size(), QStringLiteral("?")).join(',') + u')'),
      width_(std::max(1, int(columns.size()))),
      rowsPerStatement_(std::clamp(ValuesPerStatement / width_, 1, RowsPerStatement)),
      fullStatement_(statement(rowsPerStatement_)) {
    pending_.reserve(qsizetype(rowsPerStatement_) * width_);
}

QString RowWriter::statement(int rows) const { return head_ + QStringList(rows, tuple_).join(','); }

void RowWriter::add(const QVariantList &row) {
    Q_ASSERT(row.size() == width_);
    pending_ += row;
    flushWhenFull();
}

void RowWriter::add(std::initializer_list<QVariant> row) {
    Q_ASSERT(qsizetype(row.size()) == width_);
    for (const QVariant &value : row) pending_.push_back(value);
    flushWhenFull();
}

void RowWriter::flushWhenFull() {
    if (pending_.size() == qsizetype(rowsPerStatement_) * width_) flush();
}

void RowWriter::flush() {
    if (pending_.isEmpty()) return;
    const int rows = int(pending_.size() / width_);
    db_.execute(rows == rowsPerStatement_ ? fullStatement_ : statement(rows), pending_);
    pending_.clear();
}

void InsertRows(db::Database &db, const QString &table, const QStringList &columns, const QVector<QVariantList> &rows) {
    RowWriter writer(db, table, columns);
    for (const QVariantList &row : rows) writer.add(row);
    writer.flush();
}

}  // namespace zv::Scratch
