// Standard purchase prices and the rank price table on the shop's posted
// year (ShopYear.h: 50,000 products of two sizes with rank prices, 20
// department groups, 500 makers), here with 200,000 purchase lines. Each
// run is timed against the plain SQL that sets the same prices or builds
// the same table.

#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "GeneratedYear.h"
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
        shape.purchaseSlips = 20000;
        bench::fillShopYear(db(), 2024, shape);
        bench::postShopYear(session);
    }
};

void BM_GroupRunAllGroups(benchmark::State &state) {
    db::Database &db = Books::get().db();
    for (auto _ : state) benchmark::DoNotOptimize(pricePurchasesOfGroup(db, YearStart, YearEnd, 1, 0));
}
BENCHMARK(BM_GroupRunAllGroups)->Unit(benchmark::kMillisecond);

// Reference: one GROUP BY over the year's lines and one UPDATE ... FROM.
void BM_GroupRunReference(benchmark::State &state) {
    db::Database &db = Books::get().db();
    for (auto _ : state) {
        db::Transaction tx(db);
        benchmark::DoNotOptimize(db.execute(
            QStringLiteral("UPDATE Siz SET STanka = g.T / g.Q FROM (SELECT HinCode, SizCode, SUM(Suu) AS Q, "
                           "SUM(UGaku) AS T FROM Dsd WHERE Hizuke >= ? AND Hizuke < ? AND EigCode = 1 "
                           "GROUP BY HinCode, SizCode) g WHERE Siz.HinCode = g.HinCode AND Siz.Code = g.SizCode "
                           "AND g.Q <> 0"),
            {YearStart.toString(Qt::ISODate), YearEnd.addDays(1).toString(Qt::ISODate)}));
        tx.commit();
    }
}
BENCHMARK(BM_GroupRunReference)->Unit(benchmark::kMillisecond);

void BM_ProductRunEveryProduct(benchmark::State &state) {
    db::Database &db = Books::get().db();
    for (auto _ : state) benchmark::DoNotOptimize(priceProductsFromLedger(db, {}, Month, 1));
}
BENCHMARK(BM_ProductRunEveryProduct)->Unit(benchmark::kMillisecond);

// Reference: one UPDATE ... FROM the ledger month.
void BM_ProductRunReference(benchmark::State &state) {
    db::Database &db = Books::get().db();
    for (auto _ : state) {
        db::Transaction tx(db);
        benchmark::DoNotOptimize(db.execute(
            QStringLiteral("UPDATE Siz SET STanka = d.STotal / d.SSuu FROM ThiD d WHERE d.HinCode = Siz.HinCode "
                           "AND d.SizCode = Siz.Code AND d.Getudo = ? AND d.EigCode = 1 AND d.SSuu <> 0"),
            {Month}));
        tx.commit();
    }
}
BENCHMARK(BM_ProductRunReference)->Unit(benchmark::kMillisecond);

void BM_RankTableOfMaker(benchmark::State &state) {
    db::Database &db = Books::get().db();
    for (auto _ : state) buildRankTable(db, 1, RankMaker);
    state.counters["sizes"] = db.scalar(QStringLiteral("SELECT COUNT(*) FROM temp.TempHin")).toDouble();
}
BENCHMARK(BM_RankTableOfMaker)->Unit(benchmark::kMillisecond);

// Reference: the plain INSERT ... SELECT and UPDATE into a table made once.
void BM_RankTableReference(benchmark::State &state) {
    db::Database &db = Books::get().db();
    db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS PlainHin (HinCode TEXT, SizCode TEXT, Kana TEXT, "
                              "hNamae TEXT, sNamae TEXT, Teika NUMERIC, Uri1 NUMERIC, Uri2 NUMERIC, Uri3 NUMERIC, "
                              "Uri4 NUMERIC, Uri5 NUMERIC, Tanka NUMERIC)"));
    for (auto _ : state) {
        db::Transaction tx(db);
        db.execute(QStringLiteral("DELETE FROM temp.PlainHin"));
        db.execute(QStringLiteral("INSERT INTO temp.PlainHin (HinCode, SizCode, Kana, hNamae, sNamae, Teika, Uri1, "
                                  "Uri2, Uri3, Uri4, Uri5) SELECT Siz.HinCode, Siz.Code, Siz.Kana, Hin.Namae, "
                                  "Siz.Namae, Siz.Teika, Siz.Uri1, Siz.Uri2, Siz.Uri3, Siz.Uri4, Siz.Uri5 FROM Siz "
                                  "INNER JOIN Hin ON Siz.HinCode = Hin.Code WHERE Hin.MakCode = ?"),
                   {qlonglong(RankMaker)});
        db.execute(QStringLiteral("UPDATE temp.PlainHin SET Tanka = Tka.Tanka FROM Tka WHERE Tka.TorCode = 1 "
                                  "AND Tka.HinCode = PlainHin.HinCode AND Tka.SizCode = PlainHin.SizCode"));
        tx.commit();
    }
}
BENCHMARK(BM_RankTableReference)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
