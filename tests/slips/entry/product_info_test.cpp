// The product information figures of a slip line.
#include "ProductRowsFixture.h"
#include "slips/entry/ProductInfo.h"

using namespace zv;
using namespace zv::slips;

namespace {

class ProductInfoTest : public test::ProductRowsFixture {
protected:
    // GoogleTest calls only the overriding SetUp, so the base one must be called here, before the
    // rows for its pen and size are added.
    void SetUp() override {
        ProductRowsFixture::SetUp();
        // Two suppliers, one with a rebate of 0: the zero counts in the average, (30 + 0) / 2 =
        // 15.
        exec("INSERT INTO Ska (SirCode, HinCode, SizCode, Rivate) VALUES (20, ?, ?, 30), (21, ?, ?, 0)",
             {Pen, Size1, Pen, Size1});
        exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Rivate) VALUES (10, ?, ?, 100)", {Pen, Size1});
        exec("INSERT INTO Thi (HinCode, SizCode, EigCode, Zan) VALUES (?, ?, 1, 12)", {Pen, Size1});
        // Getudo 6 is the month the stock row is matched with; the June slips below find it.
        exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo) VALUES (?, ?, 1, 6)", {Pen, Size1});
    }
    // An empty figure becomes "-", which keeps it apart from a real zero in the tables.
    static QString shown(const std::optional<Currency> &v) { return v ? v->toString() : QStringLiteral("-"); }
};

TEST_F(ProductInfoTest, MarginsRebateAndStockBySideAndPrice) {
    struct Case {
        const char *what;
        bool customerSide;
        int purchase, sale;
        QDate date;
        const char *rebate, *profit, *rate, *withRebate, *rateWithRebate, *stock;
    };
    const Case cases[] = {
        // The suppliers' rebates (30 and 0) average 15 on the sales side.
        {"sales", true, 800, 1000, QDate(2024, 6, 10), "15", "200", "20", "215", "21.5", "12"},
        // The customers' rebate on the purchase side.
        {"purchase", false, 700, 900, QDate(2024, 6, 10), "100", "200", "22.22", "300", "33.33", "12"},
        {"no sale price", true, 800, 0, QDate(2024, 6, 10), "15", "-", "-", "-", "-", "12"},
        {"negative sale price", true, 800, -1000, QDate(2024, 6, 10), "15", "-", "-", "-1785", "178.5", "12"},
        {"outside the year", true, 800, 1000, QDate(2026, 1, 10), "15", "200", "20", "215", "21.5", "-"},
    };
    // Profit is sale less purchase, and both rates divide by the sale price: 200 / 900 = 22.22,
    // with the rebate of 100 added 300 / 900 = 33.33. A zero sale price leaves all four figures
    // empty. A negative one empties only the two without rebate; the others give -1000 - 800 + 15
    // = -1785 and -1785 / -1000 = 178.5 percent.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ProductInfoQuestion q;
        q.hinCode = "1001";
        q.sizCode = "1";
        q.customerSide = c.customerSide;
        q.purchasePrice = Currency(c.purchase);
        q.salePrice = Currency(c.sale);
        q.slipDate = c.date;
        q.office = 1;
        const ProductInfoFigures f = ProductInfoOf(session, q);
        EXPECT_EQ(shown(f.rebate), c.rebate);
        EXPECT_EQ(shown(f.profit), c.profit);
        EXPECT_EQ(shown(f.profitRate), c.rate);
        EXPECT_EQ(shown(f.profitWithRebate), c.withRebate);
        EXPECT_EQ(shown(f.rateWithRebate), c.rateWithRebate);
        EXPECT_EQ(shown(f.stock), c.stock);
        EXPECT_EQ(shown(f.teika), "1500");
    }
}

TEST_F(ProductInfoTest, StockShowsOnlyWithTheLedgerRowOfTheSlipsMonth) {
    ProductInfoQuestion q;
    q.hinCode = "1001";
    q.sizCode = "1";
    q.office = 1;
    q.slipDate = QDate(2024, 6, 25);
    q.closingDay = 20;  // after the 20th: July's figures, which the ledger has not yet
    EXPECT_FALSE(ProductInfoOf(session, q).stock);
    // Only the month of the ledger row changes, and the 12 in stock, there all along, is now
    // shown.
    exec("UPDATE ThiD SET Getudo=7");
    EXPECT_EQ(ProductInfoOf(session, q).stock, Currency(12));
    // The month still matches, so the figure is missing here because of this flag alone, and
    // stockHidden tells that case from a missing ledger row.
    q.noStockKept = true;
    EXPECT_TRUE(ProductInfoOf(session, q).stockHidden);
    EXPECT_FALSE(ProductInfoOf(session, q).stock);
    // A size without a product row gives empty figures, not zeros.
    q.sizCode = "9";
    EXPECT_FALSE(ProductInfoOf(session, q).teika);
    EXPECT_FALSE(ProductInfoOf(session, q).ranks[0]);
}

}  // namespace
