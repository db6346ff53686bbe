#pragma once
// A recordset: rows of a query held in memory, read through fields by
// name with the moves, find and edit calls the screens are written with.

#include "platform/Currency.h"
#include "platform/db/Columns.h"
#include "platform/db/DbError.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <concepts>
#include <functional>

namespace zv::db {

class Database;

class Recordset {
public:
    Recordset() = default;

    // Position
    bool eof() const { return pos_ >= rows_.size() || rows_.isEmpty(); }
    bool bof() const { return pos_ < 0 || rows_.isEmpty(); }
    bool isEmpty() const { return rows_.isEmpty(); }
    int recordCount() const { return int(rows_.size()); }
    void moveFirst() { pos_ = 0; }
    void moveLast() { pos_ = int(rows_.size()) - 1; }
    void moveNext() { if (pos_ < rows_.size()) ++pos_; }
    void move(int row) { pos_ = row; }

    // Fields of the current row. An unknown name throws 3265, no current
    // row throws 3021.
    QVariant value(const QString &field) const;
    QVariant operator[](const QString &field) const { return value(field); }
    bool isNull(const QString &field) const { return value(field).isNull(); }
    // Null-safe readers: "" and 0 for Null.
    QString text(const QString &field) const;
    qint64 integer(const QString &field) const;
    Currency currency(const QString &field) const;
    QDate date(const QString &field) const;
    bool hasField(const QString &field) const;
    const QStringList &fieldNames() const;
    // The position of a field, case ignored (the server gives its names in
    // lower case); ItemNotFound when the result has no such field.
    int column(const QString &field) const;
    // The value at a position of the row; Null past its last column.
    const QVariant &valueAt(int column) const;
    // The null-safe readers by position, for rows read many at a time
    // from a query whose columns the caller lists.
    QString textAt(int column) const;
    qint64 integerAt(int column) const;
    Currency currencyAt(int column) const;

    // Finds the first row (from the top) for which pred is true; false
    // when none is, and the position stays where it was.
    bool findFirst(const std::function<bool(const Recordset &)> &pred);

    // Editing (recordsets from Database::openTable only).
    void addNew();
    void edit();
    void setValue(const QString &field, const QVariant &v);
    template <class T>
        requires std::same_as<T, Currency>
    void setValue(const QString &field, const T &c) { setValue(field, c.toVariant()); }
    void setValue(const QString &field, const QString &s) { setValue(field, QVariant(s)); }
    void setValue(const QString &field, const char *s) { setValue(field, QVariant(QString::fromUtf8(s))); }
    void update();
    // Reads the rows again with the same query.
    void requery();

private:
    friend class Database;
    enum class EditMode { None, Edit, AddNew };
    void requireRow() const;

    Database *db_ = nullptr;
    QString sql_;
    QVariantList params_;
    QString table_;  // set for updatable recordsets; column 0 finds the stored row
    ColumnsPtr columns_;
    QVector<QVariantList> rows_;
    int pos_ = 0;
    EditMode editMode_ = EditMode::None;
    QVariantList buffer_;
    QVector<bool> dirty_;
};

// Dates go to SQL as ISO text, "yyyy-MM-dd", which compares correctly as
// text.
QVariant dateParam(const QDate &d);
QDate toDate(const QVariant &v);

}  // namespace zv::db
