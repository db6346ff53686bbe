// Ledgers and balance lists on the shop's posted year (ShopYear.h:
// 1,000,000 sales lines of 10,000 customers, 2,000 of them with two
// delivery places, 120,000 receipts, 100,000 product sizes with their
// thirteen month rows). Each measure runs beside its reference, the plain
// SQL over the same rows:
//   one customer's month ledger        the plain SELECTs of its lines and receipts
//   the receivable list (totals and first screen)   the plain join with SUM
//   the year of a department group     the plain GROUP BY
//   the last 15 rows of every customer's month 6 painted   the first 15
//   the ledger window of every customer from June 1 to July 10 (about
//   100,000 lines) opened: lines read, model ready, first page shown
//                                      the plain SELECT of the same lines
//                                      and receipts in the window's order,
//                                      timed in turn, memory growth beside
//   the receivable list window of month 6 (about 12,000 accounts) opened:
//   count and totals read, model ready, first page shown
//                                      the plain join with SUM and the
//                                      plain SELECT of the first page

#include "foundation/Session.h"
#include "ledgers/lists/BalanceList.h"
#include "ledgers/lists/LedgerLines.h"
#include "ledgers/lists/LedgerLinesModel.h"
#include "ledgers/lists/ListDaichou_frm.h"
#include "ledgers/lists/MonthFigures.h"
#include "ledgers/lists/Zandaka_frm.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shell/DispatchRegistry.h"
#include "support/FakeDialogs.h"
#include "GeneratedYear.h"
#include "Paired.h"
#include "PeakMemory.h"
#include "SameTables.h"
#include "ShopYear.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <benchmark/benchmark.h>

using namespace zv;

namespace {

// The shop's posted year, made once for the whole run.
class Year : public bench::OpenShopYear {
public:
    static Year &get() {
        static Year year;
        return year;
    }

private:
    Year() {
        bench::fillShopYear(db());
        bench::postShopYear(session);
    }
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

// Every customer's lines and receipts of June 1 to July 10, newest first.
lists::LedgerRange fortyDays() {
    lists::LedgerRange r;
    r.byDates = true;
    r.sTuki = 6;
    r.sHi = 1;
    r.eTuki = 7;
    r.eHi = 10;
    return r;
}

// The plain SELECT of the lines and receipts of those days, every column
// the window's lines hold, in the order the window shows them.
const QString FortyDaysQuery = QStringLiteral(
    "SELECT Dno, Eda, Kubun, Hizuke, ' ' AS HinCode, Nnaiyo AS HinNamae, ' ' AS SizCode, ' ' AS SizNamae, "
    "NULL AS IriSuu, NULL AS TniCode, NULL AS Suu, NULL AS STanka, NULL AS SGaku, NULL AS UTanka, NGaku AS UGaku, "
    "TorCode, NULL AS ZeiGaku, NULL AS ZeiFlag, EigCode, Getudo, NULL AS ThiFlag, NGaku AS Ngaku, Nnaiyo, "
    "'*' AS UriFlag FROM Dny WHERE Hizuke>=? AND Hizuke<=? AND EigCode=1 "
    "UNION ALL SELECT Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, IriSuu, TniCode, Suu, STanka, "
    "SGaku, UTanka, UGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag, NULL, NULL, NULL "
    "FROM Dud WHERE Hizuke>=? AND Hizuke<=? AND EigCode=1 "
    "ORDER BY Hizuke DESC, UriFlag, Dno, Eda");

QVariantList fortyDaysParams() {
    const Session &s = Year::get().session;
    const lists::DayRange days = lists::DaysOfRange(fortyDays(), s.gNendo, s.gFiscalStartMonth);
    const QVariant from = db::dateParam(days.from), to = db::dateParam(days.to);
    return {from, to, from, to};
}

// A line as "slip|line|date|product|quantity|amount|mark".
QString lineText(const db::Recordset &r) {
    return QStringList{QString::number(r.integer(QStringLiteral("Dno"))), QString::number(r.integer(QStringLiteral("Eda"))),
                       r.date(QStringLiteral("Hizuke")).toString(Qt::ISODate), r.text(QStringLiteral("HinCode")),
                       r.currency(QStringLiteral("Suu")).toString(), r.currency(QStringLiteral("UGaku")).toString(),
                       r.text(QStringLiteral("UriFlag"))}
        .join(QLatin1Char('|'));
}

// Reads every column of every line.
int readFortyDays(const QVariantList &params) {
    int rows = 0;
    Year::get().db().forEachRow(FortyDaysQuery, params, [&rows](const db::Recordset &r) {
        for (int c = 0; c < r.fieldNames().size(); ++c) benchmark::DoNotOptimize(r.valueAt(c));
        ++rows;
    });
    return rows;
}

// Target: the window within 1.5x of the plain query.
void BM_LedgerWindowOfFortyDays(benchmark::State &state) {
    static test::FakeDialogs quiet;
    lists::ListDaichou_frm window(ScreenOpening{Year::get().session, QString(), QString()});
    const auto open = [&window] {
        window.init(fortyDays());
        benchmark::DoNotOptimize(window.Cells[0][7]->text());
    };
    open();
    const QVariantList params = fortyDaysParams();
    QStringList shown, reference;
    db::Recordset lines = window.lines().lines();
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) shown << lineText(lines);
    Year::get().db().forEachRow(FortyDaysQuery, params, [&reference](const db::Recordset &r) { reference << lineText(r); });
    if (!bench::sameResults(state, bench::differingRows(shown, reference))) return;
    if (window.Cells[0][7]->text().isEmpty()) {
        state.SkipWithError("the window shows no first page");
        return;
    }
    state.counters["rows"] = double(window.LineCount());
    state.counters["program_peak_growth_mb"] = bench::peakGrowthMb(open);
    state.counters["reference_peak_growth_mb"] = bench::peakGrowthMb([&params] { readFortyDays(params); });
    bench::runPaired(state, 1.5, open, [&params] { benchmark::DoNotOptimize(readFortyDays(params)); });
}
BENCHMARK(BM_LedgerWindowOfFortyDays)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The receivable accounts of month 6: the count and sums, and the rows
// from `first` on (`count` of them, every one when -1) as
// "customer|place|office|amount".
const QString ReceivableFrom = QStringLiteral(
    " FROM Tto H INNER JOIN TtoD D ON H.EigCode=D.EigCode AND H.NouCode=D.NouCode AND H.TorCode=D.TorCode "
    "WHERE D.Getudo=6 AND (D.Zenkaigaku<>0 OR D.Zeigaku<>0 OR D.KTotal<>0 OR D.NTotal<>0) "
    "AND (H.NouCode=0 OR H.SeiFlag=2) AND H.EigCode=1");

QStringList receivables(int first, int count) {
    db::Database &db = Year::get().db();
    const db::Recordset sums = db.openRecordset(
        QStringLiteral("SELECT COUNT(*) AS n, SUM(D.Zenkaigaku) AS z, SUM(D.NTotal) AS r, SUM(D.Gaku) AS g, "
                       "SUM(D.HGaku + D.NGaku + D.KGaku) AS h, SUM(D.Zeigaku) AS t") +
        ReceivableFrom);
    QStringList rows{QString::number(sums.integer(QStringLiteral("n")))};
    for (const char *sum : {"z", "r", "g", "h", "t"}) rows.first() += QLatin1Char('|') + sums.currency(QLatin1String(sum)).toString();
    db.forEachRow(QStringLiteral("SELECT H.TorCode, H.NouCode, H.EigCode, D.Gaku") + ReceivableFrom +
                      QStringLiteral(" ORDER BY H.TorCode, H.NouCode, H.EigCode LIMIT ? OFFSET ?"),
                  {count, first}, [&rows](const db::Recordset &r) {
                      rows << QStringLiteral("%1|%2|%3|%4").arg(r.integer(QStringLiteral("TorCode"))).arg(r.integer(QStringLiteral("NouCode")))
                                  .arg(r.integer(QStringLiteral("EigCode"))).arg(r.currency(QStringLiteral("Gaku")).toString());
                  });
    return rows;
}

// The window's list as it reads it, in the same form.
QStringList listed(const lists::BalanceList &list) {
    const lists::BalanceList::Amounts &t = list.totals();
    QStringList rows{QStringList{QString::number(list.count()), t[0].toString(), t[1].toString(), t[3].toString(),
                                 t[4].toString(), t[5].toString()}
                         .join(QLatin1Char('|'))};
    for (const lists::BalanceRow &r : list.Rows())
        rows << QStringLiteral("%1|%2|%3|%4").arg(r.code).arg(r.nouCode).arg(r.eigCode).arg(r.gaku.toString());
    return rows;
}

// Target: the window within 1.5x of the plain queries.
void BM_ReceivableWindowOfMonth6(benchmark::State &state) {
    static test::FakeDialogs quiet;
    lists::Zandaka_frm window(ScreenOpening{Year::get().session, QStringLiteral("Uza"), QString()});
    window.ebox[0]->setText(QStringLiteral("6"));
    window.ebox[1]->setText(QStringLiteral("0"));
    const auto open = [&window] {
        window.Command_Click();
        benchmark::DoNotOptimize(window.Cells[0][0]->text());
    };
    open();
    if (!bench::sameResults(state, bench::differingRows(listed(window.list()), receivables(0, -1)))) return;
    if (window.Cells[0][0]->text().isEmpty()) {
        state.SkipWithError("the window shows no first page");
        return;
    }
    state.counters["rows"] = double(window.list().count());
    state.counters["program_peak_growth_mb"] = bench::peakGrowthMb(open);
    state.counters["reference_peak_growth_mb"] = bench::peakGrowthMb([] { receivables(0, lists::Zandaka_frm::Rows); });
    bench::runPaired(state, 1.5, open, [] { benchmark::DoNotOptimize(receivables(0, lists::Zandaka_frm::Rows)); });
}
BENCHMARK(BM_ReceivableWindowOfMonth6)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
