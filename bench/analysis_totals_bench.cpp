// Item totals, product totals and the department sheet over the shop's
// posted year (ShopYear.h: 1,000,000 sales lines on 100,000 sizes of 20
// groups of 5 departments, supplier rebates on every third size), each
// timed in turn with the plain SQL aggregate of the same lines and the
// same joins; the item totals also over a second posted year made apart
// from it, a large shop's (LargeShopYear.h). The years are as the program
// keeps them: never analysed. The item totals window of the shop's year
// (about 100,000 rows: the totals built, its model ready and its first
// page shown) is timed with the same plain SQL, the memory of its first
// opening reported beside that of the reference's first call. The item totals' plain SQL is also read
// through SQLite's own interface, what the database layer's row reader
// costs shown beside it.

#include "analysis/DaylyItems_frm.h"
#include "analysis/DepartmentSheet.h"
#include "analysis/ItemTotals.h"
#include "analysis/ProductTotals.h"
#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Recordset.h"
#include "support/FakeDialogs.h"
#include "GeneratedYear.h"
#include "LargeShopYear.h"
#include "OffscreenMain.h"
#include "Paired.h"
#include "PeakMemory.h"
#include "ReferenceStatements.h"
#include "SameTables.h"
#include "ShopYear.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zv;
using namespace zv::analysis;

namespace {

const QDate YearStart(2024, 4, 1);
const QDate YearEnd(2025, 3, 31);
const QDate SheetStart(2024, 9, 1);
const QDate SheetEnd(2024, 10, 21);  // 51 days

// The shop's posted year, made once for the whole run.
class Year : public bench::OpenShopYear {
public:
    static Year &get() {
        static Year y;
        return y;
    }

private:
    Year() {
        bench::fillShopYear(db());
        bench::postShopYear(session);
    }
};

// The large shop's year (LargeShopYear.h), posted, made once when a case
// first asks for it.
class LargeYear : public bench::OpenShopYear {
public:
    static LargeYear &get() {
        static LargeYear y;
        return y;
    }

private:
    LargeYear() {
        bench::fillLargeShopYear(db());
        bench::postShopYear(session);
    }
};

const ItemTotalsRequest TheYear{true, YearStart, YearEnd, 0, 1};
// The same with the tax of the session's company.
ItemTotalsRequest theYearOf(const Session &session) {
    ItemTotalsRequest request = TheYear;
    request.rounding = {session.gHsuType, session.gHsu, session.company()};
    return request;
}
const QVariantList YearRange{YearStart.toString(Qt::ISODate), YearEnd.addDays(1).toString(Qt::ISODate), 1};

int rowsOf(db::Database &db, const QString &sql, const QVariantList &params) {
    int rows = 0;
    db.forEachRow(sql, params, [&rows](const db::Recordset &) { ++rows; });
    return rows;
}

// Reference: one pass over the year's lines, each with its slip and the
// slip's customer (the tax rule reads the settlement and the notice
// unit), grouped by product and size (the same sums: the tax-added
// amounts on account of customers taxed per invoice on each side of the
// change day, and the tax the lines owe as they store it: included tax,
// and tax added or typed on a cash slip or for a customer taxed neither
// per invoice nor exempt), joined to the size, product, stock head and
// rebate as the program does; its rows those of the sizes the masters
// hold.
const QString ItemTotalsQuery = QStringLiteral(
    "SELECT g.HinCode, g.SizCode, Hin.Namae, Siz.Namae, Hin.PNamae, g.Q, g.A, g.C, "
    "COALESCE((SELECT AVG(p.Rivate) FROM Ska p WHERE p.HinCode = g.HinCode AND p.SizCode = g.SizCode "
    "AND p.Rivate <> 0), 0), "
    "CASE WHEN Hin.ZaiFlag = 2 THEN 0 ELSE COALESCE(Thi.Zan, 0) END, g.Before, g.After, g.Stored, "
    "COALESCE(Hin.BgrCode, 0), COALESCE(Hin.BumCode, 0), COALESCE(Hin.DaiCode, 0), COALESCE(Hin.ChuCode, 0), "
    "COALESCE(Hin.ShoCode, 0) FROM (SELECT d.HinCode, d.SizCode, SUM(d.Suu) AS Q, SUM(d.UGaku) AS A, SUM(d.SGaku) AS C, "
    "SUM(CASE WHEN d.ZeiFlag = 1 AND COALESCE(h.Kubun, 0) <> 1 AND t.Zeituuchi = 1 AND d.Hizuke <= ? "
    "THEN d.UGaku ELSE 0 END) AS Before, "
    "SUM(CASE WHEN d.Hizuke <= ? THEN 0 WHEN d.ZeiFlag = 1 AND COALESCE(h.Kubun, 0) <> 1 AND t.Zeituuchi = 1 "
    "THEN d.UGaku ELSE 0 END) AS After, "
    "SUM(CASE WHEN d.ZeiFlag = 2 OR (d.ZeiFlag IN (1, 4) AND (h.Kubun = 1 OR COALESCE(t.Zeituuchi, 0) NOT IN (1, 4))) "
    "THEN d.ZeiGaku ELSE 0 END) AS Stored "
    "FROM Dud d NOT INDEXED LEFT JOIN Dur h ON h.Dno = d.Dno AND h.EigCode = d.EigCode "
    "LEFT JOIN Tor t ON t.Code = h.TorCode "
    "WHERE d.Hizuke >= ? AND d.Hizuke < ? AND d.EigCode = ? AND d.Dno > 0 "
    "GROUP BY d.HinCode, d.SizCode) g "
    "JOIN Siz ON Siz.HinCode = g.HinCode AND Siz.Code = g.SizCode "
    "LEFT JOIN Hin ON Hin.Code = g.HinCode "
    "LEFT JOIN Thi ON Thi.HinCode = g.HinCode AND Thi.SizCode = g.SizCode AND Thi.EigCode = 1 "
    "ORDER BY g.HinCode, g.SizCode");

// The item totals query's parameters over the year: the tax change day
// twice, then the range and the office.
QVariantList itemRange(const Session &session) {
    const QVariant changeDay = db::dateParam(session.gTaxChangeDate);
    return QVariantList{changeDay, changeDay} + YearRange;
}

// Every row of the result, read in one pass as the book reads them.
QStringList itemRowTexts(const ItemTotals &totals) {
    QStringList rows;
    totals.read(0, totals.rowCount, [&rows](const ItemRow &r) {
        rows << bench::rowText({r.hinCode, r.sizCode, r.hinNamae, r.sizNamae, r.hinPNamae, r.suu.toVariant(),
                                r.amount.toVariant(), r.counter.toVariant(), r.rebate.toVariant(), r.stock.toVariant(),
                                r.taxSums.taxedBefore.toVariant(), r.taxSums.taxedAfter.toVariant(),
                                r.taxSums.stored.toVariant(), qlonglong(r.bgr), qlonglong(r.bum),
                                qlonglong(r.dai), qlonglong(r.chu), qlonglong(r.sho)});
    });
    return rows;
}

// The item totals of `year` made and every row read once, as the print
// and the book read them (the same rows the plain query reads), timed with the
// plain query in steady rounds (Paired.h: runSteadyRounds; the order
// turned round by round, on until the last five ratios spread by 10 % at
// most), after both gave the same rows, every column (the program's read
// from its result in one pass). The same query read through SQLite's own
// interface (every value as the engine holds it, no QVariant) is timed in
// the same rounds and reported beside it (sqlite_wall_ratio). Each side's
// first call is measured for how far it raised the process's resident
// memory from a cold start (PeakMemory.h), the program holding its result
// while it reads its rows. Target: the program within 1.1x, its memory within
// 1.2x of the query's.
constexpr double TargetMemoryRatio = 1.2;
int itemRowsReadOnce(const Session &session) {
    const ItemTotals totals = buildItemTotals(session.MasterDB, theYearOf(session));
    int rows = 0;
    totals.read(0, totals.rowCount, [&rows](const ItemRow &) { ++rows; });
    return rows;
}
void itemTotalsOfTheYear(benchmark::State &state, const Session &session) {
    const db::DatabasePtr &year = session.MasterDB;
    db::Database &db = *year;
    const QVariantList range = itemRange(session);
    const ItemTotals totals = buildItemTotals(year, theYearOf(session));
    if (!bench::sameResults(state, bench::differingRows(itemRowTexts(totals),
                                                 bench::queryTexts(db, ItemTotalsQuery, range))))
        return;
    if (bench::rowsThroughSqlite(db, ItemTotalsQuery, range) != totals.rowCount) {
        state.SkipWithError("the query read through SQLite gives another number of rows");
        return;
    }
    state.counters["rows"] = double(totals.rowCount);
    const double programGrowth =
        bench::firstCallGrowthMb(db, [&session] { benchmark::DoNotOptimize(itemRowsReadOnce(session)); });
    const double referenceGrowth =
        bench::firstCallGrowthMb(db, [&db, &range] { benchmark::DoNotOptimize(rowsOf(db, ItemTotalsQuery, range)); });
    state.counters["program_first_call_mb"] = programGrowth;
    state.counters["reference_first_call_mb"] = referenceGrowth;
    state.counters["memory_ratio"] = referenceGrowth > 0 ? programGrowth / referenceGrowth : 0;
    state.counters["target_memory_ratio"] = TargetMemoryRatio;
    const auto none = [] {};
    const bench::Side second{none, [&db, &range] { benchmark::DoNotOptimize(bench::rowsThroughSqlite(db, ItemTotalsQuery, range)); }};
    bench::runSteadyRounds(
        state, 1.1, {none, [&session] { benchmark::DoNotOptimize(itemRowsReadOnce(session)); }},
        {none, [&db, &range] { benchmark::DoNotOptimize(rowsOf(db, ItemTotalsQuery, range)); }}, 1.1, 15, &second, "sqlite_",
        "sqlite_reference");
}

void BM_ItemTotalsOfTheYear(benchmark::State &state) { itemTotalsOfTheYear(state, Year::get().session); }
BENCHMARK(BM_ItemTotalsOfTheYear)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_ItemTotalsOfLargeShopYear(benchmark::State &state) { itemTotalsOfTheYear(state, LargeYear::get().session); }
BENCHMARK(BM_ItemTotalsOfLargeShopYear)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Target: the window within 1.5x of the plain query reading its rows.
void BM_ItemTotalsWindowOfTheYear(benchmark::State &state) {
    db::Database &db = Year::get().db();
    const QVariantList range = itemRange(Year::get().session);
    test::FakeDialogs quiet;  // an alert stops the run instead of waiting for a key
    DaylyItems_frm window(ScreenOpening{Year::get().session, QStringLiteral("Uri"), QString()});
    const QStringList typed{QString::number(YearStart.year()), QString::number(YearStart.month()),
                            QString::number(YearStart.day()), QString::number(YearEnd.year()),
                            QString::number(YearEnd.month()), QString::number(YearEnd.day())};
    QLineEdit *boxes[] = {window.sNen, window.sTuki, window.sHi, window.eNen, window.eTuki, window.eHi};
    for (int i = 0; i < 6; ++i) boxes[i]->setText(typed[i]);
    window.eTorCode->setText(QStringLiteral("0"));
    const auto open = [&window] {
        window.Refresh();
        benchmark::DoNotOptimize(window.cell(0, 0)->text());
    };
    const auto reference = [&db, &range] { benchmark::DoNotOptimize(rowsOf(db, ItemTotalsQuery, range)); };
    const double programGrowth = bench::firstCallGrowthMb(db, open);
    const double referenceGrowth = bench::firstCallGrowthMb(db, reference);
    if (!quiet.alerts.isEmpty()) {
        state.SkipWithError(("the window refused: " + quiet.alerts.join(QLatin1Char(' '))).toStdString().c_str());
        return;
    }
    if (!bench::sameResults(state, bench::differingRows(itemRowTexts(window.result().totals()),
                                                        bench::queryTexts(db, ItemTotalsQuery, range))))
        return;
    if (window.cell(0, 0)->text().isEmpty()) {
        state.SkipWithError("the window shows no first page");
        return;
    }
    state.counters["rows"] = double(window.result().rowCount());
    state.counters["program_first_opening_mb"] = programGrowth;
    state.counters["reference_first_call_mb"] = referenceGrowth;
    bench::runPaired(state, 1.5, open, reference);
}
BENCHMARK(BM_ItemTotalsWindowOfTheYear)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Reference: one pass over the year's lines grouped by product (the same
// sums and first name), joined to the product; a class code the product
// names none of shows as 0, as the program shows it. Target: the program
// within 1.3x.
const QString ProductTotalsQuery = QStringLiteral(
    "SELECT g.*, COALESCE(Hin.BgrCode, 0), COALESCE(Hin.BumCode, 0), COALESCE(Hin.DaiCode, 0), "
    "COALESCE(Hin.ChuCode, 0), COALESCE(Hin.ShoCode, 0) FROM "
    "(SELECT HinCode, substr(MIN(Hizuke || CAST(Dno + 10000000000 AS TEXT) || "
    "CAST(Eda + 100000 AS TEXT) || COALESCE(HinNamae, '')), 28), AVG(STanka), "
    "SUM(CASE WHEN Kubun = 0 THEN Suu ELSE 0 END), SUM(CASE WHEN Kubun = 0 THEN UGaku ELSE 0 END), "
    "SUM(CASE WHEN Kubun = 0 THEN SGaku ELSE 0 END), SUM(CASE WHEN Kubun = 1 THEN Suu ELSE 0 END), "
    "SUM(CASE WHEN Kubun = 1 THEN UGaku ELSE 0 END), SUM(UGaku) - SUM(SGaku) "
    "FROM Dud NOT INDEXED WHERE Hizuke >= ? AND Hizuke < ? AND EigCode = ? AND Dno > 0 GROUP BY HinCode) g "
    "LEFT JOIN Hin ON Hin.Code = g.HinCode ORDER BY g.HinCode");

// The program's product rows in the reference's column order.
QStringList productRowTexts(const ProductTotals &totals) {
    QStringList rows;
    for (const ProductRow &r : totals.rows)
        rows << bench::rowText({r.hinCode, r.hinNamae, r.assumedPrice.toVariant(), r.suu.toVariant(), r.amount.toVariant(),
                         r.assumedAmount.toVariant(), r.returnSuu.toVariant(), r.returnAmount.toVariant(),
                         r.grossProfit.toVariant(), qlonglong(r.bgr), qlonglong(r.bum), qlonglong(r.dai),
                         qlonglong(r.chu), qlonglong(r.sho)});
    return rows;
}

void BM_ProductTotalsOfTheYear(benchmark::State &state) {
    db::Database &db = Year::get().db();
    if (!bench::sameResults(state, bench::differingRows(productRowTexts(buildProductTotals(db, TheYear)),
                                                        bench::queryTexts(db, ProductTotalsQuery, YearRange))))
        return;
    bench::runPaired(
        state, 1.3, [&db] { benchmark::DoNotOptimize(buildProductTotals(db, TheYear).rows.size()); },
        [&db] { benchmark::DoNotOptimize(rowsOf(db, ProductTotalsQuery, YearRange)); });
}
BENCHMARK(BM_ProductTotalsOfTheYear)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Reference: the 51 days' lines through the day index, grouped by
// department and day, with the group's and the department's names (a
// product of a group the masters lack counts in none). Target: the
// program within 1.3x.
const QString DepartmentSheetQuery = QStringLiteral(
    "SELECT Bgr.Namae, Bum.Namae, d.Hizuke, SUM(d.UGaku) FROM Dud d "
    "INNER JOIN Hin ON Hin.Code = d.HinCode INNER JOIN Bgr ON Bgr.Code = Hin.BgrCode "
    "LEFT JOIN Bum ON Bum.BgrCode = Hin.BgrCode AND Bum.Code = Hin.BumCode "
    "WHERE d.EigCode = 1 AND d.Hizuke >= ? AND d.Hizuke < ? AND d.Dno > 0 GROUP BY Hin.BgrCode, Hin.BumCode, d.Hizuke");
const QVariantList SheetRange{SheetStart.toString(Qt::ISODate), SheetEnd.addDays(1).toString(Qt::ISODate)};

// The sheet's figures as texts "group|department|day|amount", one a
// department and day with an amount, sorted.
QStringList sheetTexts(const DepartmentSheet &sheet) {
    QStringList texts;
    for (const DepartmentRow &row : sheet.rows)
        for (int d = 0; d < row.days.size(); ++d)
            if (!row.days[d].isZero())
                texts << bench::rowText({row.group, row.department, sheet.from.addDays(d).toString(Qt::ISODate),
                                  row.days[d].toVariant()});
    texts.sort();
    return texts;
}

QStringList referenceSheetTexts(db::Database &db) {
    QStringList texts;
    db.forEachRow(DepartmentSheetQuery, SheetRange, [&texts](const db::Recordset &r) {
        const Currency amount = Currency::fromVariant(r.valueAt(3));
        if (!amount.isZero())
            texts << bench::rowText({r.valueAt(0).isNull() ? QVariant(QString()) : r.valueAt(0),
                              r.valueAt(1).isNull() ? QVariant(QString()) : r.valueAt(1),
                              QDate::fromString(r.valueAt(2).toString().left(10), Qt::ISODate).toString(Qt::ISODate),
                              amount.toVariant()});
    });
    texts.sort();
    return texts;
}

void BM_DepartmentSheetOf51Days(benchmark::State &state) {
    db::Database &db = Year::get().db();
    if (!bench::sameResults(state, bench::differingRows(sheetTexts(buildDepartmentSheet(db, SheetStart, SheetEnd, 1)),
                                                        referenceSheetTexts(db))))
        return;
    bench::runPaired(
        state, 1.3, [&db] { benchmark::DoNotOptimize(buildDepartmentSheet(db, SheetStart, SheetEnd, 1).rows.size()); },
        [&db] { benchmark::DoNotOptimize(rowsOf(db, DepartmentSheetQuery, SheetRange)); });
}
BENCHMARK(BM_DepartmentSheetOf51Days)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();


}  // namespace

ZORVEK_OFFSCREEN_BENCHMARK_MAIN()
