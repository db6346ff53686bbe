/*
 * Runs the functions that remember unit prices and look up a customer's rank against the year
 * database, then reads the rows back with plain SQL. Each test builds on the rows its earlier
 * calls left, so the order of calls within a test is part of the case. The session's gSlipLayout
 * is handed to UpdateTkaTanka on each call and decides whether a customer price may fall. Supplier
 * prices in Ska take no layout and follow the opposite direction: a lower price wins.
 */
#include "foundation/UnitPrices.h"

#include "YearFixture.h"

using namespace zv;
using namespace zv::test;

namespace {

class UnitPricesTest : public zv::test::YearFixture {
protected:
    // The stored price, or an invalid variant when there is no row.
    QVariant tka(long tor) {
        // The cast is needed because QVariant has no constructor for long, and the call would be
        // ambiguous without it.
        return scalar("SELECT Tanka FROM Tka WHERE TorCode=? AND HinCode=? AND SizCode=?", {qlonglong(tor), Hin, Siz});
    }
    QVariant ska(long sir) {
        return scalar("SELECT Tanka FROM Ska WHERE SirCode=? AND HinCode=? AND SizCode=?", {qlonglong(sir), Hin, Siz});
    }
    void storeTka(long tor, const QVariant &price, int iflag = 0) {
        // The price is a QVariant so that a test can store Null. Kake gets a value other than 0,
        // so that a price update which rewrote the whole row would show.
        exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka, IFlag, Kake, ICnt) VALUES (?, ?, ?, ?, ?, 95, 7)",
             {qlonglong(tor), Hin, Siz, price, iflag});
    }
};

}  // namespace

TEST_F(UnitPricesTest, CustomerPriceOnlyRisesWithoutLayout7) {
    yearSession().gSlipLayout = 0;
    Utility::UpdateTkaTanka(yearSession().db(), yearSession().gSlipLayout, 1, Hin, Siz, Currency(500));
    // isValid() tells a missing row from a stored 0; toInt() would read both as 0.
    EXPECT_FALSE(tka(1).isValid());  // no row is created
    storeTka(1, 400);
    // 350 is below the stored 400 and is ignored; 450 below is higher and replaces it.
    Utility::UpdateTkaTanka(yearSession().db(), yearSession().gSlipLayout, 1, Hin, Siz, Currency(350));
    EXPECT_EQ(tka(1).toInt(), 400);
    Utility::UpdateTkaTanka(yearSession().db(), yearSession().gSlipLayout, 1, Hin, Siz, Currency(450));
    EXPECT_EQ(tka(1).toInt(), 450);
    EXPECT_EQ(scalar("SELECT Kake FROM Tka WHERE TorCode=1").toInt(), 95);  // other fields kept
}

TEST_F(UnitPricesTest, Layout7AddsAndOverwritesWithAnyPositivePrice) {
    yearSession().gSlipLayout = 7;
    Utility::UpdateTkaTanka(yearSession().db(), yearSession().gSlipLayout, 1, Hin, Siz, Currency(0));
    EXPECT_EQ(tka(1).toInt(), 0);
    EXPECT_EQ(scalar("SELECT IFlag + ICnt + Rivate + Kake + ZeiFlag FROM Tka WHERE TorCode=1").toInt(), 0);
    Utility::UpdateTkaTanka(yearSession().db(), yearSession().gSlipLayout, 1, Hin, Siz, Currency(300));
    EXPECT_EQ(tka(1).toInt(), 300);
    // 250 is below the stored 300 yet replaces it; under layout 0 the 300 would stay.
    Utility::UpdateTkaTanka(yearSession().db(), yearSession().gSlipLayout, 1, Hin, Siz, Currency(250));
    EXPECT_EQ(tka(1).toInt(), 250);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Tka").toInt(), 1);
}

// A line given away (0) or returned (below 0) teaches no price: a
// remembered positive price, learned or kept by hand, stays.
TEST_F(UnitPricesTest, PriceOfZeroOrBelowNeverReplacesAPositivePrice) {
    // The cases pair both IFlag values with layout 7, which otherwise overwrites freely, and add
    // layout 0 with IFlag 1.
    const struct { int layout; int iflag; } customers[] = {{7, 1}, {7, 0}, {0, 1}};
    long tor = 1;
    for (const auto &c : customers) {
        SCOPED_TRACE(tor);
        yearSession().gSlipLayout = c.layout;
        storeTka(tor, 500, c.iflag);
        for (int price : {0, -20}) {
            Utility::UpdateTkaTanka(yearSession().db(), yearSession().gSlipLayout, tor, Hin, Siz, Currency(price));
            EXPECT_EQ(tka(tor).toInt(), 500);
        }
        // A new customer code for each case keeps its row apart from the rows stored before.
        ++tor;
    }
    exec("INSERT INTO Ska (SirCode, HinCode, SizCode, Tanka) VALUES (5, ?, ?, 300)", {Hin, Siz});
    // -1 is lower than 300, so "the lower price wins" alone would take it; a positive stored price
    // must be guarded separately.
    for (int price : {0, -1}) {
        Utility::UpdateSkaTanka(yearSession().db(), 5, Hin, Siz, Currency(price));
        EXPECT_EQ(ska(5).toInt(), 300);
    }
}

TEST_F(UnitPricesTest, SupplierPriceIsAddedThenOnlyFalls) {
    Utility::UpdateSkaTanka(yearSession().db(), 5, Hin, Siz, Currency(0));
    EXPECT_EQ(ska(5).toInt(), 0);
    // 10 is not lower than the stored 0, so 0 stays. This also shows that the first call did add a
    // row: without one, 10 would have been added here.
    Utility::UpdateSkaTanka(yearSession().db(), 5, Hin, Siz, Currency(10));
    EXPECT_EQ(ska(5).toInt(), 0);
    // Raised by SQL, since UpdateSkaTanka itself would not go up from 0 to 300.
    exec("UPDATE Ska SET Tanka=300");
    Utility::UpdateSkaTanka(yearSession().db(), 5, Hin, Siz, Currency(250));
    EXPECT_EQ(ska(5).toInt(), 250);
    Utility::UpdateSkaTanka(yearSession().db(), 5, Hin, Siz, Currency(280));
    EXPECT_EQ(ska(5).toInt(), 250);
}

TEST_F(UnitPricesTest, SetStoresPositivePricesBothWays) {
    Utility::SetTkaTanka(yearSession().db(), -1, Hin, Siz, Currency(0));  // nothing for 0
    EXPECT_FALSE(tka(-1).isValid());
    Utility::SetTkaTanka(yearSession().db(), -1, Hin, Siz, Currency(300));  // one-time customer's row
    EXPECT_EQ(tka(-1).toInt(), 300);
    // Set has no direction: 120 replaces 300 here, and below a supplier price rises from 80 to 90,
    // which UpdateSkaTanka would refuse. Only prices of 0 or less are passed over.
    Utility::SetTkaTanka(yearSession().db(), -1, Hin, Siz, Currency(120));
    EXPECT_EQ(tka(-1).toInt(), 120);
    Utility::SetTkaTanka(yearSession().db(), -1, Hin, Siz, Currency(-5));
    EXPECT_EQ(tka(-1).toInt(), 120);
    Utility::SetSkaTanka(yearSession().db(), 5, Hin, Siz, Currency(80));
    Utility::SetSkaTanka(yearSession().db(), 5, Hin, Siz, Currency(90));
    EXPECT_EQ(ska(5).toInt(), 90);
}

TEST_F(UnitPricesTest, NullPriceCountsAsZeroAndHandKeptPricesChangeToo) {
    yearSession().gSlipLayout = 0;
    storeTka(1, QVariant(), 0);
    // The Null price counts as 0, so even 1 is a rise and is stored under layout 0.
    Utility::UpdateTkaTanka(yearSession().db(), yearSession().gSlipLayout, 1, Hin, Siz, Currency(1));
    EXPECT_EQ(tka(1).toInt(), 1);
    storeTka(2, 500, 1);
    Utility::UpdateTkaTanka(yearSession().db(), yearSession().gSlipLayout, 2, Hin, Siz, Currency(600));
    EXPECT_EQ(tka(2).toInt(), 600);
    exec("INSERT INTO Ska (SirCode, HinCode, SizCode, Tanka) VALUES (3, ?, ?, NULL)", {Hin, Siz});
    Utility::UpdateSkaTanka(yearSession().db(), 3, Hin, Siz, Currency(5));
    EXPECT_TRUE(ska(3).isNull());  // Null is 0: a dearer price leaves it
    Utility::UpdateSkaTanka(yearSession().db(), 3, Hin, Siz, Currency(-1));
    EXPECT_EQ(ska(3).toInt(), -1);  // no positive price was remembered
}

TEST_F(UnitPricesTest, CodesAreMatchedInStoredForm) {
    // The short codes must reach the same row that Hin and Siz name. If they were stored as typed,
    // tka(1) would find nothing and the second call would add a second row.
    Utility::SetTkaTanka(yearSession().db(), 1, "1234", "1", Currency(300));
    EXPECT_EQ(tka(1).toInt(), 300);
    Utility::SetTkaTanka(yearSession().db(), 1, Hin, Siz, Currency(310));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Tka").toInt(), 1);
}

TEST_F(UnitPricesTest, RankForAMaker) {
    // With no row at all the rank is 1. A row with MakCode -1 then serves each maker that has no
    // row of its own: once maker 7 has rank 2, maker 8 still gets 3.
    EXPECT_EQ(Utility::TorRank(yearSession().db(), 1, 7), 1);
    exec("INSERT INTO Rk1 (TorCode, MakCode, Rank) VALUES (1, -1, 3)");
    EXPECT_EQ(Utility::TorRank(yearSession().db(), 1, 7), 3);
    EXPECT_EQ(Utility::TorRank(yearSession().db(), 1, 8), 3);
    exec("INSERT INTO Rk1 (TorCode, MakCode, Rank) VALUES (1, 7, 2)");
    EXPECT_EQ(Utility::TorRank(yearSession().db(), 1, 7), 2);
    EXPECT_EQ(Utility::TorRank(yearSession().db(), 1, 8), 3);
    exec("INSERT INTO Rk1 (TorCode, MakCode, Rank) VALUES (2, 7, NULL)");
    // A row whose Rank is Null gives 0, not the 1 of a customer without rows.
    EXPECT_EQ(Utility::TorRank(yearSession().db(), 2, 7), 0);
}
