#pragma once
// The rows of one master kind (MasterKinds.h) under the parent codes last
// confirmed on screen: the next free code, the row of a code, the save and
// the guarded delete.
//
// A save never overwrites a row another workstation added meanwhile: a new
// row that meets a taken code is stored under the next free code and the
// outcome says so in the kind's words. A row being edited that another
// workstation deleted meanwhile is added again under its code. A delete is
// refused while any product carries the row's codes; the check and the
// delete run in one transaction, so a product saved in between is seen.

#include "masters/products/MasterKinds.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace zv::db {
class Database;
class Recordset;
}  // namespace zv::db

namespace zv::products {

// Field name -> value: texts as QString, rates as Currency, numbers as
// whole numbers. A field without a value is written as empty (" ") or 0.
using MasterValues = QHash<QString, QVariant>;

struct MasterSave {
    enum class Result { Saved, Renumbered, Refused };
    Result result = Result::Saved;
    long code = 0;    // the code the row was stored under
    QString message;  // Renumbered: the announcement; Refused: the reason
};

enum class MasterDelete { Deleted, InUse, NotStored };

class MasterTable {
public:
    MasterTable(db::Database &db, const MasterKind &kind);

    const MasterKind &kind() const { return kind_; }
    // The parent codes, outermost first (none for Mak, Bgr and Dai).
    void setParents(const QVector<long> &parents);
    const QVector<long> &parents() const { return parents_; }

    // The highest code under the parents + 1; 1 when there is none.
    long nextCode() const;
    // The stored fields of a code (Null read as "" or 0); nothing when no
    // such row exists.
    std::optional<MasterValues> find(long code) const;
    // The fields of the current row of a recordset over the kind's table.
    MasterValues valuesOf(const db::Recordset &row) const;
    // Whether a product carries the parents and this code.
    bool inUse(long code) const;

    // Writes the row: isNew adds it (under the next free code when the code
    // is taken by then), otherwise updates the stored row. Refused without
    // writing when a code is out of range. One transaction.
    MasterSave save(long code, bool isNew, const MasterValues &values);
    // Deletes the row of exactly this key, never another.
    MasterDelete remove(long code);

private:
    QString keyWhere() const;
    QVariantList keyParams(long code) const;
    QVariantList fieldParams(const MasterValues &values) const;
    void insert(long code, const MasterValues &values);
    int update(long code, const MasterValues &values);
    QString codeRangeProblem(long code) const;

    db::Database &db_;
    const MasterKind &kind_;
    QVector<long> parents_;
};

}  // namespace zv::products
