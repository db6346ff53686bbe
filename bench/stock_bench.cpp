// Stock on a year of 1,000,000 sales and 300,000 purchase lines over
// 100,000 stock-kept sizes with twelve month rows each, each measure
// beside the plain SQL over the same rows:
//   10,000 counts posted             the corrected counts from the counts, sales and purchases
//   the day list of all products     the month's rows and its lines grouped up to the day
//   the year's liquor-tax volumes    the plain GROUP BY of the volumes per class

#include "foundation/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "stock/LiquorTax.h"
#include "stock/StockList.h"
#include "stock/Stocktaking.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zv;

namespace {

constexpr int Sizes = 100000;
constexpr int SalesLines = 1000000;
constexpr int PurchaseLines = 300000;
constexpr int Counts = 10000;
const QDate CountDate(2024, 9, 10);

class Year {
public:
    static Year &get() {
        static Year year;
        return year;
    }

private:
    Year() {
        const QString master = QDir(dir_.path()).filePath(QStringLiteral("MASTER.MDB"));
        const QString slip = QDir(dir_.path()).filePath(QStringLiteral("SLIP.MDB"));
        db::createDatabase(master, db::DbKind::Master, QStringLiteral(ZORVEK_SCHEMA_DIR));
        db::createDatabase(slip, db::DbKind::Slip, QStringLiteral(ZORVEK_SCHEMA_DIR));
        MasterDB = db::Database::open(master);
        MasterDB->attach(slip, QStringLiteral("slip"));
        resetSettingsToDefaults();
        gNendo = 2024;
        gFiscalStartMonth = 4;
        gFiscalEndMonth = 3;
        gEigCode = 1;
        gFiscalStartDate = QStringLiteral("2024/04/01");
        gFiscalEndDate = QStringLiteral("2025/03/31");
        db::Database &db = *MasterDB;
        db::Transaction tx(db);
        const auto seq = [](int count) {
            return QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < %1) ")
                .arg(count);
        };
        db.execute(seq(Sizes) + QStringLiteral("INSERT INTO Hin (Code, Namae, ZaiFlag, BgrCode) SELECT printf('%013d', n), "
                                               "'商品' || n, 0, n % 16 FROM seq"));
        db.execute(QStringLiteral("INSERT INTO Tni (Code, Namae) VALUES (1, 'ml')"));
        db.execute(seq(Sizes) + QStringLiteral("INSERT INTO Siz (HinCode, Code, Namae, STanka, Irisu, Youryo, TniCode) "
                                               "SELECT printf('%013d', n), '0000000000001', '720ml', 100, 12, 720, 1 FROM seq"));
        db.execute(seq(Sizes) + QStringLiteral("INSERT INTO Thi (HinCode, SizCode, EigCode, Zan) "
                                               "SELECT printf('%013d', n), '0000000000001', 1, 10 FROM seq"));
        db.execute(QStringLiteral("WITH RECURSIVE mon(m) AS (SELECT 1 UNION ALL SELECT m + 1 FROM mon WHERE m < 12) "
                                  "INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, SSuu, USuu, ZSuu, TSuu) "
                                  "SELECT HinCode, SizCode, 1, m, 3, 3, 10, 10 FROM Thi, mon"));
        // Pasted together, not by arg(): the printf formats hold '%' too.
        const auto lines = [](const char *table) {
            return QStringLiteral("INSERT INTO ") + QString::fromLatin1(table) +
                   QStringLiteral(" (Dno, Eda, Kubun, Hizuke, HinCode, SizCode, Suu, EigCode, Getudo) "
                                  "SELECT n, 1, 0, printf('%04d-%02d-%02d', CASE WHEN n % 12 + 1 < 4 THEN 2025 ELSE 2024 "
                                  "END, n % 12 + 1, n % 28 + 1), printf('%013d', n % ") +
                   QString::number(Sizes) + QStringLiteral(" + 1), '0000000000001', 1 + n % 3, 1, n % 12 + 1 FROM seq");
        };
        db.execute(seq(SalesLines) + lines("Dud"));
        db.execute(seq(PurchaseLines) + lines("Dsd"));
        tx.commit();
    }
    QTemporaryDir dir_;
};

void fillCounts() {
    MasterDB->execute(QStringLiteral("DELETE FROM Ths"));
    MasterDB->execute(QStringLiteral("INSERT INTO Ths (SetHinCode, SetSizCode, Getudo, EigCode, Zaiko, Tanaorosi) "
                                     "SELECT HinCode, SizCode, 9, 1, 0, 25 FROM Thi WHERE rowid % 10 = 0"));
}

void BM_PostTenThousandCounts(benchmark::State &state) {
    Year::get();
    for (auto _ : state) {
        state.PauseTiming();
        fillCounts();
        state.ResumeTiming();
        stock::Stocktaking::Post(CountDate, 9, [](const QString &) {});
    }
    state.SetItemsProcessed(state.iterations() * Counts);
}
BENCHMARK(BM_PostTenThousandCounts)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CorrectedCountsPlainSql(benchmark::State &state) {
    Year::get();
    fillCounts();
    for (auto _ : state) {
        qint64 rows = 0;
        MasterDB->forEachRow(
            QStringLiteral("SELECT T.SetHinCode, T.Tanaorosi + COALESCE(P.s, 0) - COALESCE(U.s, 0) AS Corrected "
                           "FROM Ths T "
                           "LEFT JOIN (SELECT HinCode, SizCode, SUM(Suu) AS s FROM Dsd WHERE Hizuke>? AND EigCode=1 "
                           "GROUP BY HinCode, SizCode) P ON P.HinCode=T.SetHinCode AND P.SizCode=T.SetSizCode "
                           "LEFT JOIN (SELECT HinCode, SizCode, SUM(Suu) AS s FROM Dud WHERE Hizuke>? AND EigCode=1 "
                           "GROUP BY HinCode, SizCode) U ON U.HinCode=T.SetHinCode AND U.SizCode=T.SetSizCode "
                           "WHERE T.EigCode=1"),
            {db::dateParam(CountDate), db::dateParam(CountDate)}, [&rows](const db::Recordset &) { ++rows; });
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * Counts);
}
BENCHMARK(BM_CorrectedCountsPlainSql)->Unit(benchmark::kMillisecond);

void BM_DayListOfAllProducts(benchmark::State &state) {
    Year::get();
    for (auto _ : state) {
        stock::StockList list;
        list.Build(6, 15, 0, {});
        Currency total;
        for (db::Recordset rows = list.Read(); !rows.eof(); rows.moveNext()) total += list.ValuesOf(rows).value;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_DayListOfAllProducts)->Unit(benchmark::kMillisecond);

void BM_DayListPlainSql(benchmark::State &state) {
    Year::get();
    const QVariantList days{db::dateParam(QDate(2024, 6, 1)), db::dateParam(QDate(2024, 6, 15))};
    for (auto _ : state) {
        qint64 rows = MasterDB->openRecordset(QStringLiteral("SELECT * FROM ThiD WHERE Getudo=6 AND EigCode=1")).recordCount();
        for (const char *table : {"Dsd", "Dud"})
            rows += MasterDB->openRecordset(QStringLiteral("SELECT HinCode, SizCode, SUM(Suu) FROM %1 WHERE Hizuke>=? "
                                                           "AND Hizuke<=? AND EigCode=1 GROUP BY HinCode, SizCode")
                                                .arg(QString::fromLatin1(table)),
                                            days)
                        .recordCount();
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_DayListPlainSql)->Unit(benchmark::kMillisecond);

void BM_LiquorTaxYear(benchmark::State &state) {
    Year::get();
    for (auto _ : state) benchmark::DoNotOptimize(stock::LiquorTax::Compute(QDate(2024, 4, 1), QDate(2025, 3, 31)));
}
BENCHMARK(BM_LiquorTaxYear)->Unit(benchmark::kMillisecond);

void BM_LiquorTaxPlainGroupBy(benchmark::State &state) {
    Year::get();
    const QVariantList year{db::dateParam(QDate(2024, 4, 1)), db::dateParam(QDate(2025, 3, 31))};
    for (auto _ : state) {
        qint64 rows = 0;
        for (const char *table : {"Dud", "Dsd"})
            rows += MasterDB->openRecordset(QStringLiteral("SELECT Hin.BgrCode, SUM(Siz.Irisu * L.Suu * Siz.Youryo / 1000) "
                                                           "FROM %1 L INNER JOIN Siz ON L.HinCode=Siz.HinCode AND "
                                                           "L.SizCode=Siz.Code INNER JOIN Hin ON Hin.Code=Siz.HinCode "
                                                           "INNER JOIN Tni ON Siz.TniCode=Tni.Code WHERE L.Hizuke>=? "
                                                           "AND L.Hizuke<=? AND Hin.BgrCode BETWEEN 1 AND 15 "
                                                           "GROUP BY Hin.BgrCode").arg(QString::fromLatin1(table)),
                                            year).recordCount();
        rows += MasterDB->openRecordset(QStringLiteral("SELECT Hin.BgrCode, SUM(Siz.Irisu * D.ZSuu * Siz.Youryo / 1000) "
                                                       "FROM ThiD D INNER JOIN Siz ON D.HinCode=Siz.HinCode AND "
                                                       "D.SizCode=Siz.Code INNER JOIN Hin ON Hin.Code=Siz.HinCode "
                                                       "WHERE D.Getudo=13 AND Hin.BgrCode BETWEEN 1 AND 15 GROUP BY Hin.BgrCode"))
                    .recordCount();
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_LiquorTaxPlainGroupBy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
