/*
 * Runs DecideUnitPrice against a small set of price and rank rows and checks which rule supplied
 * the price and how much it came to. The fixture adds partner rows to those of its base, ask()
 * builds the question for one slip line, and PriceSettings switches the cost rule and the extras.
 * The table test walks the order of the rules, and the tests after it look at one side of the
 * decision at a time. The last two read the settings from session globals and turn a decision into
 * a first quantity with its amounts.
 */
#include "slips/entry/UnitPriceDecision.h"

#include "ProductRowsFixture.h"

using namespace zv;
using namespace zv::slips;

namespace {

// Customers: 10 remembers 1,250 for pen size 1 and 0 for size 2; 11 has
// rank C (3) for maker 7; 12 has only an all-makers row (rank D); 13 has a
// rank row holding 7, which names no price. Supplier 20 remembers 900.
class UnitPriceDecisionTest : public test::ProductRowsFixture {
protected:
    void SetUp() override {
        ProductRowsFixture::SetUp();
        exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka) VALUES (10, ?, ?, 1250)", {Pen, Size1});
        // A row holding 0 still counts as a remembered price, which differs from having no row;
        // size 2 keeps the two cases apart.
        exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka) VALUES (10, ?, ?, 0)", {Pen, Size2});
        exec("INSERT INTO Rk1 (TorCode, MakCode, Rank) VALUES (11, 7, 3)");
        // The table expects 1,400 for this customer, the same as for customer 14, who has no rows
        // at all.
        exec("INSERT INTO Rk1 (TorCode, MakCode, Rank) VALUES (12, -1, 4)");
        exec("INSERT INTO Rk1 (TorCode, MakCode, Rank) VALUES (13, 7, 7)");
        exec("INSERT INTO Ska (SirCode, HinCode, SizCode, Tanka) VALUES (20, ?, ?, 900)", {Pen, Size1});
    }

    // A current price of 0 stands for a line without a price, so the rules run; another value,
    // such as the 777 used below, is kept.
    static PriceQuestion ask(bool customer, long partner, const QString &siz = QStringLiteral("1"),
                             Currency current = Currency(0)) {
        return {customer, partner, QStringLiteral("1001"), siz, current};
    }
};

struct PriceCase {
    const char *name;
    bool customer;
    long partner;
    const char *size;
    long costCustomer;  // 0: rule off; rate 85 percent
    PriceSource source;
    int price;
};

TEST_F(UnitPriceDecisionTest, FirstRuleThatGivesAPriceWins) {
    // The cost rule acts differently by side. Customer 11 gets the bare cost of 1,000 when the
    // setting names 11, while with 99 suppliers get 85 percent of it, 850. A cost of 0 lets the
    // next rule answer, as the size 2 rows show.
    const PriceCase cases[] = {
        {"remembered customer price", true, 10, "1", 0, PriceSource::Remembered, 1250},
        {"remembered price of 0 is offered", true, 10, "2", 0, PriceSource::Remembered, 0},
        {"rank for the maker", true, 11, "1", 0, PriceSource::RankPrice, 1200},
        {"all-makers rank row not read", true, 12, "1", 0, PriceSource::RankPrice, 1400},
        {"rank naming no price reads as A", true, 13, "1", 0, PriceSource::RankPrice, 1400},
        {"customer without rows", true, 14, "1", 0, PriceSource::RankPrice, 1400},
        {"one-time customer", true, -1, "1", 0, PriceSource::NoPartner, 0},
        {"no customer chosen", true, 0, "1", 0, PriceSource::NoPartner, 0},
        {"cost-price customer", true, 11, "1", 11, PriceSource::CostPrice, 1000},
        {"cost rule spares other customers", true, 10, "1", 11, PriceSource::Remembered, 1250},
        {"cost-price customer, cost 0", true, 11, "2", 11, PriceSource::RankPrice, 1250},
        {"remembered supplier price", false, 20, "1", 0, PriceSource::Remembered, 900},
        {"supplier without price row", false, 21, "1", 0, PriceSource::StandardPurchase, 1000},
        {"cost rule for every supplier", false, 20, "1", 99, PriceSource::CostPrice, 850},
        {"cost rule for the one-time supplier", false, -1, "1", 99, PriceSource::CostPrice, 850},
        {"one-time supplier without cost rule", false, -1, "1", 0, PriceSource::NoPartner, 0},
        {"supplier, cost 0: standard price", false, 21, "2", 99, PriceSource::StandardPurchase, 0},
    };
    for (const PriceCase &c : cases) {
        SCOPED_TRACE(c.name);
        PriceSettings s;
        s.costPriceCustomer = c.costCustomer;
        // Raw values carry four decimals, so 8500 is 0.85.
        s.costPriceRate = Currency::fromRaw(8500);
        const PriceDecision d = DecideUnitPrice(session.db(), ask(c.customer, c.partner, QString::fromLatin1(c.size)), s);
        // A failed ASSERT leaves the whole test, so later rows are not run; the EXPECTs below let
        // the loop go on.
        ASSERT_TRUE(d.found);
        EXPECT_EQ(d.source, c.source);
        EXPECT_EQ(d.unitPrice, Currency(c.price));
    }
}

// Customer 10 has 1,250 remembered for this size, yet the 777 already on the line wins and nothing
// is proposed.
TEST_F(UnitPriceDecisionTest, PriceAlreadyOnTheLineIsKept) {
    const PriceDecision d = DecideUnitPrice(session.db(), ask(true, 10, "1", Currency(777)), PriceSettings{});
    EXPECT_TRUE(d.found);
    EXPECT_EQ(d.source, PriceSource::Kept);
    EXPECT_FALSE(d.proposes());
    // The size side is completed all the same.
    EXPECT_EQ(d.sizNamae, "黒");
    EXPECT_EQ(d.referencePrice, Currency(1000));
}

TEST_F(UnitPriceDecisionTest, ReferencePriceIsCostForCustomersAndListPriceForSuppliers) {
    EXPECT_EQ(DecideUnitPrice(session.db(), ask(true, 10), PriceSettings{}).referencePrice, Currency(1000));
    EXPECT_EQ(DecideUnitPrice(session.db(), ask(false, 20), PriceSettings{}).referencePrice, Currency(1500));
}

TEST_F(UnitPriceDecisionTest, SizeMissingFromTheProductIsNotFound) {
    EXPECT_FALSE(DecideUnitPrice(session.db(), ask(true, 10, "9"), PriceSettings{}).found);
    // An empty size box is looked up as size 0.
    EXPECT_FALSE(DecideUnitPrice(session.db(), ask(true, 10, ""), PriceSettings{}).found);
    // Customer and size stay valid here and the product alone changes, which shows that a size is
    // looked up within its product.
    PriceQuestion other = ask(true, 10);
    other.hinCode = QStringLiteral("2002");  // size 1 belongs to another product
    EXPECT_FALSE(DecideUnitPrice(session.db(), other, PriceSettings{}).found);
}

TEST_F(UnitPriceDecisionTest, OfferedPricesAreRoundedToTwoDecimalsHalfAway) {
    // The third decimal is a 5, so 123.455 goes up to 123.46, raw 1234600.
    exec("UPDATE Tka SET Tanka=123.455 WHERE TorCode=10 AND SizCode=?", {Size1});
    EXPECT_EQ(DecideUnitPrice(session.db(), ask(true, 10), PriceSettings{}).unitPrice, Currency::fromRaw(1234600));
    PriceSettings s;
    // With 99 the cost rule comes before the 900 remembered for supplier 20, so the amount below
    // is the computed one.
    s.costPriceCustomer = 99;
    s.costPriceRate = Currency::fromRaw(3333);  // 33.33 percent of 1,000 = 333.3
    EXPECT_EQ(DecideUnitPrice(session.db(), ask(false, 20), s).unitPrice, Currency::fromRaw(3333000));
}

TEST_F(UnitPriceDecisionTest, ToolTipAndListPriceRemarkFollowTheirSettings) {
    PriceSettings s;
    PriceDecision d = DecideUnitPrice(session.db(), ask(true, 10), s);
    EXPECT_TRUE(d.hinTip.isEmpty());
    EXPECT_FALSE(d.listPriceRemark.has_value());
    s.extendedProductList = true;
    s.listPriceInRemark = true;
    // The same question is put again, so the differences come from the two settings alone.
    d = DecideUnitPrice(session.db(), ask(true, 10), s);
    EXPECT_EQ(d.hinTip, "ボールペンペン:BP-1");
    EXPECT_EQ(d.listPriceRemark, Currency(1500));
}

TEST_F(UnitPriceDecisionTest, SettingsAreReadFromTheGlobals) {
    session.gCostPriceCustomer = 5;
    session.gCostPriceRate = Currency::fromRaw(8500);
    session.gLineRemarks = -1;
    session.gSlipLayout = 12;
    const PriceSettings s = PriceSettings::fromSettings(session);
    EXPECT_EQ(s.costPriceCustomer, 5);
    EXPECT_EQ(s.costPriceRate, Currency::fromRaw(8500));
    EXPECT_TRUE(s.listPriceInRemark);
    // The line remarks setting is still -1, so the change of layout from 12 to 7 is what turns the
    // remark off.
    session.gSlipLayout = 7;
    EXPECT_FALSE(PriceSettings::fromSettings(session).listPriceInRemark);
}

// Needs no fixture, because the amounts come from the decision alone. Both prices end in .50 and
// go up to the next whole number: 1,000.50 to 1,001 and 1,234.50 to 1,235.
TEST(FirstQuantity, OnePieceWithTheAmountsOfOnePiece) {
    PriceDecision d;
    d.referencePrice = Currency::fromRaw(10005000);  // 1,000.50
    d.unitPrice = Currency::fromRaw(12345000);       // 1,234.50
    FirstQuantity f = FirstQuantityFor(d, false, false);
    EXPECT_EQ(f.quantity, Currency(1));
    EXPECT_EQ(f.referenceAmount, Currency(1001));
    EXPECT_EQ(f.amount, Currency(1235));
    // With both flags on, the quantity is 0 but the amount is still that of one piece, and it
    // keeps its .50 instead of being rounded.
    f = FirstQuantityFor(d, true, true);
    EXPECT_EQ(f.quantity, Currency(0));  // invoice layout 12 leaves it blank
    EXPECT_EQ(f.amount, Currency::fromRaw(12345000));
}

}  // namespace
