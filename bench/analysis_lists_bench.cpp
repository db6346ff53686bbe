// The period summary and the daily list over the shop's year (ShopYear.h:
// 1,000,000 sales lines of 10,000 customers, here with 300,000 purchase
// lines and 1,000,000 order lines), each timed against the plain SQL
// aggregate over the same lines; the outstanding order lines and the
// sales history of one customer against the plain indexed SELECT of those
// lines.

#include "analysis/DailyList.h"
#include "analysis/Histories.h"
#include "analysis/OutstandingOrders.h"
#include "analysis/PeriodSummary.h"
#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "GeneratedYear.h"
#include "ShopYear.h"

#include <QDate>
#include <benchmark/benchmark.h>

using namespace zv;
using namespace zv::analysis;

namespace {

const QDate YearStart(2024, 4, 1);
const QDate YearEnd(2025, 3, 31);

// The shop's year with 30,000 purchase slips and 100,000 orders of ten
// lines each, made once for the whole run.
class Year : public bench::OpenShopYear {
public:
    static Year &get() {
        static Year y;
        return y;
    }

private:
    Year() {
        bench::ShopShape shape;
        shape.purchaseSlips = 30000;
        shape.orderSlips = 100000;
        bench::fillShopYear(db(), 2024, shape);
    }
};

void BM_PeriodSummaryOfTheYear(benchmark::State &state) {
    db::Database &db = Year::get().db();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            fillPeriodSummary(db, {SummaryMode::Customers, YearStart, YearEnd, 1, SummaryOrder::ByCode}) +
            readPeriodSummary(db, SummaryOrder::ByCode).size());
}
BENCHMARK(BM_PeriodSummaryOfTheYear)->Unit(benchmark::kMillisecond);

// Reference: one GROUP BY customer and line kind over the year's lines.
void BM_PeriodSummaryReference(benchmark::State &state) {
    db::Database &db = Year::get().db();
    for (auto _ : state) {
        int rows = 0;
        db.forEachRow(QStringLiteral("SELECT TorCode, Kubun, SUM(UGaku), SUM(SGaku) FROM Dud "
                                     "WHERE Hizuke >= ? AND Hizuke < ? AND EigCode = 1 GROUP BY TorCode, Kubun"),
                      {YearStart.toString(Qt::ISODate), YearEnd.addDays(1).toString(Qt::ISODate)},
                      [&rows](const db::Recordset &) { ++rows; });
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_PeriodSummaryReference)->Unit(benchmark::kMillisecond);

void BM_DailyListOfTheYear(benchmark::State &state) {
    db::Database &db = Year::get().db();
    for (auto _ : state) benchmark::DoNotOptimize(buildDailyList(db, YearStart, YearEnd, 1).size());
}
BENCHMARK(BM_DailyListOfTheYear)->Unit(benchmark::kMillisecond);

// Reference: one GROUP BY day over the year's sales and purchase lines.
void BM_DailyListReference(benchmark::State &state) {
    db::Database &db = Year::get().db();
    for (auto _ : state) {
        int rows = 0;
        for (const char *table : {"Dud", "Dsd"})
            db.forEachRow(QStringLiteral("SELECT Hizuke, SUM(UGaku), SUM(ZeiGaku) FROM %1 "
                                         "WHERE EigCode = 1 AND Hizuke >= ? AND Hizuke < ? GROUP BY Hizuke")
                              .arg(QLatin1String(table)),
                          {YearStart.toString(Qt::ISODate), YearEnd.addDays(1).toString(Qt::ISODate)},
                          [&rows](const db::Recordset &) { ++rows; });
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_DailyListReference)->Unit(benchmark::kMillisecond);

void BM_OutstandingOrdersOfACustomer(benchmark::State &state) {
    db::Database &db = Year::get().db();
    for (auto _ : state) benchmark::DoNotOptimize(outstandingLines(db, true, 1234).size());
}
BENCHMARK(BM_OutstandingOrdersOfACustomer)->Unit(benchmark::kMicrosecond);

// Reference: the plain SELECT of the customer's order lines.
void BM_OutstandingOrdersReference(benchmark::State &state) {
    db::Database &db = Year::get().db();
    for (auto _ : state) {
        int rows = 0;
        db.forEachRow(QStringLiteral("SELECT * FROM Dcd WHERE TorCode = ?"), {1234},
                      [&rows](const db::Recordset &) { ++rows; });
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_OutstandingOrdersReference)->Unit(benchmark::kMicrosecond);

// One customer's sales history, about 100 lines, dearest first.
void BM_CustomerHistory(benchmark::State &state) {
    db::Database &db = Year::get().db();
    for (auto _ : state)
        benchmark::DoNotOptimize(partnerHistory(db, {true, 1234, 0, 1}, PartnerOrder::ByPrice).size());
}
BENCHMARK(BM_CustomerHistory)->Unit(benchmark::kMicrosecond);

// Reference: the plain SELECT of the customer's sales lines.
void BM_CustomerHistoryReference(benchmark::State &state) {
    db::Database &db = Year::get().db();
    for (auto _ : state) {
        int rows = 0;
        db.forEachRow(QStringLiteral("SELECT * FROM Dud WHERE TorCode = ?"), {1234},
                      [&rows](const db::Recordset &) { ++rows; });
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_CustomerHistoryReference)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
