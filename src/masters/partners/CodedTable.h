#pragma once
// A master table keyed by a numeric Code, optionally under a parent code
// (delivery destinations are numbered per customer). Saves never overwrite
// a row another workstation added meanwhile: a new row that meets a taken
// code is stored under the highest code + 1 instead, and the caller tells
// the user the code used. Each save runs in one transaction.

#include "masters/partners/MasterFields.h"

#include <QString>
#include <QVariant>

namespace zv::db {
class Database;
}

namespace zv {

struct SaveOutcome {
    qint64 code = 0;          // the code the row was stored under
    bool renumbered = false;  // true when that is not the code asked for
};

// "<word>は、No.<code>で登録しました。": how a save tells a new code.
QString renumberedMessage(const QString &word, qint64 code);

class CodedTable {
public:
    CodedTable(db::Database &db, QString table, QString parentField = {});

    // The parent code the rows are read and written under (parent tables only).
    void setParent(qint64 parentCode) { parent_ = parentCode; }

    // The highest stored code + 1; 1 when there is none or the highest is
    // below 1 (the one-time partner -1 alone). Gaps are not reused.
    qint64 nextCode() const;
    bool exists(qint64 code) const;
    // A field of the stored row; an invalid QVariant when there is no row.
    QVariant storedValue(qint64 code, const QString &field) const;

    // Writes the row. isNew: adds it, renumbering when the code is taken.
    // Otherwise updates the stored row, or adds it again under the same
    // code when another workstation deleted it meanwhile. `fields` holds
    // every field but Code and the parent field. Runs in its own
    // transaction (a savepoint inside the caller's).
    SaveOutcome save(qint64 code, bool isNew, const FieldValues &fields);
    // Deletes the row; true when there was one.
    bool remove(qint64 code);

private:
    QString keyWhere() const;
    QVariantList keyParams(qint64 code) const;
    void insert(qint64 code, const FieldValues &fields);
    int update(qint64 code, const FieldValues &fields);

    db::Database &db_;
    QString table_;
    QString parentField_;
    qint64 parent_ = 0;
};

}  // namespace zv
