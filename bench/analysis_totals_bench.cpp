// Item totals, product totals and the department sheet over a year of
// 1,000,000 sales lines on 100,000 sizes (50,000 products of two sizes,
// 20 groups of 5 departments) with supplier rebates, each timed in turn
// with the plain SQL aggregate of the same lines and the same joins. The
// year is as the program keeps it: never analysed.

#include "analysis/DepartmentSheet.h"
#include "analysis/ItemTotals.h"
#include "analysis/ProductTotals.h"
#include "foundation/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Recordset.h"
#include "Paired.h"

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
    }

    QTemporaryDir dir_;
};

const ItemTotalsRequest TheYear{true, YearStart, YearEnd, 0, 1};
const QVariantList YearRange{YearStart.toString(Qt::ISODate), YearEnd.addDays(1).toString(Qt::ISODate), 1};

int rowsOf(const QString &sql, const QVariantList &params) {
    int rows = 0;
    MasterDB->forEachRow(sql, params, [&rows](const db::Recordset &) { ++rows; });
    return rows;
}

// Reference: one pass over the year's lines grouped by product and size
// (the same sums), joined to the size, product, stock head and rebate as
// the program does. Target: the program within 1.3x.
void BM_ItemTotalsOfTheYear(benchmark::State &state) {
    db::Database &db = Year::get().db();
    bench::runPaired(
        state, 1.3, [&db] { benchmark::DoNotOptimize(buildItemTotals(db, TheYear).rows.size()); },
        [] {
            benchmark::DoNotOptimize(rowsOf(
                QStringLiteral("SELECT g.*, Siz.Namae, Hin.Namae, Hin.PNamae, Hin.ZaiFlag, Hin.BgrCode, Hin.BumCode, "
                               "Hin.DaiCode, Hin.ChuCode, Hin.ShoCode, Thi.Zan, (SELECT AVG(p.Rivate) FROM Ska p "
                               "WHERE p.HinCode = g.HinCode AND p.SizCode = g.SizCode AND p.Rivate <> 0) "
                               "FROM (SELECT HinCode, SizCode, SUM(Suu), SUM(UGaku), SUM(SGaku), "
                               "SUM(CASE WHEN ZeiFlag = 1 THEN UGaku ELSE 0 END), "
                               "SUM(CASE WHEN ZeiFlag IN (2, 4) THEN ZeiGaku ELSE 0 END) "
                               "FROM Dud NOT INDEXED WHERE Hizuke >= ? AND Hizuke < ? AND EigCode = ? "
                               "GROUP BY HinCode, SizCode) g "
                               "LEFT JOIN Siz ON Siz.HinCode = g.HinCode AND Siz.Code = g.SizCode "
                               "LEFT JOIN Hin ON Hin.Code = g.HinCode "
                               "LEFT JOIN Thi ON Thi.HinCode = g.HinCode AND Thi.SizCode = g.SizCode AND Thi.EigCode = 1 "
                               "ORDER BY g.HinCode, g.SizCode"),
                YearRange));
        });
}
BENCHMARK(BM_ItemTotalsOfTheYear)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Reference: one pass over the year's lines grouped by product (the same
// sums and first name), joined to the product. Target: the program within
// 1.3x.
void BM_ProductTotalsOfTheYear(benchmark::State &state) {
    db::Database &db = Year::get().db();
    bench::runPaired(
        state, 1.3, [&db] { benchmark::DoNotOptimize(buildProductTotals(db, TheYear).rows.size()); },
        [] {
            benchmark::DoNotOptimize(rowsOf(
                QStringLiteral("SELECT g.*, Hin.BgrCode, Hin.BumCode, Hin.DaiCode, Hin.ChuCode, Hin.ShoCode FROM "
                               "(SELECT HinCode, substr(MIN(Hizuke || CAST(Dno + 10000000000 AS TEXT) || "
                               "CAST(Eda + 100000 AS TEXT) || COALESCE(HinNamae, '')), 28), AVG(STanka), "
                               "SUM(CASE WHEN Kubun = 0 THEN Suu ELSE 0 END), SUM(CASE WHEN Kubun = 0 THEN UGaku ELSE 0 END), "
                               "SUM(CASE WHEN Kubun = 0 THEN SGaku ELSE 0 END), SUM(CASE WHEN Kubun = 1 THEN Suu ELSE 0 END), "
                               "SUM(CASE WHEN Kubun = 1 THEN UGaku ELSE 0 END), SUM(UGaku) - SUM(SGaku) "
                               "FROM Dud NOT INDEXED WHERE Hizuke >= ? AND Hizuke < ? AND EigCode = ? GROUP BY HinCode) g "
                               "LEFT JOIN Hin ON Hin.Code = g.HinCode ORDER BY g.HinCode"),
                YearRange));
        });
}
BENCHMARK(BM_ProductTotalsOfTheYear)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Reference: the 51 days' lines through the day index, grouped by
// department and day. Target: the program within 1.3x.
void BM_DepartmentSheetOf51Days(benchmark::State &state) {
    db::Database &db = Year::get().db();
    bench::runPaired(
        state, 1.3, [&db] { benchmark::DoNotOptimize(buildDepartmentSheet(db, SheetStart, SheetEnd, 1).rows.size()); },
        [] {
            benchmark::DoNotOptimize(rowsOf(
                QStringLiteral("SELECT Hin.BgrCode, Hin.BumCode, d.Hizuke, SUM(d.UGaku) FROM Dud d "
                               "INNER JOIN Hin ON Hin.Code = d.HinCode WHERE d.EigCode = 1 AND d.Hizuke >= ? "
                               "AND d.Hizuke < ? GROUP BY Hin.BgrCode, Hin.BumCode, d.Hizuke"),
                {SheetStart.toString(Qt::ISODate), SheetEnd.addDays(1).toString(Qt::ISODate)}));
        });
}
BENCHMARK(BM_DepartmentSheetOf51Days)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();


}  // namespace

BENCHMARK_MAIN();
