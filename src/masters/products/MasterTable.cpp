/*
 * Reads, numbers, writes and deletes the rows of a master table whose name, key and columns come
 * from a MasterKind, so the SQL is assembled from those lists. The parent codes held in parents_
 * complete the key of a row, so setParents has to run before the calls that take a code. Values
 * are bound by position: the order of the columns in a statement and of the values from keyParams
 * and fieldParams must match. A save tries the update first and falls back to an insert, and a
 * delete asks for usage first.
 */
#include "masters/products/MasterTable.h"

#include "foundation/Values.h"
#include "platform/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv::products {

MasterTable::MasterTable(db::Database &db, const MasterKind &kind) : db_(db), kind_(kind) {
    // One zero for each parent field keeps the bound values matching the placeholders before
    // setParents is called. As codeRangeProblem refuses 0, a kind with parents cannot be saved in
    // that state.
    parents_.fill(0, kind_.parentCount());
}

void MasterTable::setParents(const QVector<long> &parents) {
    parents_ = parents;
    // Surplus codes are dropped and absent ones become 0, so keyParams yields one value for each
    // parent placeholder.
    parents_.resize(kind_.parentCount());
}

QString MasterTable::keyWhere() const {
    QStringList parts;
    for (const QString &f : kind_.keyFields) parts << db::quoteIdent(f) + QStringLiteral("=?");
    return parts.join(QStringLiteral(" AND "));
}

// Parents first, the code last: keyFields must list its columns in this order too.
QVariantList MasterTable::keyParams(long code) const {
    QVariantList p;
    for (long parent : parents_) p << qint64(parent);
    p << qint64(code);
    return p;
}

long MasterTable::nextCode() const {
    QString sql = QStringLiteral("SELECT MAX(%1) FROM %2")
                      .arg(db::quoteIdent(kind_.codeField()), db::quoteIdent(kind_.table));
    QVariantList params;
    QStringList parentWhere;
    for (int i = 0; i < kind_.parentCount(); ++i) {
        parentWhere << db::quoteIdent(kind_.keyFields[i]) + QStringLiteral("=?");
        params << qint64(parents_[i]);
    }
    if (!parentWhere.isEmpty()) sql += QStringLiteral(" WHERE ") + parentWhere.join(QStringLiteral(" AND "));
    const QVariant top = db_.scalar(sql, params);
    // MAX over no rows is Null, which gives 1, as does a highest code below 1. Gaps are not
    // filled: codes 1, 2 and 7 give 8.
    if (top.isNull() || top.toLongLong() < 1) return 1;
    return long(top.toLongLong() + 1);
}

std::optional<MasterValues> MasterTable::find(long code) const {
    const db::Recordset rs = db_.openRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE %2").arg(db::quoteIdent(kind_.table), keyWhere()), keyParams(code));
    if (rs.eof()) return std::nullopt;
    return valuesOf(rs);
}

MasterValues MasterTable::valuesOf(const db::Recordset &row) const {
    MasterValues values;
    for (const MasterField &f : kind_.fields) {
        switch (f.kind) {
        case FieldKind::Text: values.insert(f.name, row.text(f.name)); break;
        case FieldKind::Money: values.insert(f.name, QVariant::fromValue(row.currency(f.name))); break;
        case FieldKind::Number: values.insert(f.name, row.integer(f.name)); break;
        }
    }
    return values;
}

// The values come from keyParams, so usageFields must name the Hin columns in key order, parents
// before the code.
bool MasterTable::inUse(long code) const {
    QStringList parts;
    for (const QString &f : kind_.usageFields) parts << db::quoteIdent(f) + QStringLiteral("=?");
    return db_.scalar(QStringLiteral("SELECT 1 FROM Hin WHERE %1 LIMIT 1").arg(parts.join(QStringLiteral(" AND "))),
                      keyParams(code))
        .isValid();
}

QVariantList MasterTable::fieldParams(const MasterValues &values) const {
    QVariantList p;
    for (const MasterField &f : kind_.fields) {
        // A field absent from values yields an invalid QVariant and is written as blank or zero,
        // so an update needs the full set of fields, not just the changed ones.
        const QVariant v = values.value(f.name);
        switch (f.kind) {
        case FieldKind::Text:
            // The text is cut to the column's byte width first; an empty result then becomes a
            // space.
            p << dbAccess::EmptyToSpace(Utility::LeftBytes(v.toString(), f.bytes));
            break;
        case FieldKind::Money: p << Currency::fromVariant(v).toVariant(); break;
        case FieldKind::Number: p << qint64(v.toLongLong()); break;
        }
    }
    return p;
}

void MasterTable::insert(long code, const MasterValues &values) {
    QStringList cols;
    for (const QString &f : kind_.keyFields) cols << db::quoteIdent(f);
    for (const MasterField &f : kind_.fields) cols << db::quoteIdent(f.name);
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    db_.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(db::quoteIdent(kind_.table), cols.join(','), marks.join(',')),
                keyParams(code) + fieldParams(values));
}

int MasterTable::update(long code, const MasterValues &values) {
    QStringList sets;
    for (const MasterField &f : kind_.fields) sets << db::quoteIdent(f.name) + QStringLiteral("=?");
    // SET comes before WHERE, so the field values are bound before the key, the reverse of insert.
    // The returned row count matters: save takes 0 as a row that is gone.
    return db_.execute(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(db::quoteIdent(kind_.table), sets.join(','), keyWhere()),
        fieldParams(values) + keyParams(code));
}

QString MasterTable::codeRangeProblem(long code) const {
    const auto outOfRange = [this](long c) { return c < 1 || c > kind_.maxCode; };
    bool bad = outOfRange(code);
    // Parents are held to the same limit as the code: with maxCode 99, parent 100 refuses the save
    // even for code 5.
    for (long parent : parents_) bad = bad || outOfRange(parent);
    if (!bad) return {};
    return QStringLiteral("コードは1～%1の範囲で入力してください。").arg(kind_.maxCode);
}

MasterSave MasterTable::save(long code, bool isNew, const MasterValues &values) {
    if (const QString problem = codeRangeProblem(code); !problem.isEmpty())
        return {MasterSave::Result::Refused, code, problem};
    db::Transaction tx(db_);
    MasterSave out{MasterSave::Result::Saved, code, {}};
    // For a new row the update is skipped altogether, so a taken code surfaces as a duplicate key
    // instead of being overwritten.
    if (isNew || update(code, values) == 0) {
        try {
            insert(code, values);
        } catch (const db::DbError &e) {
            if (e.number() != db::err::DuplicateKey) throw;
            // Another workstation took the code after this one offered it.
            out.code = nextCode();
            // Returns before the commit, with the code that was asked for, not the one past the
            // limit.
            if (out.code > kind_.maxCode)
                return {MasterSave::Result::Refused, code, QStringLiteral("空いているコードがありません。")};
            insert(out.code, values);
            out.result = MasterSave::Result::Renumbered;
            out.message = kind_.renumberedMessage(out.code);
        }
    }
    tx.commit();
    return out;
}

MasterDelete MasterTable::remove(long code) {
    db::Transaction tx(db_);
    if (inUse(code)) return MasterDelete::InUse;
    const int n = db_.execute(
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(db::quoteIdent(kind_.table), keyWhere()), keyParams(code));
    tx.commit();
    return n > 0 ? MasterDelete::Deleted : MasterDelete::NotStored;
}

}  // namespace zv::products
