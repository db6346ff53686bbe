// Standard purchase prices and the rank price table on the shop's posted
// year (ShopYear.h: 50,000 products of two sizes with rank prices, 20
// department groups, 500 makers), here with 200,000 purchase lines. Each
// run is timed in turn with the plain SQL that sets the same prices or
// builds the same table, after both left the same rows (the sizes'
// prices, the table's rows):
//   prices of every group from the year's purchases
//                          one GROUP BY over the year's purchase lines and
//                          one UPDATE ... FROM of the sizes' prices
//   prices of every product from ledger month 6
//                          one UPDATE ... FROM the month's rows of the
//                          sizes that are no set, one UPDATE of the sets
//                          from their components' prices
//   the rank table of one maker and customer
//                          one CREATE TABLE ... AS SELECT of the maker's
//                          sizes with the customer's prices
// A price is the average a currency field keeps (to six places, then half
// to even at the fourth); one of 0 or below is not written. Targets: each
// within 1.5x.

#include "BenchCheck.h"
#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "GeneratedYear.h"
#include "Paired.h"
#include "SameTables.h"
#include "ShopYear.h"
#include "prices/PriceTables.h"
#include "prices/StandardCost.h"

#include <QDate>
#include <benchmark/benchmark.h>

using namespace zv;
using namespace zv::prices;

namespace {

constexpr int Month = 6;
constexpr long RankMaker = 7;  // 100 products: 200 sizes
const QDate YearStart(2024, 4, 1);
const QDate YearEnd(2025, 3, 31);

// The shop's posted year with 20,000 purchase slips of ten lines: month
// 6 of the product ledger holds the month's purchases of every size
// bought, and the customers' prices are learned. Made once for the run.
class Books : public bench::OpenShopYear {
public:
    static Books &get() {
        static Books b;
        return b;
    }

private:
    Books() {
        bench::ShopShape shape;
        shape.purchaseSlips = bench::sized(20000, 50);
        bench::fillShopYear(db(), 2024, shape);
        bench::postShopYear(session);
    }
};

// The average t / q in ten-thousandths as a currency field keeps it (to
// six places, then half to even at the fourth) where it is positive,
// else Null.
QString positiveAverage(const QString &t, const QString &q) {
    const QString r6 = QStringLiteral("CAST(round(%1 * 1000000.0 / %2) AS INTEGER)").arg(t, q);
    return QStringLiteral("CASE WHEN %2 <> 0 AND %1 * %2 > 0 THEN (%3 + CASE WHEN %3 % 200 = 50 THEN 49 ELSE 50 END) / 100 END")
        .arg(t, q, r6);
}

// The program and the reference run once each on a copy of the year, and
// the sizes they leave must be the same; then timed in turn.
template <typename Program, typename Reference>
void pairedPricing(benchmark::State &state, Program &&program, Reference &&reference) {
    Session &session = Books::get().session;
    if (!bench::sameResults(state, bench::differingRunsOnCopies(session.MasterDB, program, reference,
                                                                {QStringLiteral("Siz")}, {QStringLiteral("Dud")})))
        return;
    bench::runPaired(state, 1.5, program, reference);
}

// Reference: one GROUP BY over the year's purchase lines and one
// UPDATE ... FROM of the sizes' prices, in one transaction.
void plainGroupRun(db::Database &db) {
    db::Transaction tx(db);
    db.execute(QStringLiteral("UPDATE Siz SET STanka = p.P / 10000.0 FROM (SELECT HinCode, SizCode, %1 AS P FROM "
                              "(SELECT HinCode, SizCode, SUM(Suu) AS Q, SUM(UGaku) AS T FROM Dsd WHERE Hizuke >= ? "
                              "AND Hizuke < ? AND EigCode = 1 AND Dno > 0 GROUP BY HinCode, SizCode)) p "
                              "WHERE p.P > 0 AND Siz.HinCode = p.HinCode AND Siz.Code = p.SizCode")
                   .arg(positiveAverage(QStringLiteral("T"), QStringLiteral("Q"))),
               {db::dateParam(YearStart), db::dateParam(YearEnd.addDays(1))});
    tx.commit();
}

void BM_GroupRunAllGroups(benchmark::State &state) {
    pairedPricing(
        state, [] { benchmark::DoNotOptimize(pricePurchasesOfGroup(Books::get().db(), YearStart, YearEnd, 1, 0)); },
        [] { plainGroupRun(Books::get().db()); });
}
BENCHMARK(BM_GroupRunAllGroups)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reference: the sizes that are no set priced from the ledger month's
// rows by one UPDATE ... FROM, then each set with a positive sum of its
// components' prices times their pieces (a money figure, to four places)
// by one UPDATE, in one transaction.
void plainProductRun(db::Database &db) {
    db::Transaction tx(db);
    db.execute(QStringLiteral("UPDATE Siz SET STanka = p.P / 10000.0 FROM (SELECT HinCode, SizCode, %1 AS P FROM ThiD "
                              "WHERE Getudo = ? AND EigCode = 1) p WHERE p.P > 0 AND Siz.HinCode = p.HinCode "
                              "AND Siz.Code = p.SizCode AND NOT EXISTS (SELECT 1 FROM Mas m WHERE m.HinCode = Siz.HinCode "
                              "AND m.SizCode = Siz.Code)")
                   .arg(positiveAverage(QStringLiteral("STotal"), QStringLiteral("SSuu"))),
               {Month});
    db.execute(QStringLiteral("UPDATE Siz SET STanka = p.Price FROM (SELECT m.HinCode, m.SizCode, "
                              "round(SUM(m.Irisu * COALESCE(s.STanka, 0)), 4) AS Price FROM Mas m LEFT JOIN Siz s "
                              "ON s.HinCode = m.SetHinCode AND s.Code = m.SetSizCode GROUP BY m.HinCode, m.SizCode) p "
                              "WHERE p.Price > 0 AND Siz.HinCode = p.HinCode AND Siz.Code = p.SizCode"));
    tx.commit();
}

void BM_ProductRunEveryProduct(benchmark::State &state) {
    pairedPricing(
        state, [] { benchmark::DoNotOptimize(priceProductsFromLedger(Books::get().db(), {}, Month, 1)); },
        [] { plainProductRun(Books::get().db()); });
}
BENCHMARK(BM_ProductRunEveryProduct)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reference: the maker's sizes with their product's name and the
// customer's prices made into a table by one statement.
void plainRankTable(db::Database &db) {
    db::Transaction tx(db);
    db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.PlainHin"));
    db.execute(QStringLiteral("CREATE TEMP TABLE PlainHin AS SELECT Siz.HinCode, Siz.Code AS SizCode, Siz.Kana, "
                              "Hin.Namae AS hNamae, Siz.Namae AS sNamae, Siz.Teika, Siz.Uri1, Siz.Uri2, Siz.Uri3, "
                              "Siz.Uri4, Siz.Uri5, Tka.Tanka FROM Siz INNER JOIN Hin ON Siz.HinCode = Hin.Code "
                              "LEFT JOIN Tka ON Tka.TorCode = 1 AND Tka.HinCode = Siz.HinCode AND Tka.SizCode = Siz.Code "
                              "WHERE Hin.MakCode = ?"),
               {qlonglong(RankMaker)});
    tx.commit();
}

// The rows of a rank table, every column.
QStringList rankRows(db::Database &db, const QString &table) {
    return bench::queryTexts(db, QStringLiteral("SELECT HinCode, SizCode, Kana, hNamae, sNamae, Teika, Uri1, Uri2, Uri3, "
                                                "Uri4, Uri5, Tanka FROM %1 ORDER BY HinCode, SizCode")
                                     .arg(table));
}

void BM_RankTableOfMaker(benchmark::State &state) {
    db::Database &db = Books::get().db();
    buildRankTable(db, 1, RankMaker);
    plainRankTable(db);
    if (!bench::sameResults(state, bench::differingRows(rankRows(db, QStringLiteral("temp.TempHin")),
                                                        rankRows(db, QStringLiteral("temp.PlainHin")))))
        return;
    bench::runPaired(state, 1.5, [&db] { buildRankTable(db, 1, RankMaker); }, [&db] { plainRankTable(db); });
    state.counters["sizes"] = db.scalar(QStringLiteral("SELECT COUNT(*) FROM temp.TempHin")).toDouble();
}
BENCHMARK(BM_RankTableOfMaker)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

ZORVEK_BENCHMARK_MAIN()
