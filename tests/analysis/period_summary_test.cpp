// The period summary: one row per customer, supplier or slip staff with
// the kinds side by side, partners without a master row kept, the office
// and dates that decide, the orders, and the texts of rows and totals.

#include "AnalysisFixture.h"
#include "analysis/PeriodSummary.h"
#include "analysis/RangeScan.h"
#include "platform/db/Recordset.h"
#include "support/ColumnTexts.h"

using namespace zv;
using namespace zv::analysis;

namespace {

// The texts the list shows for a code's row, and for the totals row under `rows`.
QStringList codeRowTexts(const SummaryRow &row, SummaryMode mode = SummaryMode::Customers) {
    return test::rowTexts(summaryColumns(mode), SummaryListRow{row});
}
QStringList totalsTexts(const QVector<SummaryRow> &rows) {
    return test::rowTexts(summaryColumns(SummaryMode::Customers), summaryListRows(rows).last());
}

class PeriodSummaryTest : public test::AnalysisFixture {
protected:
    void SetUp() override {
        AnalysisFixture::SetUp();
        exec("INSERT INTO Tor (Code, Namae) VALUES (10, '山田商店'), (20, '鈴木酒店'), (30, '田中屋')");
        exec("INSERT INTO Sir (Code, Namae) VALUES (5, '丸一問屋')");
        exec("INSERT INTO Tan (Code, Namae) VALUES (1, '佐藤'), (2, '高橋')");
    }
    struct Line {
        long partner;
        int kubun, amount, counter;
        QDate day = QDate(2024, 4, 10);
        int eig = 1;
        int dno = 0;  // the slip; 0: a slip of its own
    };
    void lines(const char *table, const QVector<Line> &ls) {
        for (const Line &l : ls) {
            const int dno = l.dno ? l.dno : ++slip_;
            exec(QStringLiteral("INSERT INTO %1 (Dno, Eda, EigCode, Hizuke, Kubun, UGaku, SGaku, %2) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(table, QString(table) == "Dud" ? "TorCode" : "SirCode"),
                 {dno, ++eda_, l.eig, db::dateParam(l.day), l.kubun, l.amount, l.counter, qlonglong(l.partner)});
        }
    }
    // A sales slip header with its staff (null: none) and office.
    void header(int dno, QVariant tanCode, int eig = 1, QDate day = QDate(2024, 4, 10)) {
        exec("INSERT INTO Dur (Dno, EigCode, Hizuke, TanCode, TorCode) VALUES (?, ?, ?, ?, 10)",
             {dno, eig, db::dateParam(day), tanCode});
    }
    QVector<SummaryRow> run(SummaryMode mode, SummaryOrder order = SummaryOrder::ByCode, int *summed = nullptr) {
        const int n = fillPeriodSummary(session.db(), {mode, QDate(2024, 4, 1), QDate(2024, 4, 30), 1, order});
        if (summed) *summed = n;
        return readPeriodSummary(session.db(), order);
    }
    int slip_ = 100, eda_ = 0;
};

TEST_F(PeriodSummaryTest, KindsOfOneCodeShareARowAndCounterAmountsAdd) {
    lines("Dud", {{10, 0, 1000, 700}, {10, 2, -100, 50}, {10, 0, 500, 300}, {20, 1, -300, -200}});
    const QVector<SummaryRow> rows = run(SummaryMode::Customers);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].code, 10);
    EXPECT_EQ(rows[0].name, "山田商店");
    EXPECT_EQ(rows[0].sales, Currency(1500));
    EXPECT_EQ(rows[0].discounts, Currency(-100));
    EXPECT_EQ(rows[0].counter, Currency(1050));
    EXPECT_EQ(rows[0].profit, Currency(350));
    // Returns only: the returns column, an empty sales cell.
    EXPECT_EQ(rows[1].returns, Currency(-300));
    EXPECT_EQ(rows[1].sales, Currency());
    const QStringList texts = codeRowTexts(rows[1]);
    EXPECT_EQ(texts[2], "");
    EXPECT_EQ(texts[3], "-300");
    EXPECT_EQ(texts[6], "-300");
}

TEST_F(PeriodSummaryTest, LinesWithoutMasterRowCountUnderTheirCodeWithEmptyName) {
    lines("Dud", {{10, 0, 1000, 600}, {-1, 0, 200, 100}, {99, 3, 50, 0}});
    const QVector<SummaryRow> rows = run(SummaryMode::Customers);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].code, -1);
    EXPECT_EQ(rows[0].name, "");
    EXPECT_EQ(rows[2].code, 99);
    EXPECT_EQ(rows[2].expenses, Currency(50));
    EXPECT_EQ(totalsTexts(rows)[6], "1,250");  // 1,000 + 200 + 50: none dropped
}

TEST_F(PeriodSummaryTest, OnlyTheOfficeAndRangeCount) {
    lines("Dud", {{10, 0, 1000, 0},
                  {10, 0, 7, 0, QDate(2024, 4, 10), 2},    // another office
                  {10, 0, 9, 0, QDate(2024, 3, 31)},       // before the range
                  {10, 0, 11, 0, QDate(2024, 4, 30)}});    // the last day counts
    const QVector<SummaryRow> rows = run(SummaryMode::Customers);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].sales, Currency(1011));
    int summed = -1;
    fillPeriodSummary(session.db(), {SummaryMode::Customers, QDate(2024, 5, 1), QDate(2024, 4, 1), 1, SummaryOrder::ByCode});
    EXPECT_TRUE(readPeriodSummary(session.db(), SummaryOrder::ByCode).isEmpty());
    run(SummaryMode::Suppliers, SummaryOrder::ByCode, &summed);
    EXPECT_EQ(summed, 0);
}

// A short range finds its lines through the day index, a long one reads
// the whole line table, and the staff's lines are found through their
// slip headers: either way the range's first and last day count, the days
// around it and another office's lines do not.
TEST_F(PeriodSummaryTest, ShortAndLongRangesCountTheSameLines) {
    const QDate from(2024, 4, 1);
    for (const qint64 days : {qint64(1), ScanFromDays - 1, ScanFromDays, qint64(366)}) {
        const QDate to = from.addDays(days - 1);
        for (const char *table : {"Dud", "Dsd", "Dur"}) exec(QStringLiteral("DELETE FROM %1").arg(table));
        const QVector<Line> around = {{10, 0, 1, 0, from.addDays(-1), 1, 1},
                                      {10, 0, 20, 5, from, 1, 2},
                                      {10, 1, -300, 0, to, 1, 3},
                                      {10, 0, 4000, 0, to.addDays(1), 1, 4},
                                      {10, 0, 50000, 0, from, 2, 5}};
        for (const Line &l : around) header(l.dno, 2, l.eig, l.day);
        lines("Dud", around);
        lines("Dsd", around);
        for (const SummaryMode mode : {SummaryMode::Customers, SummaryMode::Suppliers, SummaryMode::Staff}) {
            EXPECT_EQ(fillPeriodSummary(session.db(), {mode, from, to, 1, SummaryOrder::ByCode}), 1) << days;
            const QVector<SummaryRow> rows = readPeriodSummary(session.db(), SummaryOrder::ByCode);
            ASSERT_EQ(rows.size(), 1) << days;
            EXPECT_EQ(rows[0].sales, Currency(20)) << days;
            EXPECT_EQ(rows[0].returns, Currency(-300)) << days;
            EXPECT_EQ(rows[0].profit, Currency(-285)) << days;
        }
    }
}

TEST_F(PeriodSummaryTest, StaffOfTheSlipHeaderAndItsOffice) {
    header(1, 2);
    header(2, QVariant());  // a slip without staff
    header(3, 1, 2);        // another office's slip
    lines("Dud", {{10, 0, 1000, 800, QDate(2024, 4, 10), 1, 1},
                  {20, 0, 300, 100, QDate(2024, 4, 10), 1, 2},
                  {30, 0, 50, 0, QDate(2024, 4, 10), 2, 3}});
    const QVector<SummaryRow> rows = run(SummaryMode::Staff);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].code, 0);
    EXPECT_EQ(rows[0].sales, Currency(300));
    EXPECT_EQ(codeRowTexts(rows[0], SummaryMode::Staff)[0], "");  // code 0 shows empty
    EXPECT_EQ(rows[1].name, "高橋");
    EXPECT_EQ(rows[1].profit, Currency(200));
    // Order 3 lists everyone of the staff.
    const QVector<SummaryRow> all = run(SummaryMode::Staff, SummaryOrder::AllPartners);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[1].name, "佐藤");
    EXPECT_EQ(all[1].net(), Currency());
}

TEST_F(PeriodSummaryTest, OrdersAndEveryPartner) {
    lines("Dud", {{30, 0, 500, 0}, {10, 0, 500, 0}, {20, 0, 900, 0}, {20, 1, -950, 0}});
    QVector<long> codes;
    for (const SummaryRow &r : run(SummaryMode::Customers, SummaryOrder::BySales)) codes << r.code;
    EXPECT_EQ(codes, (QVector<long>{20, 10, 30}));
    lines("Dsd", {{5, 0, 400, 600}});
    int summed = 0;
    const QVector<SummaryRow> suppliers = run(SummaryMode::Suppliers, SummaryOrder::AllPartners, &summed);
    EXPECT_EQ(summed, 1);
    ASSERT_EQ(suppliers.size(), 1);
    EXPECT_EQ(suppliers[0].name, "丸一問屋");
    EXPECT_EQ(suppliers[0].profit, Currency(-200));  // net minus the value at selling price
    const QVector<SummaryRow> customers = run(SummaryMode::Customers, SummaryOrder::AllPartners);
    ASSERT_EQ(customers.size(), 3);
    EXPECT_EQ(customers[0].name, "山田商店");  // the pre-entered row keeps its name
}

TEST(PeriodSummaryTexts, RateAndTotalsRow) {
    struct Case {
        int profit, net;
        const char *rate;
    } cases[] = {{250, 1000, "25.00"}, {0, 0, "0.00"}, {100, 0, "0.00"}, {50, -200, "-25.00"}, {20000, 10, "200000.00"}};
    for (const Case &c : cases) EXPECT_EQ(profitRateText(Currency(c.profit), Currency(c.net)), c.rate) << c.net;
    SummaryRow a;
    a.code = 1234567;  // wider than its mask: shown whole
    a.sales = Currency(1000);
    a.counter = Currency(750);
    a.profit = Currency(250);
    SummaryRow b;
    b.code = 2;
    b.sales = Currency(1234567);
    b.profit = Currency(1234567);
    EXPECT_EQ(codeRowTexts(a)[0], "1234567");
    EXPECT_EQ(codeRowTexts(a)[9], "25.00");
    const QStringList totals = totalsTexts({a, b});
    EXPECT_EQ(totals, (QStringList{"", "合計", "1,235,567", "", "", "", "1,235,567", "750", "1,234,817", ""}));
}

}  // namespace
