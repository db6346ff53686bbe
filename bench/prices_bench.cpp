// Standard purchase prices and the rank price table on 100,000 products
// of two sizes each (20 department groups, 20 makers) with a year of
// 200,000 purchase lines and a month of the product ledger for every
// size. Each run is timed against the plain SQL that sets the same
// prices or builds the same table.

#include "foundation/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "prices/PriceTables.h"
#include "prices/StandardCost.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zv;
using namespace zv::prices;

namespace {

constexpr int Products = 100000;
constexpr int PurchaseLines = 200000;
constexpr int Month = 6;
constexpr long RankMaker = 7;  // 5,000 products: 10,000 sizes
const QDate YearStart(2024, 4, 1);
const QDate YearEnd(2025, 3, 31);

class Books {
public:
    static Books &get() {
        static Books b;
        return b;
    }
    db::Database &db() { return *MasterDB; }

private:
    Books() {
        const QString master = QDir(dir_.path()).filePath(QStringLiteral("MASTER.MDB"));
        const QString slip = QDir(dir_.path()).filePath(QStringLiteral("SLIP.MDB"));
        db::createDatabase(master, db::DbKind::Master, QStringLiteral(ZORVEK_SCHEMA_DIR));
        db::createDatabase(slip, db::DbKind::Slip, QStringLiteral(ZORVEK_SCHEMA_DIR));
        MasterDB = db::Database::open(master);
        MasterDB->attach(slip, QStringLiteral("slip"));
        generate(*MasterDB);
    }

    // Product n: group n % 20, maker n % 20; sizes 1 and 2 with rank
    // prices. Purchase line i: product i % 100,000, size i % 2 + 1, a day
    // of the year, 1 to 12 pieces at 80 to 1,079 yen. Ledger: month 6 of
    // every size. Customer 1 remembers a price for every other size.
    static void generate(db::Database &db) {
        db::Transaction tx(db);
        const auto seq = [](int n) {
            return QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < %1) ")
                .arg(n);
        };
        db.execute(seq(Products) + QStringLiteral("INSERT INTO Hin (Code, Namae, BgrCode, MakCode) "
                                                  "SELECT printf('%013d', n), '商品' || n, n % 20, n % 20 FROM seq"));
        for (int size = 1; size <= 2; ++size)
            db.execute(seq(Products) +
                           QStringLiteral("INSERT INTO Siz (HinCode, Code, Namae, Kana, Teika, STanka, Uri1, Uri2, Uri3, "
                                          "Uri4, Uri5) SELECT printf('%013d', n), printf('%013d', ?), 'サイズ', "
                                          "'ｻｲｽﾞ' || (n % 50), 1000, 500, 900, 850, 800, 750, 700 FROM seq"),
                       {size});
        db.execute(seq(PurchaseLines) +
                       QStringLiteral("INSERT INTO Dsd (Dno, Eda, EigCode, Hizuke, HinCode, HinNamae, SizCode, Suu, UGaku) "
                                      "SELECT n, 1, 1, date(?, '+' || (n % 365) || ' days'), "
                                      "printf('%013d', n % 100000 + 1), '商品', printf('%013d', n % 2 + 1), "
                                      "n % 12 + 1, (n % 12 + 1) * (80 + n % 1000) FROM seq"),
                   {YearStart.toString(Qt::ISODate)});
        db.execute(QStringLiteral("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, SSuu, STotal) "
                                  "SELECT HinCode, Code, 1, ?, 3, 1000 + length(HinCode) FROM Siz"),
                   {Month});
        db.execute(QStringLiteral("INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka, IFlag) "
                                  "SELECT 1, HinCode, Code, 820, 1 FROM Siz WHERE Code = printf('%013d', 1)"));
        tx.commit();
    }

    QTemporaryDir dir_;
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
