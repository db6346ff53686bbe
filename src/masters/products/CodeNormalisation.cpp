/*
 * Rewrites the product and size codes in the year's tables to their padded form, all in one
 * transaction. The masters are first checked for codes that would fall together, then the code
 * columns are found by name. For each kind of code a temporary table CodeMap is filled with old
 * and new codes and applied to every column of that kind. Any refusal returns before the commit
 * with the problem as text; done is set only after it.
 */
#include "masters/products/CodeNormalisation.h"

#include "foundation/ScratchRows.h"
#include "foundation/Values.h"
#include "masters/products/ProductCode.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QSet>
#include <QVector>

namespace zv::products {

namespace {

enum class CodeKind { Product, Size };

struct CodeColumn {
    QString schema, table, column;
    CodeKind kind;
    QString qualified() const { return db::quoteIdent(schema) + '.' + db::quoteIdent(table); }
};

// The year's own files: the master file and the attached slip file.
QStringList yearSchemas(db::Database &db) {
    QStringList schemas{QStringLiteral("main")};
    if (db.isAttached(QStringLiteral("slip"))) schemas << QStringLiteral("slip");
    return schemas;
}

// Decides by name alone, ignoring case. Any column ending in "hincode" holds product codes and any
// ending in "sizcode" size codes; a plain "Code" counts only in Hin, Siz and SizX. The Code of
// HinX, a number and not a product code, is therefore left alone.
std::optional<CodeKind> kindOf(const QString &table, const QString &column) {
    const QString t = table.toLower(), c = column.toLower();
    if (c.endsWith(QLatin1String("hincode")) || (t == QLatin1String("hin") && c == QLatin1String("code")))
        return CodeKind::Product;
    if (c.endsWith(QLatin1String("sizcode")) ||
        ((t == QLatin1String("siz") || t == QLatin1String("sizx")) && c == QLatin1String("code")))
        return CodeKind::Size;
    return std::nullopt;
}

// LIMIT 0 reads no rows; the query serves only to get the field names. A table appears once for
// each code column it has.
QVector<CodeColumn> codeColumns(db::Database &db) {
    QVector<CodeColumn> found;
    for (const QString &schema : yearSchemas(db)) {
        for (const QString &table : db.tableNames(schema)) {
            const auto rs = db.openRecordset(
                QStringLiteral("SELECT * FROM %1.%2 LIMIT 0").arg(db::quoteIdent(schema), db::quoteIdent(table)));
            for (const QString &column : rs.fieldNames())
                if (const auto kind = kindOf(table, column)) found.push_back({schema, table, column, *kind});
        }
    }
    return found;
}

QString padded(QString code) { return Utility::PadCode13(code); }

// Two stored codes of one master that would become the same.
QString collisionIn(db::Database &db, const QString &sql, const QString &what) {
    // Maps each padded key to the code first seen with it, so the message can name both codes. The
    // key takes in all selected columns, and the last one is the code shown.
    QHash<QString, QString> seen;
    QString problem;
    db.forEachRow(sql, {}, [&](const db::Recordset &row) {
        // The walk goes on after a collision, so this keeps the first one found as the problem
        // reported.
        if (!problem.isEmpty()) return;
        QString key;
        // The separator keeps the column borders in the key: without it "AB" with "C" and "A" with
        // "BC" would look the same.
        for (int i = 0; i < row.fieldNames().size(); ++i) key += padded(row.valueAt(i).toString()) + '\x1f';
        const QString shown = row.valueAt(row.fieldNames().size() - 1).toString();
        const auto it = seen.constFind(key);
        if (it != seen.constEnd())
            problem = QStringLiteral("%1「%2」と「%3」が同じコードになるため、コードを揃えられません。")
                          .arg(what, it.value(), shown);
        else
            seen.insert(key, shown);
    });
    return problem;
}

}  // namespace

NormalisationOutcome NormaliseCodes(db::Database &db, const std::function<void(const QString &)> &progress) {
    // Builds a fresh outcome, so the counts gathered before a refusal are not reported as work
    // done.
    const auto refused = [](const QString &problem) {
        NormalisationOutcome out;
        out.problem = problem;
        return out;
    };
    NormalisationOutcome out;
    db::Transaction tx(db);
    // Product codes must differ across the whole master, while size codes are compared together
    // with their product code: the same size under two products is no collision.
    QString problem = collisionIn(db, QStringLiteral("SELECT Code FROM Hin"), QStringLiteral("商品コード"));
    if (problem.isEmpty())
        problem = collisionIn(db, QStringLiteral("SELECT HinCode, Code FROM Siz"), QStringLiteral("サイズコード"));
    if (!problem.isEmpty()) return refused(problem);

    const QVector<CodeColumn> columns = codeColumns(db);
    for (const CodeKind kind : {CodeKind::Product, CodeKind::Size}) {
        // The codes of this kind that are not in their stored form, old to new.
        Scratch::Drop(db, QStringLiteral("CodeMap"));
        // Made anew for each kind, so that product codes are not applied to size columns. The
        // primary key allows an old code once, which is why mapped is kept beside it.
        db.execute(QStringLiteral("CREATE TEMP TABLE CodeMap (Old TEXT PRIMARY KEY, New TEXT NOT NULL)"));
        QSet<QString> mapped;
        for (const CodeColumn &c : columns) {
            if (c.kind != kind) continue;
            // The codes are collected first and stored after the reading is over, so CodeMap is
            // not written while the column is being read.
            QStringList olds;
            db.forEachRow(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL")
                              .arg(db::quoteIdent(c.column), c.qualified()),
                          {}, [&](const db::Recordset &row) {
                              const QString code = row.valueAt(0).toString();
                              // One code too long to be padded ends the whole run, even if it
                              // stands in a single slip row.
                              if (isOverlongNumber(code) && problem.isEmpty())
                                  problem = QStringLiteral("コード「%1」は13桁を超えるため、コードを揃えられません。")
                                                .arg(code);
                              if (padded(code) != code && !mapped.contains(code)) olds << code;
                          });
            if (!problem.isEmpty()) return refused(problem);
            for (const QString &old : olds) {
                if (mapped.contains(old)) continue;
                if (progress) progress(old);
                db.execute(QStringLiteral("INSERT INTO CodeMap (Old, New) VALUES (?, ?)"), {old, padded(old)});
                mapped.insert(old);
            }
        }
        // Counts different codes for each kind, not rows. A text that occurs both as a product and
        // as a size code counts twice.
        out.codesRewritten += int(mapped.size());
        if (mapped.isEmpty()) continue;
        for (const CodeColumn &c : columns) {
            if (c.kind != kind) continue;
            const QString col = db::quoteIdent(c.column);
            try {
                // The WHERE clause is needed: without it, rows whose code is not in CodeMap would
                // be set to NULL by the empty subquery. The count is taken per column, so a row
                // with two rewritten product columns adds 2.
                out.rowsRewritten += db.execute(
                    QStringLiteral("UPDATE %1 SET %2 = (SELECT New FROM CodeMap WHERE Old = %2) "
                                   "WHERE %2 IN (SELECT Old FROM CodeMap)")
                        .arg(c.qualified(), col));
            } catch (const db::DbError &e) {
                // The check at the start covers only Hin and Siz. Other tables may have unique
                // keys of their own, and a clash there is refused by table name; any other
                // database error goes on to the caller.
                if (e.number() != db::err::DuplicateKey) throw;
                return refused(QStringLiteral("%1 の%2が重複するため、コードを揃えられません。")
                                   .arg(c.table, kind == CodeKind::Product ? QStringLiteral("商品コード")
                                                                           : QStringLiteral("サイズコード")));
            }
        }
    }
    // Each round of the loop creates the table before it can skip ahead, so it exists here even
    // when no code had to change.
    db.execute(QStringLiteral("DROP TABLE CodeMap"));
    tx.commit();
    out.done = true;
    return out;
}

}  // namespace zv::products
