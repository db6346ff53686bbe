/*
 * Keeps a query's rows in memory and writes single-row changes back through the database object
 * that filled them. Readers by name go through value(), which looks up the column and takes either
 * the edit buffer or the current row; readers by position go straight to the stored row. A change
 * runs in order: addNew() or edit() fills the buffer, setValue() marks columns dirty, and update()
 * sends only those columns and then brings the rows in memory into line. Column 0 holds the row
 * locator that ties a row in memory to the stored one.
 */
#include "platform/db/Recordset.h"

#include "platform/db/Database.h"

#include <QDateTime>

namespace zv::db {

namespace {
const QString RowId = QStringLiteral("__rowid");
}

void Recordset::requery() {
    if (!db_) return;
    db_->readRows(sql_, params_, columns_, rows_);
    // Position 0 is also used for an empty result, where eof() and bof() are both true. An edit
    // still open is dropped.
    pos_ = 0;
    editMode_ = EditMode::None;
}

int Recordset::column(const QString &field) const {
    const int found = columns_ ? columns_->find(field) : -1;
    if (found < 0)
        throw DbError(err::ItemNotFound, QStringLiteral("項目 '%1' はこのコレクションにありません。").arg(field));
    return found;
}

bool Recordset::hasField(const QString &field) const { return columns_ && columns_->find(field) >= 0; }

const QStringList &Recordset::fieldNames() const {
    // A static list, because the function returns a reference that must outlive the call.
    static const QStringList none;
    return columns_ ? columns_->names() : none;
}

void Recordset::requireRow() const {
    if (pos_ < 0 || pos_ >= rows_.size())
        throw DbError(err::NoCurrentRecord, QStringLiteral("カレント レコードがありません。"));
}

QVariant Recordset::value(const QString &field) const {
    const int c = column(field);
    // During an edit the buffer answers before the row check, so fields can be read after addNew()
    // even when there are no rows.
    if (editMode_ != EditMode::None) return buffer_[c];
    requireRow();
    return rows_[pos_][c];
}

const QVariant &Recordset::valueAt(int column) const {
    static const QVariant none;
    requireRow();
    const QVariantList &row = rows_[pos_];
    return column >= 0 && column < row.size() ? row[column] : none;
}

namespace {

QString textOf(const QVariant &v) {
    // An empty string that is not a null QString.
    if (v.isNull()) return QString("");
    if (v.typeId() == QMetaType::Double) return Currency::fromDouble(v.toDouble()).toString();
    return v.toString();
}

qint64 integerOf(const QVariant &v) {
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::LongLong) return v.toLongLong();
    return Currency::fromVariant(v).toLong();
}

}  // namespace

QString Recordset::text(const QString &field) const { return textOf(value(field)); }

qint64 Recordset::integer(const QString &field) const { return integerOf(value(field)); }

Currency Recordset::currency(const QString &field) const { return Currency::fromVariant(value(field)); }

QString Recordset::textAt(int column) const { return textOf(valueAt(column)); }

qint64 Recordset::integerAt(int column) const { return integerOf(valueAt(column)); }

Currency Recordset::currencyAt(int column) const { return Currency::fromVariant(valueAt(column)); }

QDate Recordset::date(const QString &field) const { return toDate(value(field)); }

bool Recordset::findFirst(const std::function<bool(const Recordset &)> &pred) {
    // The scan moves pos_ itself, so pred reads each candidate row through the ordinary field
    // readers.
    const int saved = pos_;
    for (pos_ = 0; pos_ < rows_.size(); ++pos_) {
        if (pred(*this)) return true;
    }
    pos_ = saved;
    return false;
}

void Recordset::addNew() {
    if (table_.isEmpty())
        throw DbError(err::NotUpdatable, QStringLiteral("このレコードセットは更新できません。"));
    // All values start null and none is dirty; columns never set are left out of the INSERT and
    // get the table's defaults.
    buffer_ = QVariantList(fieldNames().size());
    dirty_ = QVector<bool>(fieldNames().size(), false);
    editMode_ = EditMode::AddNew;
}

void Recordset::edit() {
    if (table_.isEmpty())
        throw DbError(err::NotUpdatable, QStringLiteral("このレコードセットは更新できません。"));
    requireRow();
    // A copy: the row in memory keeps its old values until update() succeeds.
    buffer_ = rows_[pos_];
    dirty_ = QVector<bool>(fieldNames().size(), false);
    editMode_ = EditMode::Edit;
}

void Recordset::setValue(const QString &field, const QVariant &v) {
    if (editMode_ == EditMode::None)
        throw DbError(err::NotUpdatable, QStringLiteral("Edit または AddNew を実行していません。"));
    const int c = column(field);
    if (c == 0) return;  // the row id is the engine's
    buffer_[c] = v.userType() == qMetaTypeId<Currency>() ? v.value<Currency>().toVariant() : v;
    dirty_[c] = true;
}

void Recordset::update() {
    if (editMode_ == EditMode::None)
        throw DbError(err::NotUpdatable, QStringLiteral("Edit または AddNew を実行していません。"));
    QStringList cols;
    QVariantList params;
    const QStringList &names = fieldNames();
    // Starts at 1 to skip the locator. Names and values are appended together, so the marks match
    // the parameters by position.
    for (int i = 1; i < names.size(); ++i) {
        if (!dirty_[i]) continue;
        cols << quoteIdent(names[i]);
        params << buffer_[i];
    }
    if (editMode_ == EditMode::AddNew) {
        QString sql;
        if (cols.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(table_));
        } else {
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoteIdent(table_), cols.join(','), marks.join(','));
        }
        const QString locator = db_->phrase(SqlPhrase::RowLocator);
        const QVariant id = db_->scalar(sql + QStringLiteral(" RETURNING ") + locator, params);
        // Read the stored row back, defaults included, and stand on it.
        ColumnsPtr columns;
        QVector<QVariantList> rows;
        db_->readRows(QStringLiteral("SELECT %1 AS __rowid, * FROM %2 WHERE %1=?").arg(locator, quoteIdent(table_)),
                      {id}, columns, rows);
        // If the row can't be read back, the rows and the position stay as they were.
        if (!rows.isEmpty()) {
            rows_ << rows.first();
            pos_ = int(rows_.size()) - 1;
        }
    } else {
        if (!cols.isEmpty()) {
            QStringList sets;
            for (const QString &c : cols) sets << c + QStringLiteral("=?");
            // The locator goes last because its mark follows those of SET: with a and b changed,
            // "SET a=?,b=? WHERE ...=?" takes a, b, locator.
            params << rows_[pos_][0];
            // A server gives an updated row a new place: stand on that one.
            const QString locator = db_->phrase(SqlPhrase::RowLocator);
            const QVariant moved = db_->scalar(QStringLiteral("UPDATE %1 SET %2 WHERE %3=? RETURNING %3")
                                                   .arg(quoteIdent(table_), sets.join(','), locator),
                                               params);
            buffer_[0] = moved;
            // No locator came back, so no row matched the old one. The edit ends before the throw,
            // and the row in memory keeps its former values.
            if (!moved.isValid()) {
                editMode_ = EditMode::None;
                throw DbError(err::ChangedByOther,
                              QStringLiteral("ほかのユーザーがこのデータを変更または削除しました。"));
            }
        }
        // Reached only once the UPDATE went through; if that call throws, the buffer and edit mode
        // remain. With nothing dirty, no statement is sent.
        rows_[pos_] = buffer_;
    }
    editMode_ = EditMode::None;
}

// An invalid date becomes a null value rather than empty text.
QVariant dateParam(const QDate &d) {
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}

QDate toDate(const QVariant &v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    const QString s = v.toString().trimmed();
    // Ten characters cut off a time part: "2024-03-05 12:30" is read as "2024-03-05". Text that
    // fits none of the forms gives an invalid date.
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (!d.isValid()) d = QDate::fromString(s.left(10), QStringLiteral("yyyy/MM/dd"));
    if (!d.isValid() && s.size() == 8) d = QDate::fromString(s, QStringLiteral("yyyyMMdd"));
    return d;
}

}  // namespace zv::db
