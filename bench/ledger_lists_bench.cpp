// Ledgers and balance lists on the shop's posted year (ShopYear.h:
// 1,000,000 sales lines of 10,000 customers, 2,000 of them with two
// delivery places, 120,000 receipts, 100,000 product sizes with their
// thirteen month rows). Each measure runs beside its reference, the plain
// SQL over the same rows:
//   one customer's month ledger        the plain SELECTs of its lines and receipts
//   the receivable list (totals and first screen)   the plain join with SUM
//   the year of a department group     the plain GROUP BY
//   the last 15 rows of every customer's month 6 painted   the first 15

#include "foundation/Session.h"
#include "ledgers/lists/BalanceList.h"
#include "ledgers/lists/LedgerLines.h"
#include "ledgers/lists/ListDaichou_frm.h"
#include "ledgers/lists/MonthFigures.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shell/DispatchRegistry.h"
#include "support/FakeDialogs.h"
#include "GeneratedYear.h"
#include "ShopYear.h"

#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>

using namespace zv;

namespace {

// The shop's posted year, made once for the whole run.
class Year {
public:
    static Year &get() {
        static Year year;
        return year;
    }
    db::Database &db() { return *session.MasterDB; }
    Session session;

private:
    Year() {
        session = files_.open();
        bench::useShopFiscalYear(session);
        bench::fillShopYear(db());
        bench::postShopYear(session);
    }

    bench::GeneratedYear files_;
};

constexpr int Customers = bench::ShopShape{}.customers;

long customerOf(int i) { return 1 + i % Customers; }

void BM_MonthLedgerFill(benchmark::State &state) {
    const Session &session = Year::get().session;
    lists::LedgerRange r;
    r.month = 6;
    int i = 0;
    for (auto _ : state) {
        r.torCode = customerOf(i++);
        benchmark::DoNotOptimize(lists::LedgerLines::Read(session, r, true).recordCount());
    }
}
BENCHMARK(BM_MonthLedgerFill)->Unit(benchmark::kMicrosecond);

void BM_MonthLedgerPlainSelect(benchmark::State &state) {
    db::Database &db = Year::get().db();
    int i = 0;
    for (auto _ : state) {
        const QVariantList p{qlonglong(customerOf(i++))};
        benchmark::DoNotOptimize(
            db.openRecordset(QStringLiteral("SELECT * FROM Dny WHERE TorCode=? AND NouCode=0 AND Getudo=6 AND EigCode=1"), p)
                .recordCount() +
            db.openRecordset(QStringLiteral("SELECT * FROM Dud WHERE TorCode=? AND Getudo=6 AND EigCode=1 "
                                            "ORDER BY Hizuke DESC,Dno,Eda"), p)
                .recordCount());
    }
}
BENCHMARK(BM_MonthLedgerPlainSelect)->Unit(benchmark::kMicrosecond);

void BM_ReceivableList(benchmark::State &state) {
    const Session &session = Year::get().session;
    for (auto _ : state) {
        lists::BalanceList list(session, QStringLiteral("Uza"), true);
        list.Run(6, 0);
        benchmark::DoNotOptimize(list.totals());
        benchmark::DoNotOptimize(list.Rows(0, 15));
    }
}
BENCHMARK(BM_ReceivableList)->Unit(benchmark::kMillisecond);

void BM_ReceivablePlainJoinSum(benchmark::State &state) {
    db::Database &db = Year::get().db();
    for (auto _ : state)
        benchmark::DoNotOptimize(db.openRecordset(QStringLiteral(
            "SELECT SUM(D.Zenkaigaku), SUM(D.NTotal), SUM(D.Gaku), SUM(D.HGaku + D.NGaku + D.KGaku), SUM(D.Zeigaku) "
            "FROM Tto H INNER JOIN TtoD D ON H.EigCode=D.EigCode AND H.NouCode=D.NouCode AND H.TorCode=D.TorCode "
            "WHERE D.Getudo=6 AND (D.Zenkaigaku<>0 OR D.Zeigaku<>0 OR D.KTotal<>0 OR D.NTotal<>0) "
            "AND (H.NouCode=0 OR H.SeiFlag=2) AND H.EigCode=1")));
}
BENCHMARK(BM_ReceivablePlainJoinSum)->Unit(benchmark::kMillisecond);

void BM_DepartmentGroupYear(benchmark::State &state) {
    lists::MonthFigures figures(Year::get().session, QStringLiteral("Thi"));
    lists::MonthFigures::Keys keys;
    keys[0] = QStringLiteral("7");
    for (auto _ : state) {
        figures.Sum(0, keys);
        benchmark::DoNotOptimize(figures.value(6, 6));
    }
}
BENCHMARK(BM_DepartmentGroupYear)->Unit(benchmark::kMillisecond);

void BM_DepartmentGroupPlainGroupBy(benchmark::State &state) {
    db::Database &db = Year::get().db();
    for (auto _ : state)
        benchmark::DoNotOptimize(db.openRecordset(QStringLiteral(
            "SELECT D.Getudo, SUM(D.SSuu), SUM(D.SGaku), SUM(D.SHGaku), SUM(D.SNGaku), SUM(D.SKGaku), SUM(D.USuu), "
            "SUM(D.UGaku), SUM(D.UHGaku), SUM(D.UNGaku), SUM(D.UKGaku), SUM(D.ZSuu), SUM(D.KSuu), SUM(D.TSuu) "
            "FROM Thi H INNER JOIN ThiD D ON H.EigCode=D.EigCode AND H.SizCode=D.SizCode AND H.HinCode=D.HinCode "
            "WHERE H.BgrCode=7 AND D.EigCode=1 GROUP BY D.Getudo")));
}
BENCHMARK(BM_DepartmentGroupPlainGroupBy)->Unit(benchmark::kMillisecond);

// The window of every customer's month 6: about 85,000 lines.
lists::ListDaichou_frm &longLedger() {
    static lists::ListDaichou_frm *window = [] {
        static test::FakeDialogs quiet;
        auto *w = new lists::ListDaichou_frm(ScreenOpening{Year::get().session, QString(), QString()});
        lists::LedgerRange r;
        r.month = 6;
        w->init(r);
        return w;
    }();
    return *window;
}

void BM_PaintFirstRows(benchmark::State &state) {
    lists::ListDaichou_frm &w = longLedger();
    for (auto _ : state) w.ShowRows(0);
    state.counters["lines"] = w.LineCount();
}
BENCHMARK(BM_PaintFirstRows)->Unit(benchmark::kMicrosecond);

void BM_PaintLastRows(benchmark::State &state) {
    lists::ListDaichou_frm &w = longLedger();
    for (auto _ : state) w.ShowRows(w.Bar->maximum());
}
BENCHMARK(BM_PaintLastRows)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
