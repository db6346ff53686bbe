#include "foundation/ScratchRows.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace zv::Scratch {

namespace {

constexpr int RowsPerStatement = 100;
// Well inside both engines' limit on the parameters of a statement.
constexpr int ValuesPerStatement = 4000;

// The scratch tables Create made, with the columns it made each with,
// listed beside them in the connection's own schema: a table made in a
// transaction that is rolled back goes together with its entry.
const QString MadeTables = QStringLiteral("zvScratchMade");

QString scratchName(db::Database &db, const QString &name) {
    return db.phrase(db::SqlPhrase::ScratchSchema) + u'.' + name;
}

// The definition Create made the standing scratch table `name` with
// ("(columns)" and the storage's words); empty
// for one it did not make or one that is gone. Names are compared as the
// server folds them.
QString madeWith(db::Database &db, const QString &name) {
    int standing = 0;
    db.forEachRow(QStringLiteral("SELECT name FROM (%1) t WHERE lower(name) IN (?, ?)")
                      .arg(db.phrase(db::SqlPhrase::ScratchTables)),
                  {name.toLower(), MadeTables.toLower()}, [&standing](const db::Recordset &) { ++standing; });
    if (standing < 2) return {};
    return db.scalar(QStringLiteral("SELECT Columns FROM %1 WHERE Name = ?").arg(scratchName(db, MadeTables)),
                     {name.toLower()})
        .toString();
}

// Whether the connection keeps a scratch table Create made for its next
// Create, emptied. A file's connection does: a change of its schema makes
// every statement it has prepared be compiled again, and a run makes and
// drops its tables many times over. A server compiles again only the
// statements of a table dropped, and empties a table at a cost of its own
// (a connection-local table is never vacuumed there: emptied, it is made
// anew): it drops them.
bool keepsTables(const db::Database &db) { return db.engineKind() == db::EngineKind::File; }

void empty(db::Database &db, const QString &name) { db.execute(QStringLiteral("DELETE FROM %1").arg(scratchName(db, name))); }

}  // namespace

// A table kept with the same definition is emptied rather than made anew.
void Create(db::Database &db, const QString &name, const QString &columns, Storage storage) {
    const QString table = QStringLiteral("(%1)%2").arg(columns, storage == Storage::AlongKey && db.engineKind() == db::EngineKind::File
                                                                     ? QStringLiteral(" WITHOUT ROWID")
                                                                     : QString());
    if (keepsTables(db) && madeWith(db, name) == table) {
        empty(db, name);
        return;
    }
    Drop(db, name);
    db.execute(QStringLiteral("CREATE TEMP TABLE %1 %2").arg(name, table));
    if (!keepsTables(db)) return;
    db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (Name TEXT PRIMARY KEY, Columns TEXT)").arg(MadeTables));
    const QString made = scratchName(db, MadeTables);
    db.execute(QStringLiteral("DELETE FROM %1 WHERE Name = ?").arg(made), {name.toLower()});
    db.execute(QStringLiteral("INSERT INTO %1 (Name, Columns) VALUES (?, ?)").arg(made), {name.toLower(), table});
}

// Named in the connection's own schema, so a scratch name never reaches a
// stored table of the year.
void Drop(db::Database &db, const QString &name) {
    db.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(scratchName(db, name)));
}

void Drop(db::Database &db, const QStringList &names) {
    for (const QString &name : names) Drop(db, name);
}

void Release(db::Database &db, const QStringList &names) {
    for (const QString &name : names) {
        if (!keepsTables(db) || madeWith(db, name).isEmpty())
            Drop(db, name);
        else
            empty(db, name);
    }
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
