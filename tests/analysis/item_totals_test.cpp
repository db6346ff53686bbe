// Item totals: rows per product and size with profit, rebate, stock and
// tax by one rule, and the totals line.

#include "analysis/ItemTotals.h"
#include "AnalysisFixture.h"
#include "ItemRowsInMemory.h"
#include "platform/db/Recordset.h"

using namespace zv;
using namespace zv::analysis;

namespace {

class ItemTotalsTest : public test::OnBothEngines<test::AnalysisFixture> {
protected:
    // The company's rounding of the test's session.
    TaxRounding rounding() const { return {session.gHsuType, session.gHsu, session.company()}; }
    void SetUp() override {
        AnalysisFixture::SetUp();
        if (IsSkipped()) return;  // no server to run on
        product("100", "清酒", 0);
        product("200", "焼酎", 2);  // keeps no stock
    }
    void product(const char *hin, const char *namae, int zaiFlag) {
        exec("INSERT INTO Hin (Code, Namae, ZaiFlag, BgrCode) VALUES (?, ?, ?, 3)", {code(hin), namae, zaiFlag});
        exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES (?, ?, '1.8L')", {code(hin), code("1")});
        exec("INSERT INTO Thi (HinCode, SizCode, EigCode, Zan) VALUES (?, ?, 1, 5)", {code(hin), code("1")});
    }
    struct Line {
        const char *hin;
        int suu, amount, counter, zeiGaku, zeiFlag;
        QDate day = QDate(2024, 4, 10);
        long partner = 12;
        int eig = 1;
    };
    void lines(const char *table, const QVector<Line> &ls) {
        int dno = 0;
        for (const Line &l : ls)
            exec(QStringLiteral("INSERT INTO %1 (Dno, Eda, EigCode, Hizuke, HinCode, SizCode, Suu, UGaku, SGaku, ZeiGaku, "
                                "ZeiFlag, %2) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(table, QString(table) == "Dud" ? "TorCode" : "SirCode"),
                 {++dno, l.eig, db::dateParam(l.day), code(l.hin), code("1"), l.suu, l.amount, l.counter, l.zeiGaku,
                  l.zeiFlag, qlonglong(l.partner)});
    }
    ItemTotals totals(bool sales, long partner = 0) {
        return buildItemTotals(session.MasterDB, {sales, QDate(2024, 4, 1), QDate(2024, 4, 30), partner, 1, rounding()});
    }
};

ZV_ON_BOTH_ENGINES(ItemTotalsTest);

TEST_P(ItemTotalsTest, ProfitAndRebateByOneRule) {
    exec("INSERT INTO Ska (SirCode, HinCode, SizCode, Rivate) VALUES (1, ?, ?, 4), (2, ?, ?, 6), (3, ?, ?, 0)",
         {code("100"), code("1"), code("100"), code("1"), code("100"), code("1")});
    exec("DELETE FROM Thi");  // the rebate does not depend on a ledger head
    lines("Dud", {{"100", 10, 1000, 0, 0, 3}});
    const ItemTotals t = totals(true);
    ASSERT_EQ(t.rowCount, 1);
    const ItemRow r = test::allRows(t)[0];
    EXPECT_EQ(r.rebate, Currency(5));
    EXPECT_EQ(r.grossProfit(true), Currency());  // no cost: 0
    EXPECT_EQ(r.rebateProfit(true), Currency(1050));
    EXPECT_EQ(r.unitPrice(), Currency(100));
    EXPECT_EQ(t.totals[RebateProfit], Currency(1050));
    EXPECT_EQ(t.totals[Rebate], Currency(5));
}

TEST_P(ItemTotalsTest, PurchaseSideProfitIsExpectedSalesLessPurchases) {
    lines("Dsd", {{"100", 1, 100, 150, 0, 1}});
    const ItemTotals t = totals(false);
    EXPECT_EQ(t.totals[GrossProfit], Currency(50));
    EXPECT_EQ(test::allRows(t)[0].grossProfit(false), Currency(50));
    EXPECT_EQ(totals(true).rowCount, 0);  // no sales
}

TEST_P(ItemTotalsTest, TaxOfAddedIncludedAndMixedRows) {
    struct Case {
        QVector<Line> lines;
        Currency tax;
    };
    const Case cases[] = {
        {{{"100", 1, 6000, 0, 0, 1}, {"100", 1, 4000, 0, 0, 1}}, Currency(1000)},  // added: taxed on 10,000
        {{{"100", 1, 11000, 0, 1000, 2}}, Currency(1000)},                         // included: what it carries
        {{{"100", 1, 10000, 0, 0, 1}, {"100", 1, 11000, 0, 1000, 2}}, Currency(2000)},
        {{{"100", 1, 5000, 0, 0, 3}}, Currency()},                                // non-taxable
        {{{"100", 1, 5000, 0, 333, 4}}, Currency(333)},                           // typed
    };
    for (const Case &c : cases) {
        exec("DELETE FROM Dud");
        lines("Dud", c.lines);
        const ItemTotals t = totals(true);
        ASSERT_EQ(t.rowCount, 1);
        EXPECT_EQ(test::allRows(t)[0].tax(QDate(2024, 4, 30), rounding()), c.tax);
        EXPECT_EQ(t.totals[Tax], c.tax);
    }
}

TEST_P(ItemTotalsTest, RangeOfficePartnerStockAndTotals) {
    lines("Dud", {{"100", 2, 200, 120, 0, 1},
                  {"100", 3, 300, 180, 0, 1, QDate(2024, 4, 30), 13},
                  {"200", 1, 50, 0, 0, 1},
                  {"100", 9, 900, 0, 0, 1, QDate(2024, 5, 1)},   // after the range
                  {"100", 9, 900, 0, 0, 1, QDate(2024, 4, 2), 12, 2},  // another office
                  {"999", 4, 400, 0, 0, 1}});                    // no such size: totals only
    ItemTotals t = totals(true);
    ASSERT_EQ(t.rowCount, 2);
    QVector<ItemRow> rows = test::allRows(t);
    EXPECT_EQ(rows[0].suu, Currency(5));
    EXPECT_EQ(rows[0].grossProfit(true), Currency(200));
    EXPECT_EQ(rows[0].stock, Currency(5));
    EXPECT_EQ(rows[1].stock, Currency());  // keeps no stock
    EXPECT_EQ(t.totals[Quantity], Currency(10));
    EXPECT_EQ(t.totals[Amount], Currency(950));
    EXPECT_EQ(t.totals[UnitPrice], Currency(95));
    EXPECT_EQ(t.totals[Stock], Currency());
    EXPECT_EQ(rows[0].bgr, 3);
    // One partner.
    t = totals(true, 13);
    ASSERT_EQ(t.rowCount, 1);
    EXPECT_EQ(test::allRows(t)[0].amount, Currency(300));
    // Nothing in the range.
    EXPECT_FALSE(buildItemTotals(session.MasterDB, {true, QDate(2024, 6, 1), QDate(2024, 6, 30), 0, 1, rounding()}).hasResult());
}

// The planner has no statistics of the range's width: a range of most of
// the year over all partners must read the table in one pass, where a
// short range or one partner's lines go through their indexes.
TEST_P(ItemTotalsTest, WideRangeOverAllPartnersReadsTheTableInOnePass) {
    if (session.db().engineKind() != db::EngineKind::File) GTEST_SKIP() << "the server sizes ranges itself";
    const auto plan = [this](const ItemTotalsRequest &request) {
        QVariantList params;
        const QString lines = requestLines(session.db(), request, params);
        QString text;
        session.db().forEachRow(QStringLiteral("EXPLAIN QUERY PLAN SELECT count(*)") + lines, params,
                                [&text](const db::Recordset &rs) { text += rs.text(QStringLiteral("detail")); });
        return text;
    };
    struct Case {
        QDate from, to;
        long partner;
        bool scan;
    };
    const Case cases[] = {{QDate(2024, 4, 1), QDate(2025, 3, 31), 0, true},
                          {QDate(2024, 4, 1), QDate(2024, 5, 15), 0, true},
                          {QDate(2024, 4, 1), QDate(2024, 4, 30), 0, false},
                          {QDate(2024, 4, 1), QDate(2025, 3, 31), 12, false}};
    for (const Case &c : cases) {
        for (const bool sales : {true, false}) {
            const QString text = plan({sales, c.from, c.to, c.partner, 1});
            EXPECT_EQ(!text.contains(QStringLiteral("INDEX")), c.scan) << qPrintable(text);
        }
    }
}

// The one-pass plan chooses the same lines as the indexed one.
TEST_P(ItemTotalsTest, YearOfLinesTotalsAsItsMonths) {
    lines("Dud", {{"100", 1, 100, 0, 0, 3, QDate(2024, 4, 10)},
                  {"100", 2, 200, 0, 0, 3, QDate(2024, 9, 1)},
                  {"100", 4, 400, 0, 0, 3, QDate(2025, 3, 31)},
                  {"100", 8, 800, 0, 0, 3, QDate(2025, 4, 1)},
                  {"200", 16, 1600, 0, 0, 3, QDate(2024, 12, 1), 12, 2}});
    const ItemTotals year = buildItemTotals(session.MasterDB, {true, QDate(2024, 4, 1), QDate(2025, 3, 31), 0, 1, rounding()});
    ASSERT_EQ(year.rowCount, 1);
    EXPECT_EQ(test::allRows(year)[0].suu, Currency(7));
    EXPECT_EQ(year.totals[Amount], Currency(700));
}

}  // namespace
