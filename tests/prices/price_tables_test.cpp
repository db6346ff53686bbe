// The customer price table and the rank price table: what each lists, the
// grid cells, the nine orders of the rank table and its own work table.

#include "PricesFixture.h"
#include "prices/PriceTables.h"
#include "support/ColumnTexts.h"

using namespace zv;
using namespace zv::prices;

namespace {

// Checks the customer's own prices and the rank comparison against one small set of sizes. SetUp
// stores the list price and five rank prices of each size, and price adds what customer 10 pays.
// The rank tests first call buildRankTable, which fills a work table on the session's connection,
// and then read it with rankTableRows, choosing rank and order at each read. The customer table is
// read directly and needs no such step.
class PriceTablesTest : public test::PricesFixture {
protected:
    void SetUp() override {
        PricesFixture::SetUp();
        addCustomer(10, "山田商店");
        addProduct("100", "清酒", 1, 5);
        addSize("100", "1", "1.8L", "2000", "0", {1500, 1400, 1200, 1100, 1000}, "ｲｯｼｮｳ");
        addSize("100", "2", "720ml", "900", "0", {800, 700, 600, 500, 400}, "ﾖﾝｺﾞｳ");
        addProduct("200", "焼酎", 1, 5);
        addSize("200", "1", "1.8L", "1800", "0", {0, 0, 0, 0, 0}, "ｲｯｼｮｳ");
        // Differs from the others in its last argument, 6 instead of 5, so a rank table built with
        // 5 leaves it out.
        addProduct("300", "他社品", 1, 6);
        addSize("300", "1", "1L", "500", "0", {1, 1, 1, 1, 1}, "ｱ");
        price("100", "1", "1000", "50");
        price("100", "2", "600", "66.67");
        price("100", "7", "10", "1");  // size gone
    }
    void price(const char *hin, const char *siz, const char *tanka, const char *kake) {
        exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka, Kake, IFlag) VALUES (10, ?, ?, ?, ?, 1)",
             {code(hin), code(siz), money(tanka), money(kake)});
    }
};

TEST_F(PriceTablesTest, CustomerTableListsExistingSizesWithElevenCells) {
    const QVector<CustomerPriceRow> rows = customerPriceRows(session.db(), 10);
    // Customer 10 has three price rows, but the one for size 7 has no size to join and is dropped.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(test::rowTexts(customerPriceColumns(), rows[0]),
              QStringList({"", code("100"), "清酒", code("1"), "1.8L", "", "", "", "2,000.00", "50.00", "1,000.00"}));
    EXPECT_TRUE(customerPriceRows(session.db(), 0).isEmpty());
}

TEST_F(PriceTablesTest, RankTableComparesTheRankPriceWithTheCustomers) {
    buildRankTable(session.db(), 10, 5);
    // The rank picks one of the five stored prices: rank 3 of size 100/1 is 1200, set against the
    // customer's 1000, hence ">".
    const QVector<RankPriceRow> rows = rankTableRows(session.db(), 3, 0, 0);  // rank C
    ASSERT_EQ(rows.size(), 3);
    const QVector<ListColumn<RankPriceRow>> columns = rankPriceColumns();
    EXPECT_EQ(test::rowTexts(columns, rows[0]),
              QStringList({code("100"), "清酒", code("1"), "1.8L", "2,000.00", "1,200.00", ">", "1,000.00"}));
    // From the sixth cell on: rank price, sign, customer's price.
    EXPECT_EQ(test::rowTexts(columns, rows[1]).mid(5), QStringList({"600.00", "=", "600.00"}));
    EXPECT_EQ(test::rowTexts(columns, rows[2]).mid(5), QStringList({"0.00", "=", "0.00"}));  // no price of the customer
    // No row above has a rank price below the customer's, so this sign is checked directly.
    EXPECT_EQ(comparisonSign(Currency(1), Currency(2)), "<");
    // Another rank of the same table.
    EXPECT_EQ(rankTableRows(session.db(), 5, 0, 0)[0].rankPrice, Currency(1000));
    // Emptied by a display without a choice.
    clearRankTable(session.db());
    EXPECT_TRUE(rankTableRows(session.db(), 3, 0, 0).isEmpty());
}

TEST_F(PriceTablesTest, NineOrders) {
    // Three sizes: (100,1,ｲｯｼｮｳ) (100,2,ﾖﾝｺﾞｳ) (200,1,ｲｯｼｮｳ).
    buildRankTable(session.db(), 10, 5);
    struct Case {
        int codeOrder, kanaOrder;
        const char *sequence;  // product and size of each row
    };
    // With codeOrder 0 or 1 the kana order changes nothing: products run up or down, sizes always
    // up. With 2 it decides: in {2, 1} the ﾖ size leads, and the two equal ｲ sizes follow with
    // product 200 before 100.
    const Case cases[] = {
        {0, 0, "100/1 100/2 200/1"}, {0, 1, "100/1 100/2 200/1"}, {0, 2, "100/1 100/2 200/1"},
        {1, 0, "200/1 100/1 100/2"}, {1, 1, "200/1 100/1 100/2"}, {1, 2, "200/1 100/1 100/2"},
        {2, 0, "200/1 100/1 100/2"}, {2, 1, "100/2 200/1 100/1"}, {2, 2, "100/1 100/2 200/1"},
    };
    for (const Case &c : cases) {
        QStringList seen;
        for (const RankPriceRow &r : rankTableRows(session.db(), 1, c.codeOrder, c.kanaOrder)) {
            QString hin = r.hinCode, siz = r.sizCode;
            seen << Utility::StripLeadingZeros(hin) + "/" + Utility::StripLeadingZeros(siz);
        }
        EXPECT_EQ(seen.join(' '), QString::fromLatin1(c.sequence)) << c.codeOrder << "," << c.kanaOrder;
    }
}

TEST_F(PriceTablesTest, WorkTableBelongsToThisConnection) {
    buildRankTable(session.db(), 10, 5);
    // Another workstation's connection sees no rows of this one.
    auto other = data.openYear(2024);
    // SQLite keeps temporary tables per connection, so the second one does not even have the
    // table's name in its schema.
    EXPECT_FALSE(other->scalar("SELECT COUNT(*) FROM sqlite_temp_master WHERE name = 'TempHin'").toInt());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM temp.TempHin").toInt(), 3);
}

// Each forbidden character becomes one underscore, so neighbours are not merged: the ?" after B
// gives two.
TEST_F(PriceTablesTest, ExportNamesHoldNoPathCharacters) {
    EXPECT_EQ(exportBookName("得意先別単価表", "山田/商店:本店"), "得意先別単価表(山田_商店_本店)");
    EXPECT_EQ(exportBookName("ランク別単価表", "A*B?\"C\"<D>|E\\F"), "ランク別単価表(A_B__C__D__E_F)");
}

}  // namespace
