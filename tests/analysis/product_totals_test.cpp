// Product totals: sale and return sums per product, the first line's name,
// the plain and the weighted assumed price, returns-only ranges listed.

#include "analysis/ProductTotals.h"
#include "AnalysisFixture.h"
#include "platform/db/Recordset.h"

using namespace zv;
using namespace zv::analysis;

namespace {

// Each test puts its own lines into the table with lines() and then reads them back summed through
// totals().
class ProductTotalsTest : public test::AnalysisFixture {
protected:
    // day and partner come last with defaults, so a test names them only when they matter.
    struct Line {
        int dno, eda;
        const char *hin, *namae;
        int kubun, suu, amount, sTanka, sGaku;
        QDate day = QDate(2024, 4, 10);
        long partner = 12;
    };
    void lines(const QVector<Line> &ls) {
        for (const Line &l : ls)
            exec("INSERT INTO Dud (Dno, Eda, EigCode, Hizuke, HinCode, HinNamae, SizCode, Kubun, Suu, UGaku, STanka, "
                 "SGaku, TorCode) VALUES (?, ?, 1, ?, ?, ?, '1', ?, ?, ?, ?, ?, ?)",
                 {l.dno, l.eda, db::dateParam(l.day), code(l.hin), l.namae, l.kubun, l.suu, l.amount, l.sTanka, l.sGaku,
                  qlonglong(l.partner)});
    }
    // The range starts on 1 April 2024, and a test can move its end.
    ProductTotals totals(const QDate &to = QDate(2024, 4, 30)) {
        return buildProductTotals(session.db(), {true, QDate(2024, 4, 1), to, 0, 1});
    }
};

TEST_F(ProductTotalsTest, SalesReturnsAndProfitPerProduct) {
    // Slip 2 of 12 April goes in before slip 1 of 10 April, so a name taken by order of entry
    // would be the wrong one.
    lines({{2, 1, "100", "清酒(後)", 0, 3, 1000, 200, 600, QDate(2024, 4, 12)},
           {1, 2, "100", "清酒(先)", 0, 2, 500, 100, 200},
           {3, 1, "100", "", 1, -1, -300, 0, 0},
           {4, 1, "100", "", 2, 0, -50, 0, 0},  // discount: profit and average only
           {5, 1, "200", "焼酎", 1, -2, -400, 300, -600}});
    const ProductTotals t = totals();
    ASSERT_EQ(t.rows.size(), 2);
    const ProductRow &p = t.rows[0];
    EXPECT_EQ(p.hinNamae, "清酒(先)");  // the first line by date
    EXPECT_EQ(p.suu, Currency(5));
    EXPECT_EQ(p.amount, Currency(1500));
    EXPECT_EQ(p.returnSuu, Currency(-1));
    EXPECT_EQ(p.returnAmount, Currency(-300));
    // 1500 / 5; the returned piece and its -300 stay out of the unit price.
    EXPECT_EQ(p.unitPrice(), Currency(300));
    EXPECT_EQ(p.assumedPrice, Currency(75));      // (200 + 100 + 0 + 0) / 4
    // The amounts of all four lines, 1000 + 500 - 300 - 50, less the costs 600 + 200.
    EXPECT_EQ(p.grossProfit, Currency(1150 - 800));
    // A product with returns only: listed, nothing sold.
    EXPECT_EQ(t.rows[1].suu, Currency());
    // With nothing sold there is no quantity to divide by, and the price is 0.
    EXPECT_EQ(t.rows[1].unitPrice(), Currency());
    EXPECT_EQ(t.totals[PQuantity], Currency(5));
    // -300 and -400 from the two returns; the discount's -50 is not a return.
    EXPECT_EQ(t.totals[PReturnAmount], Currency(-700));
    // The cost of the sale lines, 600 + 200, over the 5 sold; the -600 on the return of product
    // 200 is left out.
    EXPECT_EQ(t.totals[PAssumedPrice], Currency(160));  // 800 / 5, weighted
}

TEST_F(ProductTotalsTest, ReturnsOnlyAndZeroQuantities) {
    lines({{1, 1, "100", "清酒", 1, -2, -400, 0, 0}});
    const ProductTotals returnsOnly = totals();
    ASSERT_TRUE(returnsOnly.hasResult());
    EXPECT_EQ(returnsOnly.totals[PAssumedPrice], Currency());
    // These join the return already in the table, and the sold quantity becomes 2 - 2 = 0.
    lines({{2, 1, "100", "清酒", 0, 2, 400, 100, 200}, {3, 1, "100", "清酒", 0, -2, -400, 100, -200}});
    const ProductTotals zero = totals();
    EXPECT_EQ(zero.totals[PQuantity], Currency());
    EXPECT_EQ(zero.totals[PAssumedPrice], Currency());  // quantities summing to 0
    EXPECT_EQ(zero.totals[PUnitPrice], Currency());
    // A start after the end gives an empty result.
    EXPECT_FALSE(buildProductTotals(session.db(), {true, QDate(2024, 5, 1), QDate(2024, 4, 30), 0, 1}).hasResult());
}

}  // namespace
