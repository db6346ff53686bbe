// The period summary and the daily list over a year of 1,000,000 sales
// and 300,000 purchase lines of 10,000 customers, each timed against the
// plain SQL aggregate over the same lines; the outstanding order lines and
// the sales history of one customer against the plain indexed SELECT of
// those lines.

#include "analysis/DailyList.h"
#include "analysis/Histories.h"
#include "analysis/OutstandingOrders.h"
#include "analysis/PeriodSummary.h"
#include "foundation/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zv;
using namespace zv::analysis;

namespace {

constexpr int Customers = 10000;
constexpr int SalesLines = 1000000;
constexpr int PurchaseLines = 300000;
constexpr int OrderLines = 1000000;
const QDate YearStart(2024, 4, 1);
const QDate YearEnd(2025, 3, 31);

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
        generate(*MasterDB);
    }

    // Line n: customer (or supplier) n % 10,000, a day of the year, every
    // 20th a return, every 50th a discount; 100 order lines a customer.
    static void generate(db::Database &db) {
        db::Transaction tx(db);
        const auto seq = [](int n) {
            return QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < %1) ")
                .arg(n);
        };
        db.execute(seq(Customers) + QStringLiteral("INSERT INTO Tor (Code, Namae) SELECT n, '得意先' || n FROM seq"));
        db.execute(seq(100) + QStringLiteral("INSERT INTO Sir (Code, Namae) SELECT n, '仕入先' || n FROM seq"));
        const QString lines = QStringLiteral(
            "INSERT INTO %1 (Dno, Eda, EigCode, Hizuke, Kubun, UGaku, SGaku, ZeiGaku, %2) "
            "SELECT n, 1, 1, date(?, '+' || (n % 365) || ' days'), "
            "CASE WHEN n % 20 = 0 THEN 1 WHEN n % 50 = 0 THEN 2 ELSE 0 END, (n % 5 + 1) * 300, (n % 5 + 1) * 200, "
            "(n % 5 + 1) * 30, n % %3 FROM seq");
        db.execute(seq(SalesLines) + lines.arg(QStringLiteral("Dud"), QStringLiteral("TorCode")).arg(Customers),
                   {YearStart.toString(Qt::ISODate)});
        db.execute(seq(PurchaseLines) + lines.arg(QStringLiteral("Dsd"), QStringLiteral("SirCode")).arg(100),
                   {YearStart.toString(Qt::ISODate)});
        db.execute(seq(OrderLines) +
                       QStringLiteral("INSERT INTO Dcd (Dno, Eda, EigCode, Hizuke, HinNamae, Suu, ThiFlag, UTanka, TorCode) "
                                      "SELECT n, 1, 1, date(?, '+' || (n % 365) || ' days'), '清酒', 10, n % 11, 100, "
                                      "n % %1 FROM seq")
                           .arg(Customers),
                   {YearStart.toString(Qt::ISODate)});
        tx.commit();
    }

    QTemporaryDir dir_;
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
