// Ledgers and balance lists on the shop's posted year (ShopYear.h:
// 1,000,000 sales lines of 10,000 customers, 2,000 of them with two
// delivery places, 120,000 receipts, 100,000 product sizes with their
// thirteen month rows). Each measure is timed in turn with its reference,
// the plain SQL reading the same rows, after both gave the same result,
// every column of every row:
//   one customer's month ledger        the plain SELECT of its lines and
//                                      receipts in the ledger's order
//   the receivable list of month 6 (count, totals, first screen)
//                                      the plain count and sums and the
//                                      plain SELECT of the first screen
//   the year of a department group     the plain GROUP BY of its months
//   the ledger window of every customer from June 1 to July 10 (about
//   120,000 lines) opened: lines counted, first page read and shown
//                                      the plain count and first page of
//                                      the same lines and receipts
//   the receivable list window of month 6 (about 12,000 accounts) opened:
//   count and totals read, model ready, first page shown
//                                      the plain count and sums and the
//                                      plain SELECT of the first page
// The windows' memory is that of their first opening, beside the
// reference's first call (PeakMemory.h). Without a reference: the repaint
// of fifteen rows of a ledger of every customer's month 6 already read
// (the first rows and the last), the labels' own cost.

#include "BenchCheck.h"
#include "foundation/LabelPage.h"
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
#include "OffscreenMain.h"
#include "Paired.h"
#include "PeakMemory.h"
#include "SameTables.h"
#include "ShopYear.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <functional>
#include <optional>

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

constexpr int Checked = 10;  // customers whose ledgers are checked before timing

long customerOf(int i) { return 1 + i % bench::ShopShape{}.customers; }

// Reference of a customer's month ledger: the month's receipts of the
// customer's own account and the month's lines of its slips, its own and
// those of the places billed through it, every column the ledger's lines
// offer (in the order of its work table), in the ledger's order (newest date first, on one date the slip
// lines before the receipts). The lines come by the customer's month
// index: the office, compared with a unary plus, does not lead the planner
// to the customer's days of the whole year.
const QString MonthLedgerQuery = QStringLiteral(
    "SELECT C.TorCode, C.Dno, C.Kubun AS Eda, C.Kubun, C.Hizuke, ' ', C.Nnaiyo, ' ', ' ', NULL, NULL, NULL, NULL, NULL, "
    "NULL, C.NGaku, NULL, NULL, C.EigCode, NULL, C.Getudo, C.NGaku, C.Nnaiyo, '*' AS UriFlag FROM Dny C "
    "WHERE C.Getudo=6 AND C.EigCode=1 AND C.TorCode=?1 AND C.NouCode=0 "
    "UNION ALL SELECT L.TorCode, L.Dno, L.Eda, L.Kubun, L.Hizuke, L.HinCode, L.HinNamae, L.SizCode, L.SizNamae, "
    "L.IriSuu, L.TniCode, L.Suu, L.STanka, L.SGaku, L.UTanka, L.UGaku, L.ZeiFlag, L.ZeiGaku, L.EigCode, L.ThiFlag, "
    "L.Getudo, NULL, NULL, NULL FROM Dud L INNER JOIN Dur H ON H.Dno=L.Dno AND H.EigCode=L.EigCode "
    "LEFT JOIN Nou N ON N.TorCode=H.TorCode AND N.Code=H.NouCode "
    "WHERE L.Getudo=6 AND +L.EigCode=1 AND L.TorCode=?1 AND L.Dno>0 AND COALESCE(N.SeiFlag,0)<>2 "
    "ORDER BY Hizuke DESC, UriFlag, Dno, Eda");

db::Recordset monthLedger(long customer) {
    lists::LedgerRange r;
    r.month = 6;
    r.torCode = customer;
    return lists::LedgerLines::Read(Year::get().session, r, true);
}

db::Recordset plainMonthLedger(long customer) {
    return Year::get().db().openRecordset(MonthLedgerQuery, {qlonglong(customer)});
}

// The month ledgers of customers 1, 2, ... in turn. Target: the program
// within 1.5x.
void BM_MonthLedgerFill(benchmark::State &state) {
    for (long customer = 1; customer <= Checked; ++customer) {
        QStringList differing = bench::differingRows(bench::recordsetTexts(monthLedger(customer)),
                                                     bench::recordsetTexts(plainMonthLedger(customer)));
        if (!differing.isEmpty()) differing.prepend(QStringLiteral("customer %1:").arg(customer));
        if (!bench::sameResults(state, differing)) return;
    }
    // A call takes well under a millisecond: 200 calls a sample.
    int program = 0, reference = 0;
    bench::runPairedInBatches(
        state, 1.5, 200, [&] { benchmark::DoNotOptimize(monthLedger(customerOf(program++)).recordCount()); },
        [&] { benchmark::DoNotOptimize(plainMonthLedger(customerOf(reference++)).recordCount()); });
}
BENCHMARK(BM_MonthLedgerFill)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The receivable accounts of month 6.
const QString ReceivableFrom = QStringLiteral(
    " FROM Tto H INNER JOIN TtoD D ON H.EigCode=D.EigCode AND H.NouCode=D.NouCode AND H.TorCode=D.TorCode "
    "WHERE D.Getudo=6 AND (D.Zenkaigaku<>0 OR D.Zeigaku<>0 OR D.KTotal<>0 OR D.NTotal<>0) "
    "AND (H.NouCode=0 OR H.SeiFlag=2) AND H.EigCode=1");

// A balance row as the check compares it: every field.
QString rowText(const lists::BalanceRow &r) {
    return QStringList{QString::number(r.code), QString::number(r.nouCode), QString::number(r.eigCode),
                       QString::number(r.seiFlag), r.name, r.nouName, r.zenkai.toString(), r.nyukin.toString(),
                       r.gaku.toString(), r.returns.toString(), r.zei.toString(), r.kTotal.toString()}
        .join(QLatin1Char('|'));
}

// Reference of the receivable list: the accounts' count and sums, and the
// rows from `first` on (`count` of them, every one when -1) read by field
// place, each as one text of every field.
QStringList receivables(int first, int count) {
    db::Database &db = Year::get().db();
    const db::Recordset sums = db.openRecordset(
        QStringLiteral("SELECT COUNT(*), SUM(D.Zenkaigaku), SUM(D.NTotal), SUM(D.Gaku), SUM(D.HGaku + D.NGaku + "
                       "D.KGaku), SUM(D.Zeigaku)") +
        ReceivableFrom);
    QStringList rows{QString::number(sums.valueAt(0).toLongLong())};
    for (int sum = 1; sum <= 5; ++sum) rows.first() += QLatin1Char('|') + Currency::fromVariant(sums.valueAt(sum)).toString();
    db.forEachRow(QStringLiteral("SELECT H.TorCode, H.NouCode, H.EigCode, H.SeiFlag, H.TorNamae, H.NouNamae, "
                                 "D.Zenkaigaku, D.NTotal, D.Gaku, D.HGaku + D.NGaku + D.KGaku, D.Zeigaku, D.KTotal") +
                      ReceivableFrom + QStringLiteral(" ORDER BY H.TorCode, H.NouCode, H.EigCode LIMIT ? OFFSET ?"),
                  {count, first}, [&rows](const db::Recordset &r) {
                      lists::BalanceRow row;
                      row.code = long(r.valueAt(0).toLongLong());
                      row.nouCode = long(r.valueAt(1).toLongLong());
                      row.eigCode = r.valueAt(2).toInt();
                      row.seiFlag = r.valueAt(3).toInt();
                      row.name = r.valueAt(4).toString().trimmed();
                      row.nouName = r.valueAt(5).toString().trimmed();
                      row.zenkai = Currency::fromVariant(r.valueAt(6));
                      row.nyukin = Currency::fromVariant(r.valueAt(7));
                      row.gaku = Currency::fromVariant(r.valueAt(8));
                      row.returns = Currency::fromVariant(r.valueAt(9));
                      row.zei = Currency::fromVariant(r.valueAt(10));
                      row.kTotal = Currency::fromVariant(r.valueAt(11));
                      rows << rowText(row);
                  });
    return rows;
}

// The list as the program reads it, in the same form: the count and the
// totals, then the rows (`rows` of them, every one when -1).
QStringList listed(const lists::BalanceList &list, int rows = -1) {
    const lists::BalanceList::Amounts &t = list.totals();
    QStringList texts{QStringList{QString::number(list.count()), t[0].toString(), t[1].toString(), t[3].toString(),
                                  t[4].toString(), t[5].toString()}
                          .join(QLatin1Char('|'))};
    for (const lists::BalanceRow &r : list.Rows(0, rows)) texts << rowText(r);
    return texts;
}

// The receivable list of month 6: its count and totals and its first
// screen. Target: the program within 1.5x.
void BM_ReceivableList(benchmark::State &state) {
    const Session &session = Year::get().session;
    const auto run = [&session] {
        lists::BalanceList list(session, QStringLiteral("Uza"), true);
        list.Run(6, 0);
        return list;
    };
    if (!bench::sameResults(state, bench::differingRows(listed(run()), receivables(0, -1)))) return;
    bench::runPaired(
        state, 1.5, [&] { benchmark::DoNotOptimize(listed(run(), lists::Zandaka_frm::Rows)); },
        [] { benchmark::DoNotOptimize(receivables(0, lists::Zandaka_frm::Rows)); });
}
BENCHMARK(BM_ReceivableList)->Unit(benchmark::kMillisecond)->UseRealTime();

// A month table as "month|figure|figure|..." for the calendar months 1 to 12.
using MonthTable = std::array<std::array<Currency, 13>, 12>;

QStringList monthTexts(const std::function<Currency(int month, int item)> &value) {
    QStringList rows;
    for (int month = 1; month <= 12; ++month) {
        QStringList row{QString::number(month)};
        for (int item = 0; item < 13; ++item) row << value(month, item).toString();
        rows << row.join(QLatin1Char('|'));
    }
    return rows;
}

// Reference of department group 7's year: the plain GROUP BY of its sizes'
// month rows of the office by calendar month, the thirteen figures read
// by field place into a table of the months.
MonthTable departmentGroupYear() {
    MonthTable table{};
    Year::get().db().forEachRow(
        QStringLiteral("SELECT D.Getudo, SUM(D.SSuu), SUM(D.SGaku), SUM(D.SHGaku), SUM(D.SNGaku), SUM(D.SKGaku), "
                       "SUM(D.USuu), SUM(D.UGaku), SUM(D.UHGaku), SUM(D.UNGaku), SUM(D.UKGaku), SUM(D.ZSuu), SUM(D.KSuu), "
                       "SUM(D.TSuu) FROM Thi H INNER JOIN ThiD D ON H.EigCode=D.EigCode AND H.SizCode=D.SizCode "
                       "AND H.HinCode=D.HinCode WHERE H.BgrCode=7 AND D.EigCode=1 AND D.Getudo BETWEEN 1 AND 12 "
                       "GROUP BY D.Getudo"),
        {}, [&table](const db::Recordset &r) {
            auto &month = table[size_t(r.valueAt(0).toInt() - 1)];
            for (int item = 0; item < 13; ++item) month[size_t(item)] = Currency::fromVariant(r.valueAt(item + 1));
        });
    return table;
}

// Department group 7's year in the product ledger's month view. Target:
// the program within 1.3x.
void BM_DepartmentGroupYear(benchmark::State &state) {
    lists::MonthFigures figures(Year::get().session, QStringLiteral("Thi"));
    lists::MonthFigures::Keys keys;
    keys[0] = QStringLiteral("7");
    figures.Sum(0, keys);
    const MonthTable reference = departmentGroupYear();
    if (!bench::sameResults(state, bench::differingRows(monthTexts([&](int m, int i) { return figures.value(m, i); }),
                                                        monthTexts([&](int m, int i) {
                                                            return reference[size_t(m - 1)][size_t(i)];
                                                        }))))
        return;
    bench::runPaired(
        state, 1.3,
        [&] {
            figures.Sum(0, keys);
            benchmark::DoNotOptimize(figures.value(6, 6));
        },
        [] { benchmark::DoNotOptimize(departmentGroupYear()); });
}
BENCHMARK(BM_DepartmentGroupYear)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window of every customer's month 6: about 92,000 lines.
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

// No reference: the repaint of the first fifteen rows, already read.
void BM_PaintFirstRows(benchmark::State &state) {
    if (bench::noReference(state, "no reference: the labels' repaint of fifteen rows already read; the window's opening is paired")) return;
    lists::ListDaichou_frm &w = longLedger();
    for (auto _ : state) w.findChild<LabelPage *>()->showFrom(0);
    state.counters["lines"] = w.LineCount();
}
BENCHMARK(BM_PaintFirstRows)->Unit(benchmark::kMicrosecond);

// No reference: the repaint of the last fifteen rows, already read.
void BM_PaintLastRows(benchmark::State &state) {
    if (bench::noReference(state, "no reference: the labels' repaint of fifteen rows already read; the window's opening is paired")) return;
    lists::ListDaichou_frm &w = longLedger();
    for (auto _ : state) w.findChild<LabelPage *>()->showFrom(w.Bar->maximum());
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

// The lines and receipts of those days, the columns the window's lines
// hold, in the order the window shows them; `tail` ends the statement.
QString fortyDaysQuery(const QString &tail) {
    return QStringLiteral(
               "SELECT Dno, Eda, Kubun, Hizuke, ' ' AS HinCode, Nnaiyo AS HinNamae, ' ' AS SizCode, ' ' AS SizNamae, "
               "NULL AS TniCode, NULL AS Suu, NULL AS UTanka, NGaku AS UGaku, '*' AS UriFlag FROM Dny "
               "WHERE Hizuke>=?1 AND Hizuke<=?2 AND EigCode=1 "
               "UNION ALL SELECT Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, Suu, UTanka, "
               "UGaku, NULL FROM Dud WHERE Hizuke>=?1 AND Hizuke<=?2 AND EigCode=1 AND Dno>0 "
               "ORDER BY Hizuke DESC, UriFlag, Dno, Eda") +
           tail;
}

QVariantList fortyDaysParams() {
    const Session &s = Year::get().session;
    const lists::DayRange days = lists::DaysOfRange(fortyDays(), s.gNendo, s.gFiscalStartMonth);
    return {db::dateParam(days.from), db::dateParam(days.to)};
}

// A line of the window as the check compares it: every field it holds,
// in the reference's column order.
QString lineText(const lists::LedgerLine &l) {
    const auto figure = [](const std::optional<Currency> &f) { return f ? f->toString() : QString(); };
    return QStringList{QString::number(l.dno), QString::number(l.eda), QString::number(l.kubun),
                       l.hizuke.toString(Qt::ISODate), l.hinCode, l.hinNamae, l.sizCode, l.sizNamae,
                       bench::valueText(l.tniCode), figure(l.suu), figure(l.uTanka), figure(l.uGaku),
                       l.receipt ? QStringLiteral("*") : QString()}
        .join(QLatin1Char('|'));
}

// Reference of the window's opening: the plain count of the lines and
// receipts and the plain SELECT of the first page.
QStringList fortyDaysFirstPage(const QVariantList &params) {
    db::Database &db = Year::get().db();
    QStringList page{db.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Dny WHERE Hizuke>=?1 AND Hizuke<=?2 AND "
                                              "EigCode=1) + (SELECT COUNT(*) FROM Dud WHERE Hizuke>=?1 AND Hizuke<=?2 "
                                              "AND EigCode=1 AND Dno>0)"),
                               params)
                         .toString()};
    page << bench::queryTexts(db, fortyDaysQuery(QStringLiteral(" LIMIT %1").arg(lists::ListDaichou_frm::Rows)), params);
    return page;
}

// The window's opening: lines counted, first page read and shown.
// Target: the window within 1.5x of the plain count and first page.
void BM_LedgerWindowOfFortyDays(benchmark::State &state) {
    static test::FakeDialogs quiet;
    db::Database &db = Year::get().db();
    lists::ListDaichou_frm window(ScreenOpening{Year::get().session, QString(), QString()});
    const auto open = [&window] {
        window.init(fortyDays());
        benchmark::DoNotOptimize(window.Cells[0][7]->text());
    };
    const QVariantList params = fortyDaysParams();
    const double programGrowth = bench::firstCallGrowthMb(db, open);
    const double referenceGrowth = bench::firstCallGrowthMb(db, [&params] { fortyDaysFirstPage(params); });
    // Every line of the window, as its rows read them (the first half from
    // the newest, the rest from the oldest), against the plain SELECT of
    // all of them.
    QStringList all;
    const lists::LedgerLinesModel &lines = window.lines();
    for (int row = 0; row < lines.rowCount(); ++row) all << lineText(*lines.line(row));
    if (!bench::sameResults(state, bench::differingRows(all, bench::queryTexts(db, fortyDaysQuery({}), params)))) return;
    if (window.Cells[0][7]->text().isEmpty()) {
        state.SkipWithError("the window shows no first page");
        return;
    }
    state.counters["rows"] = double(window.LineCount());
    state.counters["program_first_opening_mb"] = programGrowth;
    state.counters["reference_first_call_mb"] = referenceGrowth;
    bench::runPaired(state, 1.5, open, [&params] { benchmark::DoNotOptimize(fortyDaysFirstPage(params)); });
}
BENCHMARK(BM_LedgerWindowOfFortyDays)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The window's opening: count and totals read, model ready, first page
// shown. Target: the window within 1.5x of the plain queries.
void BM_ReceivableWindowOfMonth6(benchmark::State &state) {
    static test::FakeDialogs quiet;
    db::Database &db = Year::get().db();
    lists::Zandaka_frm window(ScreenOpening{Year::get().session, QStringLiteral("Uza"), QString()});
    window.ebox[0]->setText(QStringLiteral("6"));
    window.ebox[1]->setText(QStringLiteral("0"));
    const auto open = [&window] {
        window.Command_Click();
        benchmark::DoNotOptimize(window.Cells[0][0]->text());
    };
    const auto reference = [] { return receivables(0, lists::Zandaka_frm::Rows); };
    const double programGrowth = bench::firstCallGrowthMb(db, open);
    const double referenceGrowth = bench::firstCallGrowthMb(db, reference);
    if (!bench::sameResults(state, bench::differingRows(listed(window.list()), receivables(0, -1)))) return;
    if (window.Cells[0][0]->text().isEmpty()) {
        state.SkipWithError("the window shows no first page");
        return;
    }
    state.counters["rows"] = double(window.list().count());
    state.counters["program_first_opening_mb"] = programGrowth;
    state.counters["reference_first_call_mb"] = referenceGrowth;
    bench::runPaired(state, 1.5, open, [&reference] { benchmark::DoNotOptimize(reference()); });
}
BENCHMARK(BM_ReceivableWindowOfMonth6)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

ZORVEK_OFFSCREEN_BENCHMARK_MAIN()
