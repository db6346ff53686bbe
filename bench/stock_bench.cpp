// Stock on the shop's posted year (ShopYear.h: 1,000,000 sales lines over
// 100,000 stock-kept sizes with their volumes), here with 300,000 purchase
// lines, every size with its month rows, each measure beside the plain
// SQL over the same rows:
//   10,000 counts posted             the corrected counts from the counts, sales and purchases
//   the day list of all products     the month's rows and its lines grouped up to the day,
//                                    a set's sales as its components'
//   the year's liquor-tax volumes    the plain GROUP BY of the volumes per class

#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "GeneratedYear.h"
#include "ShopYear.h"
#include "stock/LiquorTax.h"
#include "stock/StockList.h"
#include "stock/Stocktaking.h"

#include <QDate>
#include <benchmark/benchmark.h>

using namespace zv;

namespace {

const QDate CountDate(2024, 9, 10);

// The shop's posted year with 30,000 purchase slips of ten lines: every
// size bought or sold has its stock head and month rows. Made once.
class Year : public bench::OpenShopYear {
public:
    static Year &get() {
        static Year year;
        return year;
    }

private:
    Year() {
        bench::ShopShape shape;
        shape.purchaseSlips = 30000;
        bench::fillShopYear(db(), 2024, shape);
        bench::postShopYear(session);
    }
};

void fillCounts(db::Database &db) {
    db.execute(QStringLiteral("DELETE FROM Ths"));
    db.execute(QStringLiteral("INSERT INTO Ths (SetHinCode, SetSizCode, Getudo, EigCode, Zaiko, Tanaorosi) "
                              "SELECT HinCode, SizCode, 9, 1, 0, 25 FROM Thi WHERE rowid % 10 = 0"));
}

void BM_PostTenThousandCounts(benchmark::State &state) {
    db::Database &db = Year::get().db();
    for (auto _ : state) {
        state.PauseTiming();
        fillCounts(db);
        state.ResumeTiming();
        const Session &year = Year::get().session;
        stock::Stocktaking::Post(year, 1, CountDate, 9, [](const QString &) {});
    }
    state.SetItemsProcessed(state.iterations() * db.scalar(QStringLiteral("SELECT COUNT(*) FROM Ths")).toLongLong());
}
BENCHMARK(BM_PostTenThousandCounts)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CorrectedCountsPlainSql(benchmark::State &state) {
    db::Database &db = Year::get().db();
    fillCounts(db);
    for (auto _ : state) {
        qint64 rows = 0;
        db.forEachRow(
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
    state.SetItemsProcessed(state.iterations() * db.scalar(QStringLiteral("SELECT COUNT(*) FROM Ths")).toLongLong());
}
BENCHMARK(BM_CorrectedCountsPlainSql)->Unit(benchmark::kMillisecond);

void BM_DayListOfAllProducts(benchmark::State &state) {
    const Session &session = Year::get().session;
    for (auto _ : state) {
        stock::StockList list(session);
        list.Build(6, 15, 0, {});
        Currency total;
        for (db::Recordset rows = list.Read(); !rows.eof(); rows.moveNext()) total += list.ValuesOf(rows).value;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_DayListOfAllProducts)->Unit(benchmark::kMillisecond);

void BM_DayListPlainSql(benchmark::State &state) {
    db::Database &db = Year::get().db();
    const QVariantList days{db::dateParam(QDate(2024, 6, 1)), db::dateParam(QDate(2024, 6, 15))};
    // The purchases, the sales of plain sizes, the sales of sets as their
    // components'.
    const QString lines = QStringLiteral("FROM %1 l%2 WHERE l.Hizuke>=? AND l.Hizuke<=? AND l.EigCode=1");
    const QString set = QStringLiteral("EXISTS (SELECT 1 FROM Mas s WHERE s.HinCode=l.HinCode AND s.SizCode=l.SizCode)");
    const QStringList moves{
        QStringLiteral("SELECT l.HinCode, l.SizCode, SUM(l.Suu) ") + lines.arg(QStringLiteral("Dsd"), QString()),
        QStringLiteral("SELECT l.HinCode, l.SizCode, SUM(l.Suu) ") + lines.arg(QStringLiteral("Dud"), QString()) +
            QStringLiteral(" AND NOT ") + set,
        QStringLiteral("SELECT m.SetHinCode, m.SetSizCode, SUM(l.Suu * m.Irisu) ") +
            lines.arg(QStringLiteral("Dud"),
                      QStringLiteral(" JOIN Mas m ON m.HinCode=l.HinCode AND m.SizCode=l.SizCode"))};
    for (auto _ : state) {
        qint64 rows = db.openRecordset(QStringLiteral("SELECT * FROM ThiD WHERE Getudo=6 AND EigCode=1")).recordCount();
        for (const QString &sql : moves)
            rows += db.openRecordset(sql + QStringLiteral(" GROUP BY 1, 2"), days).recordCount();
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_DayListPlainSql)->Unit(benchmark::kMillisecond);

void BM_LiquorTaxYear(benchmark::State &state) {
    const Session &session = Year::get().session;
    for (auto _ : state) benchmark::DoNotOptimize(stock::LiquorTax::Compute(session, QDate(2024, 4, 1), QDate(2025, 3, 31)));
}
BENCHMARK(BM_LiquorTaxYear)->Unit(benchmark::kMillisecond);

void BM_LiquorTaxPlainGroupBy(benchmark::State &state) {
    db::Database &db = Year::get().db();
    const QVariantList year{db::dateParam(QDate(2024, 4, 1)), db::dateParam(QDate(2025, 3, 31))};
    for (auto _ : state) {
        qint64 rows = 0;
        for (const char *table : {"Dud", "Dsd"})
            rows += db.openRecordset(QStringLiteral("SELECT Hin.BgrCode, SUM(Siz.Irisu * L.Suu * Siz.Youryo / 1000) "
                                                           "FROM %1 L INNER JOIN Siz ON L.HinCode=Siz.HinCode AND "
                                                           "L.SizCode=Siz.Code INNER JOIN Hin ON Hin.Code=Siz.HinCode "
                                                           "INNER JOIN Tni ON Siz.TniCode=Tni.Code WHERE L.Hizuke>=? "
                                                           "AND L.Hizuke<=? AND Hin.BgrCode BETWEEN 1 AND 15 "
                                                           "GROUP BY Hin.BgrCode").arg(QString::fromLatin1(table)),
                                            year).recordCount();
        rows += db.openRecordset(QStringLiteral("SELECT Hin.BgrCode, SUM(Siz.Irisu * D.ZSuu * Siz.Youryo / 1000) "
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
