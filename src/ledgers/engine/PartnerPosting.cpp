#include "ledgers/engine/PartnerPosting.h"

#include "foundation/ScratchRows.h"
#include "ledgers/engine/BalanceRoll.h"
#include "ledgers/engine/InvoiceTax.h"
#include "ledgers/engine/LedgerColumns.h"
#include "ledgers/engine/LedgerSide.h"
#include "ledgers/engine/LedgerSql.h"
#include "ledgers/engine/PartnerKeys.h"
#include "ledgers/engine/PostingContext.h"
#include "ledgers/engine/ScratchTables.h"
#include "platform/FreedMemory.h"
#include "platform/db/Database.h"
#include "platform/db/PageCacheScope.h"

namespace zv::ledgers {

namespace {

const QStringList &Amounts = LedgerColumns::PartnerAmounts();
// What the steps collect per key and month code.
const QStringList &Collected = LedgerColumns::PartnerCollected();
// Where the steps collect it: lrPartRaw, keyed by key and month code.
const QString PartnerRaw = QStringLiteral("lrPartRaw");

// The end of a step's INSERT into lrPartRaw: its `columns` added into the
// row of their key and month code, Invoiced set where the step sets it.
QString addedToCollected(const QStringList &columns) {
    QStringList added = columns;
    const bool invoiced = added.removeAll(QStringLiteral("Invoiced")) > 0;
    return sql::AddedOnConflict(PartnerRaw, QStringLiteral("P, N, E, G"), added,
                                invoiced ? QStringList{QStringLiteral("Invoiced")} : QStringList{});
}

QString step(const LedgerSide &side, int n) { return side.caption + QStringLiteral("Step %1").arg(n); }

// The sums of the lines per partner (given by `partner` on the line
// aliased l), delivery place, office and month code, into the columns
// named: `sums` ("expression AS name", over the lines with the product's
// points hn at hand) summed per group, then each column's value from them
// (`values`, SQL on the group's sums g). Where the group's partner is its
// slip header's (`ofHeader`), the values have that partner (p) at hand,
// looked up once a group.
void collect(const PostingContext &c, const LedgerSide &side, const QString &partner, const QString &filter,
             const QStringList &columns, const QStringList &sums, const QStringList &values, bool ofHeader) {
    c.db.execute(QStringLiteral("INSERT INTO lrPartRaw (P, N, E, G, %1) SELECT g.P, g.N, g.E, g.G, %2 FROM ("
                                "SELECT %3 AS P, l.NouCode AS N, l.EigCode AS E, l.Getudo AS G, %4 "
                                "FROM %5 l LEFT JOIN lrPoints hn ON hn.Code = l.HinCode "
                                "WHERE %6 AND %3 IS NOT NULL GROUP BY %3, l.NouCode, l.EigCode, l.Getudo) g%7 WHERE 1 = 1 ")
                     .arg(columns.join(','), values.join(','), partner, sums.join(','), side.lines, filter,
                          ofHeader ? QStringLiteral(" LEFT JOIN %1 p ON p.Code = g.P").arg(side.partnerTable)
                                   : QString()) +
                 addedToCollected(columns));
}

// The tax the lines store beyond the included tax, which each partner owes
// by its notice unit (InvoiceTax.h): summed per group once for each
// notice unit whose lines it takes apart (StoredN), the group's header
// partner (p) choosing among them.
struct StoredTax {
    QStringList sums;
    QString owed;
};

StoredTax storedTax(const InvoiceTaxColumns &line) {
    StoredTax tax;
    QStringList taken, chosen;
    for (int n = 0; n < TaxNoticeCount; ++n) {
        const QString owed = QStringLiteral("CASE WHEN %1 = 2 THEN 0 ELSE %2 END").arg(line.zeiFlag, StoredTaxOwed(TaxNotice(n), line));
        qsizetype at = taken.indexOf(owed);
        if (at < 0) {
            at = taken.size();
            taken << owed;
            tax.sums << QStringLiteral("SUM(%1) AS Stored%2").arg(owed).arg(at);
        }
        chosen << QStringLiteral("WHEN %1 THEN g.Stored%2").arg(n).arg(at);
    }
    tax.owed = QStringLiteral("CASE WHEN p.Code IS NULL THEN 0 ELSE CASE %1 %2 END END")
                   .arg(TaxNoticeSql(QStringLiteral("p.Zeituuchi")), chosen.join(' '));
    return tax;
}

// Line amounts by kind, included tax and points count by the line's
// partner on the supplier side (a line without its header too), by the
// slip header's on the customer side (a line without one counts nowhere);
// the rest of the stored tax and cash slips by the header's, with the
// invoice tax's month sums where the grouping takes them.
void collectLineAmounts(const PostingContext &c, const LedgerSide &side, const LineStates &states) {
    const QStringList &kindColumns = LedgerColumns::KindAmounts();
    QStringList kinds, kindValues;
    for (int kind = 0; kind < kindColumns.size(); ++kind) {
        kinds << QStringLiteral("SUM(CASE WHEN l.Kubun = %1 THEN COALESCE(l.UGaku, 0) ELSE 0 END) AS Kind%1").arg(kind);
        kindValues << QStringLiteral("g.Kind%1").arg(kind);
    }
    const QString points = QStringLiteral("SUM(COALESCE(hn.Point, 0) * COALESCE(l.Suu, 0)) AS Point");
    const QString included = QStringLiteral("SUM(CASE WHEN l.ZeiFlag = 2 THEN COALESCE(l.ZeiGaku, 0) ELSE 0 END) AS Included");
    const InvoiceTaxColumns line{QStringLiteral("l.ZeiFlag"), QStringLiteral("l.Settle"), QStringLiteral("l.UGaku"),
                                 QStringLiteral("l.ZeiGaku")};
    const StoredTax stored = storedTax(line);
    const QString cash = QStringLiteral("SUM(%1) AS Cash").arg(CashSettledAmount(line));
    // Which header groups hold lines the invoice tax looks at.
    const QString invoiced = QStringLiteral("MAX(CASE WHEN %1 THEN 1 ELSE 0 END) AS Invoiced").arg(InvoiceTaxedLine());
    const QString header = QStringLiteral("l.HeadPartner");
    const QString withHeader = QStringLiteral("l.HasHead = 1");
    // Where the grouping takes the invoice tax's month sums, they tell the
    // months to tax again themselves (InvoiceTax.h); else Invoiced does.
    const QStringList monthSums = GroupedInvoiceTaxSums(c, states);
    QStringList monthColumns{QStringLiteral("Invoiced")}, monthItems{invoiced}, monthValues{QStringLiteral("g.Invoiced")};
    if (!monthSums.isEmpty()) {
        monthColumns = InvoiceTaxMonthSums;
        monthItems = monthSums;
        monthValues.clear();
        for (const QString &m : InvoiceTaxMonthSums) monthValues << QStringLiteral("g.") + m;
    }
    if (side.sales) {
        collect(c, side, header, withHeader, kindColumns + QStringList{"Zeigaku", "Genkin", "Point"} + monthColumns,
                kinds + stored.sums + QStringList{included, cash, points} + monthItems,
                kindValues + QStringList{QStringLiteral("g.Included + ") + stored.owed, "g.Cash", "g.Point"} + monthValues,
                true);
        return;
    }
    collect(c, side, QStringLiteral("l.LinePartner"), QStringLiteral("1 = 1"), kindColumns + QStringList{"Zeigaku", "Point"},
            kinds + QStringList{included, points}, kindValues + QStringList{"g.Included", "g.Point"}, false);
    collect(c, side, header, withHeader, QStringList{"Zeigaku", "Genkin"} + monthColumns,
            stored.sums + QStringList{cash} + monthItems, QStringList{stored.owed, "g.Cash"} + monthValues, true);
}

// Receipts or payments of the month in the office, by payment kind 1 to 6.
void collectPayments(const PostingContext &c, const LedgerSide &side, const MonthScope &scope) {
    const QString table = side.sales ? QStringLiteral("Dny") : QStringLiteral("Dsh");
    const QString amount = side.sales ? QStringLiteral("NGaku") : QStringLiteral("sGaku");
    const QString place = side.sales ? QStringLiteral("COALESCE(NouCode, 0)") : QStringLiteral("0");
    const QStringList &kindColumns = LedgerColumns::PaymentKinds();
    QStringList kinds;
    for (int kind = 1; kind <= kindColumns.size(); ++kind)
        kinds << QStringLiteral("SUM(CASE WHEN Kubun = %1 THEN COALESCE(%2, 0) ELSE 0 END)").arg(kind).arg(amount);
    const QString closing = scope.closingDay == 0
                                ? QString()
                                : QStringLiteral(" AND %1 IN (SELECT Code FROM %2 WHERE Sime = %3)")
                                      .arg(side.partnerField, side.partnerTable)
                                      .arg(scope.closingDay);
    c.db.execute(QStringLiteral("INSERT INTO lrPartRaw (P, N, E, G, %7) SELECT %1, %2, EigCode, Getudo, %3 FROM %4 "
                                "WHERE Getudo = ? AND EigCode = ? AND %1 IS NOT NULL%6 GROUP BY %1, %5EigCode, Getudo ")
                     .arg(side.partnerField, place, kinds.join(','), table,
                          side.sales ? place + QStringLiteral(", ") : QString(), closing, kindColumns.join(',')) +
                     addedToCollected(kindColumns),
                 {scope.month, scope.office});
}

// The account rule: a delivery place invoiced through its customer
// (SeiFlag other than 2; a place gone from the masters too) adds into the
// customer's total row.
void addPlacesIntoTotals(const PostingContext &c) {
    QStringList sums;
    for (const QString &a : Collected) sums << QStringLiteral("SUM(r.%1)").arg(a);
    c.db.execute(QStringLiteral("INSERT INTO lrPartRaw (P, N, E, G, %1) SELECT r.P, 0, r.E, r.G, %2 "
                                "FROM lrPartRaw r LEFT JOIN Nou n ON n.TorCode = r.P AND n.Code = r.N "
                                "WHERE r.N <> 0 AND COALESCE(n.SeiFlag, 1) <> 2 GROUP BY r.P, r.E, r.G ")
                     .arg(Collected.join(','), sums.join(',')) +
                 addedToCollected(Collected));
}

// One row per key and month code with the fourteen amounts, and the keys.
void amountsByKey(const PostingContext &c, const LedgerSide &side, const MonthScope *scope) {
    // Keyed by its key and month code, as lrPartRaw hands its rows over,
    // so that a new key's months find theirs by the key.
    Scratch::Create(c.db, QStringLiteral("lrPart"),
                    QStringLiteral("P BIGINT, N BIGINT, E BIGINT, G BIGINT, %1 NUMERIC, PRIMARY KEY (P, N, E, G)")
                        .arg(Amounts.join(QStringLiteral(" NUMERIC, "))),
                    Scratch::Storage::AlongKey);
    // Each amount as collected (one row a key and month code already),
    // KTotal and NTotal as the totals of their parts.
    const auto total = [](const QStringList &parts) { return QLatin1Char('(') + parts.join(QStringLiteral(" + ")) + QLatin1Char(')'); };
    QStringList amounts;
    for (const QString &a : Amounts)
        amounts << (a == QLatin1String("KTotal")   ? total(LedgerColumns::KindAmounts())
                    : a == QLatin1String("NTotal") ? total(LedgerColumns::PaymentKinds())
                                                   : a);
    c.db.execute(QStringLiteral("INSERT INTO lrPart SELECT P, N, E, G, %1 FROM lrPartRaw").arg(amounts.join(',')));
    Scratch::Create(c.db, QStringLiteral("lrKeys"), QStringLiteral("P BIGINT, N BIGINT, E BIGINT"));
    c.db.execute(QStringLiteral("INSERT INTO lrKeys SELECT DISTINCT P, N, E FROM lrPart"));
    // A rebuilt month carries the balances of every key of its office.
    if (scope)
        c.db.execute(QStringLiteral("INSERT INTO lrKeys SELECT %1 FROM %2 WHERE EigCode = ? "
                                    "EXCEPT SELECT P, N, E FROM lrKeys")
                         .arg(side.sales ? QStringLiteral("TorCode, NouCode, EigCode") : QStringLiteral("SirCode, 0, EigCode"),
                              side.monthTable),
                     {scope->office});
}

void addIntoMonths(const PostingContext &c, const LedgerSide &side) {
    QStringList sets;
    for (const QString &a : Amounts) sets << QStringLiteral("%1 = COALESCE(%2.%1, 0) + d.%1").arg(a, side.monthTable);
    c.db.execute(QStringLiteral("UPDATE %1 SET %2 FROM lrPart d WHERE %3 AND %1.Getudo = d.G")
                     .arg(side.monthTable, sets.join(','), side.keyJoin(side.monthTable, "d")));
}

// Moves the keys of lrKeys that hold no month rows into lrNewKeys.
void takeNewKeys(const PostingContext &c, const LedgerSide &side) {
    Scratch::Create(c.db, QStringLiteral("lrNewKeys"), QStringLiteral("P BIGINT, N BIGINT, E BIGINT, PRIMARY KEY (P, N, E)"));
    c.db.execute(QStringLiteral("INSERT INTO lrNewKeys SELECT P, N, E FROM lrKeys k WHERE NOT EXISTS "
                                "(SELECT 1 FROM %1 t WHERE %2 AND t.Getudo BETWEEN 1 AND 13)")
                     .arg(side.monthTable, side.keyJoin(QStringLiteral("t"), QStringLiteral("k"))));
    c.db.execute(QStringLiteral("DELETE FROM lrKeys WHERE (P, N, E) IN (SELECT P, N, E FROM lrNewKeys)"));
}

}  // namespace

void PostPartnerLedger(const PostingContext &c, const LedgerSide &side, const LineStates &states,
                       const MonthScope *rebuilt) {
    c.say(side.sales ? QStringLiteral("売上伝票処理中") : QStringLiteral("仕入伝票処理中"));
    // Keyed by key and month code: each step adds its sums into the row
    // it meets, so the rows hold the month's amounts without a grouping
    // of them all at the end.
    Scratch::Create(c.db, PartnerRaw,
                    QStringLiteral("P BIGINT, N BIGINT, E BIGINT, G BIGINT, %1 NUMERIC DEFAULT 0, Invoiced BIGINT DEFAULT 0, "
                                   "PRIMARY KEY (P, N, E, G)")
                        .arg((Collected + InvoiceTaxMonthSums).join(QStringLiteral(" NUMERIC DEFAULT 0, "))),
                    Scratch::Storage::AlongKey);
    c.say(step(side, 1));
    // The run's products that earn points, looked up by every line: found
    // through the run's lines, so a day's run reads its own products only.
    // When the lines outnumber the products (a year's run), every product
    // earning points is taken instead: the masters are read once and no
    // list of every line's product code is built to find them.
    Scratch::Create(c.db, QStringLiteral("lrPoints"), QStringLiteral("Code TEXT PRIMARY KEY, Point NUMERIC"));
    const bool everyProduct =
        c.db.engineKind() == db::EngineKind::File &&
        c.db.scalar(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM %1").arg(side.lines)).toLongLong() >
            c.db.scalar(QStringLiteral("SELECT COUNT(*) FROM Hin")).toLongLong();
    c.db.execute(QStringLiteral("INSERT INTO lrPoints SELECT Code, Point FROM Hin WHERE %1PFlag = 2")
                     .arg(everyProduct ? QString() : QStringLiteral("Code IN (SELECT HinCode FROM %1) AND ").arg(side.lines)));
    {
        const db::SortMemoryScope sort(c.db, PostingSortKiB);
        collectLineAmounts(c, side, states);
    }
    c.say(step(side, 2));
    AddInvoiceTaxChanges(c, side, states);
    if (rebuilt) {
        c.say(step(side, 8));
        collectPayments(c, side, *rebuilt);
    }
    if (side.sales) addPlacesIntoTotals(c);
    amountsByKey(c, side, rebuilt);
    // A run's keys new to the ledger have their month rows written once,
    // with their amounts and balances; the others take theirs added.
    if (!rebuilt) takeNewKeys(c, side);
    c.say(step(side, 7));
    OpenPartnerKeys(c, side, KeySet::posted());
    c.say(step(side, side.sales ? 9 : 8));
    addIntoMonths(c, side);
    RollBalances(c, side, KeySet::posted(), rebuilt ? rebuilt->rollFrom : 0);
    if (!rebuilt) WriteNewKeyMonths(c, side);
    Scratch::Release(c.db, {PartnerRaw, QStringLiteral("lrPart"), QStringLiteral("lrKeys"), QStringLiteral("lrNewKeys")});
    // The sorts of a year's lines freed their memory in bulk: handed back,
    // so the steps after this one start from what the process really uses.
    FreedMemory::GiveBack();
}

}  // namespace zv::ledgers
