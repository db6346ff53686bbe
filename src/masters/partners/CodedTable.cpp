/*
 * Reads and writes the rows of one master table with SQL built from its name, where a row is found
 * by Code or by parent and Code together. keyWhere and keyParams give the condition and its
 * values, and must stay in step with each other. save ties update, insert and nextCode together in
 * one transaction. With a parent field, setParent has to come before the other calls, as the
 * parent is 0 until then.
 */
#include "masters/partners/CodedTable.h"

#include "platform/db/Database.h"

namespace zv {

QString renumberedMessage(const QString &word, qint64 code) {
    return word + QStringLiteral("は、No.") + QString::number(code) + QStringLiteral("で登録しました。");
}

CodedTable::CodedTable(db::Database &db, QString table, QString parentField)
    : db_(db), table_(std::move(table)), parentField_(std::move(parentField)) {}

QString CodedTable::keyWhere() const {
    if (parentField_.isEmpty()) return QStringLiteral("Code=?");
    return db::quoteIdent(parentField_) + QStringLiteral("=? AND Code=?");
}

// The values follow the order of the marks in keyWhere: parent first, then code.
QVariantList CodedTable::keyParams(qint64 code) const {
    if (parentField_.isEmpty()) return {code};
    return {parent_, code};
}

qint64 CodedTable::nextCode() const {
    QString sql = QStringLiteral("SELECT MAX(Code) FROM %1").arg(db::quoteIdent(table_));
    QVariantList params;
    if (!parentField_.isEmpty()) {
        sql += QStringLiteral(" WHERE %1=?").arg(db::quoteIdent(parentField_));
        params << parent_;
    }
    const QVariant top = db_.scalar(sql, params);
    // MAX over no rows still yields one row that holds NULL, hence the null test. With codes 3 and
    // 7 the result is 8.
    if (top.isNull() || top.toLongLong() < 1) return 1;
    return top.toLongLong() + 1;
}

bool CodedTable::exists(qint64 code) const {
    return db_.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(db::quoteIdent(table_), keyWhere()),
                      keyParams(code))
        .isValid();
}

QVariant CodedTable::storedValue(qint64 code, const QString &field) const {
    const QVariant v = db_.scalar(QStringLiteral("SELECT %1, 1 FROM %2 WHERE %3")
                                      .arg(db::quoteIdent(field), db::quoteIdent(table_), keyWhere()),
                                  keyParams(code));
    // Keeps two cases apart: no row stays invalid, while a row with NULL in the field gives an
    // empty string.
    if (!v.isValid()) return {};
    return v.isNull() ? QVariant(QString()) : v;
}

void CodedTable::insert(qint64 code, const FieldValues &fields) {
    QStringList cols;
    QVariantList params;
    if (!parentField_.isEmpty()) {
        cols << db::quoteIdent(parentField_);
        params << parent_;
    }
    cols << QStringLiteral("Code");
    params << code;
    for (int i = 0; i < fields.names.size(); ++i) {
        cols << db::quoteIdent(fields.names[i]);
        params << fields.values[i];
    }
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    db_.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(db::quoteIdent(table_), cols.join(','), marks.join(',')),
                params);
}

// The count returned tells save whether the row is still there.
int CodedTable::update(qint64 code, const FieldValues &fields) {
    // Without fields the SET list would be empty and the statement invalid, so only the presence
    // of the row is reported.
    if (fields.names.isEmpty()) return exists(code) ? 1 : 0;
    QStringList sets;
    QVariantList params = fields.values;
    for (const QString &name : fields.names) sets << db::quoteIdent(name) + QStringLiteral("=?");
    params << keyParams(code);
    return db_.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                           .arg(db::quoteIdent(table_), sets.join(','), keyWhere()),
                       params);
}

SaveOutcome CodedTable::save(qint64 code, bool isNew, const FieldValues &fields) {
    db::Transaction tx(db_);
    SaveOutcome out{code, false};
    // For a new row the update is not even tried, so a row stored under that code cannot be
    // overwritten.
    if (isNew || update(code, fields) == 0) {
        try {
            insert(code, fields);
        } catch (const db::DbError &e) {
            // Only a taken code is met with a new number; other errors go to the caller. If 12 is
            // taken and 15 is the highest, the row is stored as 16. A failure of the second insert
            // leaves the method before the commit.
            if (e.number() != db::err::DuplicateKey) throw;
            // Another workstation took the code since this one offered it.
            out = {nextCode(), true};
            insert(out.code, fields);
        }
    }
    tx.commit();
    return out;
}

bool CodedTable::remove(qint64 code) {
    return db_.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(db::quoteIdent(table_), keyWhere()),
                       keyParams(code)) > 0;
}

}  // namespace zv
