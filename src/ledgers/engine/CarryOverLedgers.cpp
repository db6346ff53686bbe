#include "ledgers/engine/CarryOverLedgers.h"

#include "ledgers/engine/CarriedBalances.h"
#include "ledgers/engine/LedgerColumns.h"
#include "ledgers/engine/LedgerSide.h"
#include "platform/db/Database.h"

#include <QStringList>
#include <limits>

namespace zv::CarryOver {

namespace {

namespace LedgerColumns = ledgers::LedgerColumns;

// The product ledger's moves and their totals; with the stock, every figure.
const QStringList ProductMoves = LedgerColumns::ProductMoves() + LedgerColumns::ProductTotals();
const QStringList ProductFigures = ProductMoves + LedgerColumns::ProductStock();
const QStringList &PartnerAmounts = LedgerColumns::PartnerAmounts();
const QStringList PartnerFigures = QStringList{"Zenkaigaku"} + PartnerAmounts;

// One ledger's month table: its key columns, its figures, its head; a
// partner's its side of the ledgers, whose balances the engine carries.
struct MonthTable {
    QString name;
    QStringList keys;
    QStringList figures;
    QString head;
    const ledgers::LedgerSide *side = nullptr;
};

const MonthTable Products{"ThiD", {"HinCode", "SizCode", "EigCode"}, ProductFigures, "Thi"};
const MonthTable Customers{"TtoD", {"TorCode", "NouCode", "EigCode"}, PartnerFigures, "Tto", &ledgers::LedgerSide::ofSales()};
const MonthTable Suppliers{"TsiD", {"SirCode", "EigCode"}, PartnerFigures, "Tsi", &ledgers::LedgerSide::ofPurchases()};

// "a.K1 = b.K1 AND a.K2 = b.K2 ..."
QString keyJoin(const MonthTable &t, const QString &a, const QString &b) {
    QStringList on;
    for (const QString &k : t.keys) on << QStringLiteral("%1.%3 = %2.%3").arg(a, b, k);
    return on.join(QStringLiteral(" AND "));
}

// "c1 = s.c1, c2 = s.c2 ..." from the row aliased `source`; "c1 = 0, ..."
// without one.
QString assignments(const QStringList &columns, const QString &source = {}) {
    QStringList sets;
    for (const QString &c : columns)
        sets << QStringLiteral("%1 = %2").arg(c, source.isEmpty() ? QStringLiteral("0") : source + QLatin1Char('.') + c);
    return sets.join(',');
}

// Copies of the rows of month `from` under month code `to`; keys that
// have a row of `to` keep it.
void copyMonth(db::Database &db, const MonthTable &t, int from, int to) {
    const QString columns = (t.keys + t.figures).join(',');
    db.execute(QStringLiteral("INSERT OR IGNORE INTO %1 (%2, Getudo) SELECT %2, ? FROM %1 WHERE Getudo = ?")
                   .arg(t.name, columns),
               {to, from});
}

// The month codes of a partner table below and above the accounting
// months'.
constexpr int AccountingBase = 200;
constexpr int RunningPeriod = 101;
constexpr int LowestCode = std::numeric_limits<int>::min();
constexpr int HighestCode = std::numeric_limits<int>::max();

// On the rows of the month codes `rows` of a partner table: Zenkaigaku the
// closing balance of the same key's row of month `from`, and no amounts.
void openFromClosing(db::Database &db, const MonthTable &t, int from, const ledgers::MonthCodeRange &rows) {
    ledgers::OpenWithClosingBalance(db, *t.side, from, rows, true);
}

void openPartners(db::Database &db, const MonthTable &t, const NewYearMonths &m, bool accounting) {
    // The first month takes the closing year's carry-over row.
    db.execute(QStringLiteral("UPDATE %1 SET %2 FROM %1Old o WHERE %3 AND o.Getudo = 13 AND %1.Getudo = ?")
                   .arg(t.name, assignments(t.figures, QStringLiteral("o")), keyJoin(t, t.name, QStringLiteral("o"))),
               {m.start});
    openFromClosing(db, t, m.start, {LowestCode, AccountingBase - 1, m.start});
    ledgers::HeadsTakeClosingBalance(db, *t.side, m.start);
    if (!accounting) return;
    const int first = AccountingBase + m.start, last = AccountingBase + m.end;
    db.execute(QStringLiteral("INSERT OR IGNORE INTO %1 (%2, Getudo, %3) SELECT DISTINCT %2, ?, %4 FROM %1")
                   .arg(t.name, t.keys.join(','), t.figures.join(','),
                        QStringList(t.figures.size(), QStringLiteral("0")).join(',')),
               {first});
    openFromClosing(db, t, last, {first, first, {}});
    openFromClosing(db, t, first, {AccountingBase + 1, HighestCode, first});
}

}  // namespace

void BuildCarryOverRows(db::Database &db, int endMonth) {
    db.execute(QStringLiteral("DELETE FROM ThiD WHERE Getudo = 13"));
    copyMonth(db, Products, endMonth, 13);
    db.execute(QStringLiteral("UPDATE ThiD SET ZSuu = TSuu, KSuu = 0 WHERE Getudo = 13"));
    copyMonth(db, Customers, endMonth, 13);
    copyMonth(db, Suppliers, endMonth, 13);
}

void CarryClosingBalances(db::Database &db, int endMonth) {
    for (const MonthTable *t : {&Customers, &Suppliers})
        ledgers::OpenWithClosingBalance(db, *t->side, endMonth, {13, 13, {}}, false);
}

bool HasAccountingMonths(db::Database &db, bool customers) {
    return db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE Getudo > 200 LIMIT 1").arg(customers ? Customers.name : Suppliers.name))
        .isValid();
}

void OpenNewYearLedgers(db::Database &db, const NewYearMonths &m) {
    const MonthTable &t = Products;
    // Every head with its thirteen month rows; only heads lacking one are
    // looked at month by month.
    db.execute(QStringLiteral("WITH m(M) AS (VALUES (1),(2),(3),(4),(5),(6),(7),(8),(9),(10),(11),(12),(13)) "
                              "INSERT OR IGNORE INTO ThiD (%1, Getudo, %2) SELECT %3, m.M, %4 FROM Thi h CROSS JOIN m "
                              "WHERE (SELECT COUNT(*) FROM ThiD d WHERE %5 AND d.Getudo BETWEEN 1 AND 13) < 13")
                   .arg(t.keys.join(','), t.figures.join(','),
                        QStringLiteral("h.") + t.keys.join(QStringLiteral(", h.")),
                        QStringList(t.figures.size(), QStringLiteral("0")).join(','),
                        keyJoin(t, QStringLiteral("d"), QStringLiteral("h"))));
    db.execute(QStringLiteral("UPDATE ThiD SET %1 FROM ThiDOld o WHERE %2 AND o.Getudo = 13 AND ThiD.Getudo = ?")
                   .arg(assignments(t.figures, QStringLiteral("o")), keyJoin(t, QStringLiteral("ThiD"), QStringLiteral("o"))),
               {m.start});
    // Month 13: the first month's stock, no shortage, no movements. The
    // months between hold no movements and no count (the closing year's
    // counts are not the new year's); their stock is the first month's
    // carried through the year by the first month's rebuild that ends the
    // update.
    db.execute(QStringLiteral("UPDATE ThiD SET ZSuu = s.ZSuu, TSuu = s.TSuu, KSuu = 0, %1 FROM (SELECT %2, ZSuu, TSuu "
                              "FROM ThiD WHERE Getudo = ?) s WHERE %3 AND ThiD.Getudo = 13")
                   .arg(assignments(ProductMoves), t.keys.join(','), keyJoin(t, QStringLiteral("ThiD"), QStringLiteral("s"))),
               {m.start});
    const QStringList cleared = ProductMoves + QStringList{QStringLiteral("KSuu")};
    db.execute(QStringLiteral("UPDATE ThiD SET %1 WHERE Getudo <> ? AND (%2 IS NOT 0)")
                   .arg(assignments(cleared), cleared.join(QStringLiteral(" IS NOT 0 OR "))),
               {m.start});
    openPartners(db, Customers, m, m.customerAccounting);
    openPartners(db, Suppliers, m, m.supplierAccounting);
}

void AddLateLedgerKeys(db::Database &db) {
    // Adds the rows of <table>Old whose key the table does not hold yet,
    // with the columns named (the rest take their defaults).
    const auto addMissing = [&db](const QString &table, const QStringList &columns) {
        db.execute(QStringLiteral("INSERT OR IGNORE INTO %1 (%2) SELECT %2 FROM %1Old").arg(table, columns.join(',')));
    };
    addMissing(QStringLiteral("Thi"),
               {"HinCode", "HinNamae", "SizCode", "SizNamae", "Kata", "BgrCode", "BgrNamae", "BumCode", "BumNamae",
                "DaiCode", "DaiNamae", "ChuCode", "ChuNamae", "ShoCode", "ShoNamae", "MakCode", "MakNamae", "TanCode",
                "TanNamae", "Nendo", "ETuki", "Ehi", "Zan", "Kurikoshi", "EigCode", "Tn1Code", "Tn2Code"});
    addMissing(QStringLiteral("Tto"),
               {"TorCode", "TorNamae", "TbnCode", "TbnNamae", "NouCode", "NouNamae", "SeiFlag", "Nendo", "Zan", "Sime", "EigCode"});
    addMissing(QStringLiteral("Tsi"), {"SirCode", "SirNamae", "SbnCode", "SbnNamae", "Nendo", "Zan", "Sime", "EigCode"});
    for (const MonthTable *t : {&Customers, &Suppliers}) addMissing(t->name, t->keys + QStringList{"Getudo", "Zenkaigaku"});
}

void OpenRunningInvoicePeriod(db::Database &db, int startMonth) {
    for (const MonthTable *t : {&Customers, &Suppliers})
        openFromClosing(db, *t, startMonth, {RunningPeriod, RunningPeriod, {}});
}

}  // namespace zv::CarryOver
