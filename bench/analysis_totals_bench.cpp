// Item totals, product totals and the department sheet over a year of
// 1,000,000 sales lines on 100,000 sizes (50,000 products of two sizes,
// 20 groups of 5 departments) with supplier rebates, each timed against
// the plain SQL aggregate over the same lines.

#include "analysis/DepartmentSheet.h"
#include "analysis/ItemTotals.h"
#include "analysis/ProductTotals.h"
#include "foundation/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zv;
using namespace zv::analysis;

namespace {

constexpr int Products = 50000;
constexpr int Lines = 1000000;
const QDate YearStart(2024, 4, 1);
const QDate YearEnd(2025, 3, 31);
const QDate SheetStart(2024, 9, 1);
const QDate SheetEnd(2024, 10, 21);  // 51 days

class Year {
public:
    static Year &get() {
        static Year y;
        return y;
    }
    db::Database &db() { return *MasterDB; }

private:
    Year() {
        const QString master = QDir(dir_.path()).filePath(QStringLiteral("MASTER.MDB"));
        const QString slip = QDir(dir_.path()).filePath(QStringLiteral("SLIP.MDB"));
        db::createDatabase(master, db::DbKind::Master, QStringLiteral(ZORVEK_SCHEMA_DIR));
        db::createDatabase(slip, db::DbKind::Slip, QStringLiteral(ZORVEK_SCHEMA_DIR));
        MasterDB = db::Database::open(master);
        MasterDB->attach(slip, QStringLiteral("slip"));
        gTaxRateAfter = Currency(10);
        gTaxChangeDate = QDate(2019, 9, 30);
        generate(*MasterDB);
    }

    // Product n: group n % 20, department n % 5; sizes 1 and 2. Line i:
    // product i % 50,000, size i % 2, a day of the year, 1 to 5 pieces;
    // every tenth line tax-included. Supplier rebates on every third size.
    static void generate(db::Database &db) {
        db::Transaction tx(db);
        const auto seq = [](int n) {
            return QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < %1) ")
                .arg(n);
        };
        db.execute(seq(20) + QStringLiteral("INSERT INTO Bgr (Code, Namae) SELECT n - 1, '部門G' || n FROM seq"));
        db.execute(seq(100) + QStringLiteral("INSERT INTO Bum (BgrCode, Code, Namae) SELECT (n - 1) / 5, (n - 1) % 5, "
                                             "'部門' || n FROM seq"));
        db.execute(seq(Products) + QStringLiteral("INSERT INTO Hin (Code, Namae, BgrCode, BumCode) "
                                                  "SELECT printf('%013d', n), '商品' || n, n % 20, n % 5 FROM seq"));
        for (int size = 1; size <= 2; ++size)
            db.execute(seq(Products) + QStringLiteral("INSERT INTO Siz (HinCode, Code, Namae) "
                                                      "SELECT printf('%013d', n), printf('%013d', ?), 'サイズ' FROM seq"),
                       {size});
        db.execute(QStringLiteral("INSERT INTO Ska (SirCode, HinCode, SizCode, Rivate) SELECT 1, HinCode, Code, 5 "
                                  "FROM Siz WHERE CAST(HinCode AS INTEGER) % 3 = 0"));
        db.execute(seq(Lines) +
                       QStringLiteral("INSERT INTO Dud (Dno, Eda, EigCode, Hizuke, HinCode, HinNamae, SizCode, Kubun, "
                                      "Suu, UGaku, SGaku, ZeiGaku, ZeiFlag, TorCode) "
                                      "SELECT n, 1, 1, date(?, '+' || (n % 365) || ' days'), "
                                      "printf('%013d', n % 50000 + 1), '商品', printf('%013d', n % 2 + 1), "
                                      "CASE WHEN n % 50 = 0 THEN 1 ELSE 0 END, n % 5 + 1, (n % 5 + 1) * 300, "
                                      "(n % 5 + 1) * 200, CASE WHEN n % 10 = 0 THEN 27 ELSE 0 END, "
                                      "CASE WHEN n % 10 = 0 THEN 2 ELSE 1 END, n % 1000 FROM seq"),
                   {YearStart.toString(Qt::ISODate)});
        tx.commit();
        db.execute(QStringLiteral("ANALYZE"));
    }

    QTemporaryDir dir_;
};

const ItemTotalsRequest TheYear{true, YearStart, YearEnd, 0, 1};

void BM_ItemTotalsOfTheYear(benchmark::State &state) {
    db::Database &db = Year::get().db();
    for (auto _ : state) benchmark::DoNotOptimize(buildItemTotals(db, TheYear).rows.size());
}
BENCHMARK(BM_ItemTotalsOfTheYear)->Unit(benchmark::kMillisecond);

// Reference: one GROUP BY product and size over the year's lines.
void BM_ItemTotalsReference(benchmark::State &state) {
    db::Database &db = Year::get().db();
    for (auto _ : state) {
        int rows = 0;
        db.forEachRow(QStringLiteral("SELECT HinCode, SizCode, SUM(Suu), SUM(UGaku), SUM(SGaku) FROM Dud "
                                     "WHERE Hizuke >= ? AND Hizuke < ? AND EigCode = 1 GROUP BY HinCode, SizCode"),
                      {YearStart.toString(Qt::ISODate), YearEnd.addDays(1).toString(Qt::ISODate)},
                      [&rows](const db::Recordset &) { ++rows; });
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ItemTotalsReference)->Unit(benchmark::kMillisecond);

void BM_ProductTotalsOfTheYear(benchmark::State &state) {
    db::Database &db = Year::get().db();
    for (auto _ : state) benchmark::DoNotOptimize(buildProductTotals(db, TheYear).rows.size());
}
BENCHMARK(BM_ProductTotalsOfTheYear)->Unit(benchmark::kMillisecond);

// Reference: one GROUP BY product over the year's lines.
void BM_ProductTotalsReference(benchmark::State &state) {
    db::Database &db = Year::get().db();
    for (auto _ : state) {
        int rows = 0;
        db.forEachRow(QStringLiteral("SELECT HinCode, SUM(Suu), SUM(UGaku), SUM(SGaku) FROM Dud "
                                     "WHERE Hizuke >= ? AND Hizuke < ? AND EigCode = 1 GROUP BY HinCode"),
                      {YearStart.toString(Qt::ISODate), YearEnd.addDays(1).toString(Qt::ISODate)},
                      [&rows](const db::Recordset &) { ++rows; });
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ProductTotalsReference)->Unit(benchmark::kMillisecond);

void BM_DepartmentSheetOf51Days(benchmark::State &state) {
    db::Database &db = Year::get().db();
    for (auto _ : state) benchmark::DoNotOptimize(buildDepartmentSheet(db, SheetStart, SheetEnd, 1).rows.size());
}
BENCHMARK(BM_DepartmentSheetOf51Days)->Unit(benchmark::kMillisecond);

// Reference: one GROUP BY department and day over those days' lines.
void BM_DepartmentSheetReference(benchmark::State &state) {
    db::Database &db = Year::get().db();
    for (auto _ : state) {
        int rows = 0;
        db.forEachRow(QStringLiteral("SELECT Hin.BgrCode, Hin.BumCode, d.Hizuke, SUM(d.UGaku) FROM Dud d "
                                     "INNER JOIN Hin ON Hin.Code = d.HinCode WHERE d.EigCode = 1 AND d.Hizuke >= ? "
                                     "AND d.Hizuke < ? GROUP BY Hin.BgrCode, Hin.BumCode, d.Hizuke"),
                      {SheetStart.toString(Qt::ISODate), SheetEnd.addDays(1).toString(Qt::ISODate)},
                      [&rows](const db::Recordset &) { ++rows; });
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_DepartmentSheetReference)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
