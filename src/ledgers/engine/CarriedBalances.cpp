/*
 * Moves closing balances between month rows, or into the heads, with set-based UPDATEs. Two
 * functions share closingBalances as their source and match it to the target by the side's key, so
 * a key without a source row is left untouched. TypeBroughtForward writes a given amount instead,
 * and CloseRunningPeriod works within each row itself.
 */
#include "ledgers/engine/CarriedBalances.h"

#include "ledgers/engine/ClosingBalance.h"
#include "ledgers/engine/LedgerColumns.h"
#include "ledgers/engine/LedgerSide.h"
#include "platform/Currency.h"
#include "platform/db/Database.h"

#include <QStringList>

namespace zv::ledgers {

namespace {

constexpr int RunningPeriod = 101;

// Each key of `side` with its closing balance of month `from` (the month
// code the statement's parameter), as a FROM item with the columns P, N,
// E and Balance.
QString closingBalances(const LedgerSide &side) {
    // Its placeholder comes ahead of those in the WHERE of the UPDATE around it, so the source
    // month is the first parameter.
    return QStringLiteral("(SELECT %1, %2 AS Balance FROM %3 x WHERE x.Getudo = ?)")
        .arg(side.keyOf(QStringLiteral("x")), ClosingBalanceSql(QStringLiteral("x")), side.monthTable);
}

}  // namespace

void OpenWithClosingBalance(db::Database &db, const LedgerSide &side, int from, const MonthCodeRange &rows,
                            bool clearAmounts) {
    // Starts with its own comma, so the SET list stays valid when nothing is cleared.
    const QString cleared =
        clearAmounts ? QStringLiteral(", ") + LedgerColumns::Zeroed(LedgerColumns::PartnerAmounts()) : QString();
    QVariantList params{from, rows.first, rows.last};
    QString where = QStringLiteral("%1.Getudo BETWEEN ? AND ?").arg(side.monthTable);
    // Appended last in text and parameters alike: a range of 1 to 13 except 4 binds from, 1, 13,
    // 4.
    if (rows.except) {
        where += QStringLiteral(" AND %1.Getudo <> ?").arg(side.monthTable);
        params << *rows.except;
    }
    db.execute(QStringLiteral("UPDATE %1 SET Zenkaigaku = s.Balance%2 FROM %3 s WHERE %4 AND %5")
                   .arg(side.monthTable, cleared, closingBalances(side), side.keyJoin(side.monthTable, QStringLiteral("s")),
                        where),
               params);
}

void HeadsTakeClosingBalance(db::Database &db, const LedgerSide &side, int from) {
    db.execute(QStringLiteral("UPDATE %1 SET Zan = s.Balance FROM %2 s WHERE %3")
                   .arg(side.headTable, closingBalances(side), side.keyJoin(side.headTable, QStringLiteral("s"))),
               {from});
}

// Tries the UPDATE first and inserts only when it reached no row, so an existing row keeps its
// amounts.
void TypeBroughtForward(db::Database &db, const LedgerSide &side, const PartnerKey &key, int month, const Currency &amount) {
    const QVariantList row = side.keyValues(key) + QVariantList{month};
    if (db.execute(QStringLiteral("UPDATE %1 SET Zenkaigaku = ? WHERE %2 AND Getudo = ?")
                       .arg(side.monthTable, side.keyMatch(side.monthTable)),
                   QVariantList{amount.toVariant()} + row) > 0)
        return;
    const QStringList &amounts = LedgerColumns::PartnerAmounts();
    // Here the amount is bound last, in the UPDATE first. Since row ends with the month, its size
    // less one is the number of key columns, which differs between the sides.
    db.execute(QStringLiteral("INSERT INTO %1 (%2, Getudo, Zenkaigaku, %3) VALUES (%4, ?, ?, %5)")
                   .arg(side.monthTable, side.keyColumns(), amounts.join(','),
                        QStringList(int(row.size()) - 1, QStringLiteral("?")).join(','),
                        QStringList(amounts.size(), QStringLiteral("0")).join(',')),
               row + QVariantList{amount.toVariant()});
}

// SET expressions read the row as it was before the statement, so the balance still sees the
// amounts being zeroed. A row brought forward at 1000 with sales of 500 and receipts of 300
// reopens at 1200.
void CloseRunningPeriod(db::Database &db, long torCode, int office) {
    db.execute(QStringLiteral("UPDATE TtoD SET Zenkaigaku = %1, %2 WHERE TorCode = ? AND EigCode = ? AND Getudo = %3")
                   .arg(ClosingBalanceSql(), LedgerColumns::Zeroed(LedgerColumns::PartnerAmounts()))
                   .arg(RunningPeriod),
               {qlonglong(torCode), office});
}

}  // namespace zv::ledgers
