#include "ledgers/engine/LedgerSql.h"

#include "ledgers/engine/PostingContext.h"
#include "platform/db/Database.h"

namespace zv::ledgers::sql {

Figure column(const QString &row, const QString &name) {
    return {QStringLiteral("COALESCE(%1, 0)").arg(row.isEmpty() ? name : row + QLatin1Char('.') + name)};
}

QString kindSums(const QString &amount) {
    QStringList sums;
    for (int kind = 0; kind < 4; ++kind)
        sums << QStringLiteral("SUM(CASE WHEN Kubun = %1 THEN COALESCE(%2, 0) ELSE 0 END)").arg(kind).arg(amount);
    return sums.join(QStringLiteral(", "));
}

QString sizeKeyJoin(const QString &a, const QString &b) {
    return QStringLiteral("%1.HinCode = %2.HinCode AND %1.SizCode = %2.SizCode AND %1.EigCode = %2.EigCode").arg(a, b);
}

QString monthsTable(db::Database &db) {
    const QString name = QStringLiteral("lrMonths");
    createScratch(db, name, QStringLiteral("M INTEGER PRIMARY KEY"));
    db.execute(QStringLiteral("INSERT INTO %1 (M) VALUES (1),(2),(3),(4),(5),(6),(7),(8),(9),(10),(11),(12),(13)")
                   .arg(name));
    return name;
}

QString monthCodes(int first, int last) {
    QStringList codes;
    for (int m = first; m <= last; ++m) codes << QStringLiteral("SELECT %1 AS M").arg(m);
    return QLatin1Char('(') + codes.join(QStringLiteral(" UNION ALL ")) + QLatin1Char(')');
}

void insertMissingMonths(db::Database &db, const QString &insert, const QString &monthTable, const QString &keyJoin,
                         const QVariantList &params) {
    const QString held = QStringLiteral("SELECT %3 FROM %1 t WHERE %2 AND t.Getudo BETWEEN 1 AND 13").arg(monthTable, keyJoin);
    db.execute(insert + QStringLiteral(" NOT EXISTS (%1)").arg(held.arg(QStringLiteral("1"))), params);
    db.execute(insert + QStringLiteral(" (%1) BETWEEN 1 AND 12 AND NOT EXISTS (SELECT 1 FROM %2 t WHERE %3 AND t.Getudo = m.M)")
                            .arg(held.arg(QStringLiteral("COUNT(*)")), monthTable, keyJoin),
               params);
}

QString wholeHalfEven(const QString &value) {
    // n in ten-thousandths; q its whole part, r the rest.
    const QString n = QStringLiteral("CAST(ROUND((%1) * 10000) AS BIGINT)").arg(value);
    const QString q = QStringLiteral("(%1 / 10000)").arg(n);
    const QString r = QStringLiteral("(%1 % 10000)").arg(n);
    return QStringLiteral("(%1 + CASE WHEN 2 * ABS(%2) > 10000 OR (2 * ABS(%2) = 10000 AND %1 % 2 <> 0) "
                          "THEN CASE WHEN %3 < 0 THEN -1 ELSE 1 END ELSE 0 END)")
        .arg(q, r, n);
}

QString percentHalfEven(const QString &numerator, const QString &denominator) {
    // n and d in ten-thousandths; q = n * 10000 / d truncated, r its rest.
    const QString n = QStringLiteral("(CAST(ROUND((%1) * 10000) AS BIGINT) * 10000)").arg(numerator);
    const QString d = QStringLiteral("CAST(ROUND((%1) * 10000) AS BIGINT)").arg(denominator);
    const QString q = QStringLiteral("(%1 / %2)").arg(n, d);
    const QString r = QStringLiteral("(%1 % %2)").arg(n, d);
    const QString away = QStringLiteral("(CASE WHEN (%1 < 0) = (%2 < 0) THEN 1 ELSE -1 END)").arg(n, d);
    return QStringLiteral("(CASE WHEN COALESCE(%1, 0) = 0 OR (%2) IS NULL THEN 0 ELSE "
                          "(%3 + CASE WHEN 2 * ABS(%4) > ABS(%1) OR (2 * ABS(%4) = ABS(%1) AND %3 % 2 <> 0) "
                          "THEN %5 ELSE 0 END) / 100.0 END)")
        .arg(d, numerator, q, r, away);
}

}  // namespace zv::ledgers::sql
