/*
 * Composes SQL fragments as text for callers to splice into their own statements; the month code
 * table alone is written to the database here. An expression passed in may be repeated within a
 * fragment, so it must give the same value each time. Rounding first scales to whole
 * ten-thousandths, so that ties are decided in integers.
 */
#include "ledgers/engine/LedgerSql.h"

#include "foundation/ScratchRows.h"
#include "ledgers/engine/PostingContext.h"
#include "platform/db/Database.h"

namespace zv::ledgers::sql {

Figure Column(const QString &row, const QString &name) {
    return {QStringLiteral("COALESCE(%1, 0)").arg(row.isEmpty() ? name : row + QLatin1Char('.') + name)};
}

QString SizeKeyJoin(const QString &a, const QString &b) {
    return QStringLiteral("%1.HinCode = %2.HinCode AND %1.SizCode = %2.SizCode AND %1.EigCode = %2.EigCode").arg(a, b);
}

QString MonthsTable(db::Database &db) {
    const QString name = QStringLiteral("lrMonths");
    Scratch::Create(db, name, QStringLiteral("M INTEGER PRIMARY KEY"));
    db.execute(QStringLiteral("INSERT INTO %1 (M) VALUES (1),(2),(3),(4),(5),(6),(7),(8),(9),(10),(11),(12),(13)")
                   .arg(name));
    return name;
}

// `first` must not exceed `last`: an empty range would leave bare parentheses, which is no FROM
// item.
QString MonthCodes(int first, int last) {
    QStringList codes;
    for (int m = first; m <= last; ++m) codes << QStringLiteral("SELECT %1 AS M").arg(m);
    return QLatin1Char('(') + codes.join(QStringLiteral(" UNION ALL ")) + QLatin1Char(')');
}

QStringList MissingMonthInserts(const QString &insert, const QString &monthTable, const QString &keyJoin) {
    // %3 stays open, to be filled with 1 or COUNT(*) below. A key holding months 1 to 5 fails the
    // first statement, counts 5 in the second and gets 6 to 13.
    const QString held = QStringLiteral("SELECT %3 FROM %1 t WHERE %2 AND t.Getudo BETWEEN 1 AND 13").arg(monthTable, keyJoin);
    return {insert + QStringLiteral(" NOT EXISTS (%1)").arg(held.arg(QStringLiteral("1"))),
            insert + QStringLiteral(" (%1) BETWEEN 1 AND 12 AND NOT EXISTS (SELECT 1 FROM %2 t WHERE %3 AND t.Getudo = m.M)")
                         .arg(held.arg(QStringLiteral("COUNT(*)")), monthTable, keyJoin)};
}

// A Null in either row makes the sum Null. An incoming flag other than 1 keeps the stored one.
QString AddedOnConflict(const QString &table, const QString &key, const QStringList &added, const QStringList &flags) {
    QStringList sets;
    for (const QString &a : added) sets << QStringLiteral("%2 = %1.%2 + excluded.%2").arg(table, a);
    for (const QString &f : flags) sets << QStringLiteral("%2 = CASE WHEN excluded.%2 = 1 THEN 1 ELSE %1.%2 END").arg(table, f);
    return QStringLiteral("ON CONFLICT (%1) DO UPDATE SET %2").arg(key, sets.join(QStringLiteral(", ")));
}

QString WholeHalfEven(const QString &value) {
    // n in ten-thousandths; q its whole part, r the rest.
    const QString n = QStringLiteral("CAST(ROUND((%1) * 10000) AS BIGINT)").arg(value);
    // -3.5 gives q -3 and r -5000, a tie on an odd q, so -4; 2.5 stays 2. The step takes its sign
    // from n, since q is 0 for -0.7.
    const QString q = QStringLiteral("(%1 / 10000)").arg(n);
    const QString r = QStringLiteral("(%1 % 10000)").arg(n);
    return QStringLiteral("(%1 + CASE WHEN 2 * ABS(%2) > 10000 OR (2 * ABS(%2) = 10000 AND %1 % 2 <> 0) "
                          "THEN CASE WHEN %3 < 0 THEN -1 ELSE 1 END ELSE 0 END)")
        .arg(q, r, n);
}

QString TenThousandths(const QString &value) { return QStringLiteral("CAST(ROUND((%1) * 10000) AS BIGINT)").arg(value); }

QString PercentHalfEven(const QString &numerator, const QString &denominatorTenThousandths) {
    // d in ten-thousandths, n the numerator's ten-thousandths times
    // 10,000: q = n / d truncated is the percent in hundredths. The rest
    // of the division against half of d decides: more goes away from 0, a
    // half only from an odd q.
    const QString d = denominatorTenThousandths;
    const QString n = QStringLiteral("(%1 * 10000)").arg(TenThousandths(numerator));
    const QString q = QStringLiteral("(%1 / %2)").arg(n, d);
    const QString away = QStringLiteral("sign(%1) * sign(%2)").arg(numerator, d);
    // 3 / 32 gives q 937 and a rest of exactly half, so 938, or 9.38; 1 / 32 stays at 312, or
    // 3.12. For a negative odd q, & 1 still gives 1, where % 2 would give -1 and reverse the step.
    return QStringLiteral("(CASE WHEN COALESCE(%1, 0) = 0 OR (%2) IS NULL THEN 0 ELSE (%3 + CASE sign(2 * ABS(%4 % %1) - "
                          "ABS(%1)) WHEN 1 THEN %5 WHEN 0 THEN (%3 & 1) * %5 ELSE 0 END) / 100.0 END)")
        .arg(d, numerator, q, n, away);
}

}  // namespace zv::ledgers::sql
