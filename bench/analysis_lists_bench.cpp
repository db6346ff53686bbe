// The period summary and the daily list over the shop's year (ShopYear.h:
// 1,000,000 sales lines of 10,000 customers, here with 300,000 purchase
// lines and 1,000,000 order lines), the outstanding order lines and the
// sales history of one customer, each timed in turn with the plain SQL
// giving the same rows read by field place into the same rows, after both
// gave the same rows, every field:
//   the period summary of the year   one GROUP BY customer over the year's
//                                    lines with the customer's name
//   the daily list of the year       one GROUP BY day over the sales lines
//                                    and one over the purchase lines
// (the year's lines are every line of the year's file: one pass over the
// table reads them, where the day index would find each line's row
// apart),
//   a customer's outstanding orders  the plain SELECT of its open lines
//   a customer's sales history       the plain SELECT of its lines
// Targets: the summary and the daily list within 1.3x, the two lists of
// one customer within 1.5x.

#include "BenchCheck.h"
#include "analysis/DailyList.h"
#include "analysis/Histories.h"
#include "analysis/OutstandingOrders.h"
#include "analysis/PeriodSummary.h"
#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "CustomerHistoryReference.h"
#include "GeneratedYear.h"
#include "Paired.h"
#include "SameTables.h"
#include "ShopYear.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <optional>
#include <utility>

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
        shape.purchaseSlips = bench::sized(30000, 50);
        shape.orderSlips = bench::sized(100000, 50);
        bench::fillShopYear(db(), 2024, shape);
    }
};

const QVariantList YearRange{db::dateParam(YearStart), db::dateParam(YearEnd.addDays(1)), 1};
constexpr long Customer = 1234;

QString money(const Currency &c) { return c.toString(); }

QStringList summaryTexts(const QVector<SummaryRow> &rows) {
    QStringList texts;
    for (const SummaryRow &r : rows)
        texts << QStringList{QString::number(r.code), r.name, money(r.sales), money(r.returns), money(r.discounts),
                             money(r.expenses), money(r.counter), money(r.profit)}
                     .join(QLatin1Char('|'));
    return texts;
}

// Reference: the year's lines grouped by customer, each line kind's
// amounts side by side with the counter-amount and the profit, with the
// customer's name, by code, read by field place.
QVector<SummaryRow> plainPeriodSummary(db::Database &db) {
    QVector<SummaryRow> rows;
    db.forEachRow(QStringLiteral("SELECT g.TorCode, COALESCE(m.Namae, ''), g.u, g.h, g.n, g.k, g.s, "
                                 "g.u + g.h + g.n + g.k - g.s FROM (SELECT TorCode, "
                                 "SUM(CASE WHEN COALESCE(Kubun, 0) = 0 THEN UGaku ELSE 0 END) AS u, "
                                 "SUM(CASE WHEN Kubun = 1 THEN UGaku ELSE 0 END) AS h, "
                                 "SUM(CASE WHEN Kubun = 2 THEN UGaku ELSE 0 END) AS n, "
                                 "SUM(CASE WHEN Kubun = 3 THEN UGaku ELSE 0 END) AS k, COALESCE(SUM(SGaku), 0) AS s "
                                 "FROM Dud NOT INDEXED WHERE Hizuke >= ? AND Hizuke < ? AND EigCode = ? AND Dno > 0 GROUP BY TorCode) g "
                                 "LEFT JOIN Tor m ON m.Code = g.TorCode ORDER BY g.TorCode"),
                  YearRange, [&rows](const db::Recordset &r) {
                      rows.push_back({long(r.valueAt(0).toLongLong()), r.valueAt(1).toString(),
                                      Currency::fromVariant(r.valueAt(2)), Currency::fromVariant(r.valueAt(3)),
                                      Currency::fromVariant(r.valueAt(4)), Currency::fromVariant(r.valueAt(5)),
                                      Currency::fromVariant(r.valueAt(6)), Currency::fromVariant(r.valueAt(7))});
                  });
    return rows;
}

QVector<SummaryRow> periodSummary(db::Database &db) {
    fillPeriodSummary(db, {SummaryMode::Customers, YearStart, YearEnd, 1, SummaryOrder::ByCode});
    return readPeriodSummary(db, SummaryOrder::ByCode);
}

void BM_PeriodSummaryOfTheYear(benchmark::State &state) {
    db::Database &db = Year::get().db();
    if (!bench::sameResults(state, bench::differingRows(summaryTexts(periodSummary(db)),
                                                        summaryTexts(plainPeriodSummary(db)))))
        return;
    bench::runPaired(
        state, 1.3, [&db] { benchmark::DoNotOptimize(periodSummary(db)); },
        [&db] { benchmark::DoNotOptimize(plainPeriodSummary(db)); });
}
BENCHMARK(BM_PeriodSummaryOfTheYear)->Unit(benchmark::kMillisecond)->UseRealTime();

QStringList dailyTexts(const QVector<DailyRow> &rows) {
    const auto totals = [](const std::optional<DayTotals> &t) {
        return t ? money(t->amount) + u'/' + money(t->tax) : QStringLiteral("-");
    };
    QStringList texts;
    for (const DailyRow &r : rows)
        texts << QStringList{r.day.toString(Qt::ISODate), totals(r.sales), totals(r.purchases)}.join(QLatin1Char('|'));
    return texts;
}

// Reference: the year's sales lines and its purchase lines each grouped
// by day in day order, one row made for every day of the year from them.
QVector<DailyRow> plainDailyList(db::Database &db) {
    QVector<DailyRow> rows;
    for (QDate d = YearStart; d <= YearEnd; d = d.addDays(1)) rows.push_back({d, std::nullopt, std::nullopt});
    for (const auto &lines : {std::pair{"Dud", &DailyRow::sales}, std::pair{"Dsd", &DailyRow::purchases}}) {
        const auto side = lines.second;
        db.forEachRow(QStringLiteral("SELECT Hizuke, SUM(UGaku), SUM(ZeiGaku) FROM %1 NOT INDEXED WHERE EigCode = ?3 "
                                     "AND Hizuke >= ?1 AND Hizuke < ?2 AND Dno > 0 GROUP BY Hizuke ORDER BY Hizuke")
                          .arg(QLatin1String(lines.first)),
                      YearRange, [&rows, side](const db::Recordset &r) {
                          const QDate day = QDate::fromString(r.valueAt(0).toString(), Qt::ISODate);
                          rows[qsizetype(YearStart.daysTo(day))].*side =
                              DayTotals{Currency::fromVariant(r.valueAt(1)), Currency::fromVariant(r.valueAt(2))};
                      });
    }
    return rows;
}

void BM_DailyListOfTheYear(benchmark::State &state) {
    db::Database &db = Year::get().db();
    if (!bench::sameResults(state, bench::differingRows(dailyTexts(buildDailyList(db, YearStart, YearEnd, 1)),
                                                        dailyTexts(plainDailyList(db)))))
        return;
    bench::runPaired(
        state, 1.3, [&db] { benchmark::DoNotOptimize(buildDailyList(db, YearStart, YearEnd, 1)); },
        [&db] { benchmark::DoNotOptimize(plainDailyList(db)); });
}
BENCHMARK(BM_DailyListOfTheYear)->Unit(benchmark::kMillisecond)->UseRealTime();

QStringList outstandingTexts(const QVector<OutstandingLine> &lines) {
    QStringList texts;
    for (const OutstandingLine &l : lines)
        texts << QStringList{l.day.toString(Qt::ISODate), QString::number(l.dno), l.hinNamae, l.sizNamae,
                             money(l.outstanding), QString::number(l.tniCode), money(l.unitPrice)}
                     .join(QLatin1Char('|'));
    return texts;
}

// Reference: the customer's order lines not fully delivered, by date,
// slip and line, read by field place.
QVector<OutstandingLine> plainOutstandingLines(db::Database &db) {
    QVector<OutstandingLine> lines;
    db.forEachRow(QStringLiteral("SELECT Hizuke, Dno, HinNamae, SizNamae, COALESCE(Suu, 0) - COALESCE(ThiFlag, 0), "
                                 "TniCode, UTanka FROM Dcd WHERE TorCode = ? AND COALESCE(Suu, 0) - COALESCE(ThiFlag, 0) <> 0 "
                                 "ORDER BY Hizuke, Dno, Eda"),
                  {qlonglong(Customer)}, [&lines](const db::Recordset &r) {
                      lines.push_back({QDate::fromString(r.valueAt(0).toString(), Qt::ISODate),
                                       long(r.valueAt(1).toLongLong()), r.valueAt(2).toString(), r.valueAt(3).toString(),
                                       Currency::fromVariant(r.valueAt(4)), long(r.valueAt(5).toLongLong()),
                                       Currency::fromVariant(r.valueAt(6))});
                  });
    return lines;
}

void BM_OutstandingOrdersOfACustomer(benchmark::State &state) {
    db::Database &db = Year::get().db();
    const QVector<OutstandingLine> listed = outstandingLines(db, true, Customer);
    if (!bench::sameResults(state, bench::differingRows(outstandingTexts(listed),
                                                        outstandingTexts(plainOutstandingLines(db)))))
        return;
    // About a tenth of a millisecond a call: timed twenty calls at a time.
    bench::runPairedInBatches(
        state, 1.5, 20, [&db] { benchmark::DoNotOptimize(outstandingLines(db, true, Customer)); },
        [&db] { benchmark::DoNotOptimize(plainOutstandingLines(db)); });
    state.counters["rows"] = double(listed.size());
}
BENCHMARK(BM_OutstandingOrdersOfACustomer)->Unit(benchmark::kMicrosecond)->UseRealTime();

QStringList historyTexts(const QVector<HistoryLine> &lines) {
    QStringList texts;
    for (const HistoryLine &l : lines)
        texts << QStringList{QString::number(l.dno), l.day.toString(Qt::ISODate), l.hinCode, l.hinNamae, l.sizNamae,
                             l.partnerName, l.hinFullName, money(l.unitPrice), money(l.quantity), money(l.amount)}
                     .join(QLatin1Char('|'));
    return texts;
}

// One customer's sales history, about 100 lines, dearest first.
void BM_CustomerHistory(benchmark::State &state) {
    db::Database &db = Year::get().db();
    const auto program = [&db] { return partnerHistory(db, {true, Customer, 0, 1}, PartnerOrder::ByPrice); };
    const QVector<HistoryLine> listed = program();
    const auto plain = [&db] { return bench::plainCustomerHistory(db, Customer); };
    if (!bench::sameResults(state, bench::differingRows(historyTexts(listed), historyTexts(plain()))))
        return;
    bench::runPaired(
        state, 1.5, [&] { benchmark::DoNotOptimize(program()); },
        [&plain] { benchmark::DoNotOptimize(plain()); });
    state.counters["rows"] = double(listed.size());
}
BENCHMARK(BM_CustomerHistory)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

ZORVEK_BENCHMARK_MAIN()
