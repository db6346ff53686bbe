// Supplier prices brought to the standard purchase price, and customers'
// ranks per maker kept one to a customer and maker.

#include "PricesFixture.h"
#include "foundation/UnitPrices.h"
#include "prices/CustomerRanks.h"
#include "prices/SupplierPriceFix.h"

using namespace zv;
using namespace zv::prices;

namespace {

// Five supplier prices are stored against four standard prices; three of them differ from a
// standard price that is not zero, and the counts in the tests rest on those three.
class SupplierPriceFixTest : public test::PricesFixture {
protected:
    void SetUp() override {
        PricesFixture::SetUp();
        addSupplier(20, "酒造本舗");
        addSupplier(21, "問屋");
        addProduct("100", "清酒");
        addSize("100", "1", "1.8L", "0", "1234.5");
        addSize("100", "2", "720ml", "0", "123.4567");
        addSize("100", "3", "300ml", "0", "0");
        addSize("100", "4", "180ml", "0", "90");
        // The listed rows are 1,200 against 1,234.5 and 100 against 123.4567 for supplier 20, and
        // 1,300 against 1,234.5 for supplier 21.
        supplierPrice(20, "1", "1200", 0);
        supplierPrice(20, "2", "100", 1);
        supplierPrice(20, "3", "50", 1);  // no standard price: not listed
        supplierPrice(20, "4", "90", 1);  // equal: not listed
        supplierPrice(21, "1", "1300", 1);
    }
    void supplierPrice(long sir, const char *siz, const char *tanka, int iflag) {
        exec("INSERT INTO Ska (SirCode, HinCode, SizCode, Tanka, IFlag) VALUES (?, ?, ?, ?, ?)",
             {qlonglong(sir), code("100"), code(siz), money(tanka), iflag});
    }
    // Supplier and size are enough to find the row, because supplierPrice stores only sizes of
    // product 100.
    Currency tanka(long sir, const char *siz) {
        return Currency::fromVariant(scalar("SELECT Tanka FROM Ska WHERE SirCode = ? AND SizCode = ?", {qlonglong(sir), code(siz)}));
    }
};

TEST_F(SupplierPriceFixTest, ListsDifferingPricesAndRewritesThemExactly) {
    // An empty filter narrows nothing.
    QVector<DifferingPrice> rows = differingSupplierPrices(session.db(), {});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].sirCode, 20);
    EXPECT_EQ(rows[0].tanka, Currency(1200));
    // Raw 12345000 is 1,234.5, the standard price with its decimals.
    EXPECT_EQ(rows[0].stanka, Currency::fromRaw(12345000));
    EXPECT_EQ(rows[2].sirCode, 21);

    // Only the rows handed over are rewritten: the first two are supplier 20's, and supplier 21's
    // stays different. The result is the number of rows written.
    EXPECT_EQ(rewriteSupplierPrices(session.db(), rows.mid(0, 2)), 2);
    EXPECT_EQ(tanka(20, "1"), Currency::fromRaw(12345000));
    EXPECT_EQ(tanka(20, "2"), Currency::fromRaw(1234567));  // all four decimals
    // The row was learned, and taking the standard price does not turn it into a fixed one.
    EXPECT_EQ(scalar("SELECT IFlag FROM Ska WHERE SirCode = 20 AND SizCode = ?", {code("1")}).toInt(), 0);
    // Rewritten rows are not listed again.
    rows = differingSupplierPrices(session.db(), {});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].sirCode, 21);
}

TEST_F(SupplierPriceFixTest, FiltersNarrowTheList) {
    struct Case {
        // Product, size and supplier; an empty text or a 0 leaves that field open.
        SupplierPriceFilter filter;
        int rows;
    };
    // From the three differing rows, size 1 leaves suppliers 20 and 21, and supplier 21 alone
    // leaves one. Size 2 with supplier 21 leaves none, as that supplier has no price for it. The
    // code with a quote matches nothing and must not break the query.
    const Case cases[] = {
        {{"100", "", 0}, 3},  // typed without its leading zeros
        {{"100", "1", 0}, 2},
        {{"", "", 21}, 1},
        {{"100", "2", 21}, 0},
        {{"1'00", "", 0}, 0},
    };
    for (const Case &c : cases) EXPECT_EQ(differingSupplierPrices(session.db(), c.filter).size(), c.rows);
}

class CustomerRanksTest : public test::PricesFixture {
protected:
    void SetUp() override {
        PricesFixture::SetUp();
        addMaker(5, "月桂");
        addMaker(6, "白鶴");
        // Maker -1 carries the rank that applies where a customer has none for the maker asked
        // about.
        addMaker(-1, "全メーカー");
        addCustomer(10, "山田商店");
        addCustomer(11, "川口酒店");
    }
};

TEST_F(CustomerRanksTest, OneRankPerCustomerAndMaker) {
    // The arguments are rank, maker, customer; TorRank below takes customer before maker.
    ASSERT_EQ(saveRank(session.db(), 3, 5, 10), RankSave::Saved);
    // A second rank for the same customer and maker is refused, not overwritten, so the lookup
    // that follows still gives 3.
    EXPECT_EQ(saveRank(session.db(), 2, 5, 10), RankSave::OtherRank);
    EXPECT_EQ(Utility::TorRank(session.db(), 10, 5), 3);
    EXPECT_EQ(saveRank(session.db(), 2, 6, 10), RankSave::Saved);
    EXPECT_EQ(saveRank(session.db(), 3, 5, 10), RankSave::Saved);  // again: still one row
    // One row for maker 5 and one for maker 6.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Rk1 WHERE TorCode = 10").toInt(), 2);

    struct Refused {
        int rank;
        long maker, customer;
    };
    // In turn: no rank, rank 1, a maker absent from the master, no customer. Rank 1 is also what
    // TorRank gives a customer without a row.
    for (const Refused &r : {Refused{0, 5, 11}, Refused{1, 5, 11}, Refused{3, 7, 11}, Refused{3, 5, 0}})
        EXPECT_EQ(saveRank(session.db(), r.rank, r.maker, r.customer), RankSave::NothingChosen);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Rk1 WHERE TorCode = 11").toInt(), 0);
}

TEST_F(CustomerRanksTest, ListsAndRemovalsAndTheAllMakersRow) {
    saveRank(session.db(), 4, 5, 11);
    saveRank(session.db(), 4, 5, 10);
    saveRank(session.db(), 5, -1, 11);
    exec("INSERT INTO Rk1 (TorCode, MakCode, Rank) VALUES (99, 5, 4)");  // customer gone
    const QVector<RankedCustomer> list = customersOfRank(session.db(), 4, 5);
    // Customers 10, 11 and 99. The last has no master row but stays in the list with an empty
    // name, so it can still be seen.
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].torCode, 10);
    EXPECT_EQ(list[1].ryaku, "川口酒店");
    EXPECT_EQ(list[2].ryaku, "");
    // Customer 11 has no row for maker 6, so the lookup falls back to maker -1 and finds 5.
    EXPECT_EQ(Utility::TorRank(session.db(), 11, 6), 5);  // the all-makers row
    // Customer 10 has neither a row for maker 6 nor one for maker -1, which leaves rank 1.
    EXPECT_EQ(Utility::TorRank(session.db(), 10, 6), 1);
    EXPECT_EQ(rankLabel(Utility::TorRank(session.db(), 11, 6)), "Eランク");
    EXPECT_EQ(rankLabel(1), "Aランク");
    EXPECT_TRUE(removeRank(session.db(), 4, 5, 10));
    EXPECT_FALSE(removeRank(session.db(), 4, 5, 10));
    // Customers 11 and 99 remain.
    EXPECT_EQ(customersOfRank(session.db(), 4, 5).size(), 2);
}

}  // namespace
