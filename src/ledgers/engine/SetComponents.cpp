/*
 * Answers what a set is and how it splits, mostly as SQL text that callers place inside larger
 * statements. The two rule functions only decide from their arguments; the SQL builders read Mas
 * at the time the finished statement runs. Table and alias names go into the text as they are, so
 * they must be the engine's own; only the single-size check binds its codes as values.
 */
#include "ledgers/engine/SetComponents.h"

#include "platform/db/Database.h"

#include <QVariant>

namespace zv::ledgers::SetComponents {

bool SplitsLines(Reading reading, Side side) { return side == Side::Sales || reading != Reading::ProductLedger; }

// True for LiquorTaxReport and StockCount, false for ProductLedger. The second half ties this to
// the ledger keeping bought sets whole: if the ledger split them, there would be no set stock left
// to split.
bool SplitsStock(Reading reading) {
    return SplitsLines(reading, Side::Purchases) && !SplitsLines(Reading::ProductLedger, Side::Purchases);
}

QString IsSetRow(const QString &row, const QString &components) {
    // The sets as one list looked up by every row: a row's own search of
    // the component rows would cost each of a year's lines a subquery.
    const QString among = components.isEmpty()
                              ? QString()
                              : QStringLiteral(" WHERE EXISTS (SELECT 1 FROM %1 c WHERE c.HinCode = m.SetHinCode "
                                               "AND c.SizCode = m.SetSizCode)")
                                    .arg(components);
    return QStringLiteral("CASE WHEN (%1.HinCode, %1.SizCode) IN (SELECT m.HinCode, m.SizCode FROM Mas m%2) "
                          "THEN 1 ELSE 0 END")
        .arg(row, among);
}

bool IsSet(db::Database &db, const ProductSize &size) {
    return db.scalar(QStringLiteral("SELECT %1 FROM (SELECT CAST(? AS TEXT) AS HinCode, CAST(? AS TEXT) AS SizCode) p")
                         .arg(IsSetRow(QStringLiteral("p"))),
                     {size.hinCode, size.sizCode})
               .toLongLong() == 1;
}

QString SetsWithComponentIn(const QString &components) {
    return QStringLiteral("SELECT DISTINCT m.HinCode, m.SizCode FROM Mas m JOIN %1 c ON c.HinCode = m.SetHinCode "
                          "AND c.SizCode = m.SetSizCode")
        .arg(components);
}

QString ComponentRows(const QString &lines, const QString &where, const QStringList &carried, const QString &quantity) {
    QString kept;
    for (const QString &column : carried) kept += QStringLiteral("l.%1 AS %1, ").arg(column);
    // A line of 3 sets with Irisu 2 gives a row with Suu 6, and a line of -3 gives -6. The
    // trailing comma in the carried columns is needed because Suu follows them.
    return QStringLiteral("SELECT m.SetHinCode AS HinCode, m.SetSizCode AS SizCode, %1"
                          "COALESCE(%2, 0) * COALESCE(m.Irisu, 0) AS Suu "
                          "FROM %3 l JOIN Mas m ON m.HinCode = l.HinCode AND m.SizCode = l.SizCode WHERE %4")
        .arg(kept, quantity, lines, where);
}

}  // namespace zv::ledgers::SetComponents
