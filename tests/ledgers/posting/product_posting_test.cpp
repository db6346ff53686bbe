/*
 * Checks how a run posts slip lines to the product ledger: ThiD with thirteen month rows per
 * product, size and office, and Thi with a head row for the names and the year-end stock Zan.
 * Sales go to the U columns and purchases to the S columns, and both move the stock TSuu, which is
 * carried from month to month up to March. ZSuu is the book stock and KSuu the counted difference,
 * so TSuu is ZSuu plus KSuu. Sold sets are split into their components. Lines wait with a nonzero
 * ThiFlag until run() posts them and clears it.
 */
#include "ledgers/posting/LedgerFixture.h"

namespace zv::test {
namespace {

class ProductPostingTest : public OnBothEngines<LedgerFixture> {};
ZV_ON_BOTH_ENGINES(ProductPostingTest);

// A set holds two A and one B, so 3 sets give 6 and 3 pieces. The weights stand at 3 to 2, which
// splits 2,000 into 1,200 and 800, and the set's own code gets no month rows.
TEST_P(ProductPostingTest, SetSalesCountToTheComponentsWithTheAmountSpreadByListPrice) {
    addSlip({}, {{.hin = "S", .suu = 3, .amount = Currency(2000)}});
    run();
    EXPECT_EQ(thiD("A", "1", 1, 6, "USuu"), Currency(6));
    EXPECT_EQ(thiD("B", "1", 1, 6, "USuu"), Currency(3));
    EXPECT_EQ(thiD("A", "1", 1, 6, "UGaku"), Currency(1200));
    EXPECT_EQ(thiD("B", "1", 1, 6, "UGaku"), Currency(800));
    EXPECT_EQ(thiD("A", "1", 1, 6, "UTotal"), Currency(1200));
    EXPECT_EQ(count("ThiD", "HinCode='S'"), 0);
    EXPECT_EQ(count("Dud", "ThiFlag<>0"), 0);
}

TEST_P(ProductPostingTest, ACorrectedSetSlipTakesBackExactlyWhatItGave) {
    exec("UPDATE Siz SET Uri1 = 100 WHERE HinCode IN ('A', 'B')");  // weights 200 and 100
    addSlip({}, {{.hin = "S", .suu = 1, .amount = Currency(1000)}});
    run();
    // 1,000 split 200 to 100 gives 666 and 333 in whole yen; the 1 left over goes to the larger
    // weight, A.
    EXPECT_EQ(thiD("A", "1", 1, 6, "UGaku"), Currency(667));
    EXPECT_EQ(thiD("B", "1", 1, 6, "UGaku"), Currency(333));
    // The posted slip corrected: its negated copy and the new version.
    exec("UPDATE Dud SET Dno = -1, Suu = -Suu, UGaku = -UGaku, ThiFlag = -1");
    exec("UPDATE Dur SET Dno = -1");
    addSlip({}, {{.hin = "S", .suu = 1, .amount = Currency(10), .kubun = 1}});
    run();
    EXPECT_EQ(thiD("A", "1", 1, 6, "UGaku"), Currency(0));
    EXPECT_EQ(thiD("B", "1", 1, 6, "UGaku"), Currency(0));
    // The new version is of kind 1, so its amount goes to UHGaku: 10 gives 6 and 3, and the 1 left
    // over makes A's share 7.
    EXPECT_EQ(thiD("A", "1", 1, 6, "UHGaku"), Currency(7));
    EXPECT_EQ(thiD("B", "1", 1, 6, "UHGaku"), Currency(3));
    // 2 given, 2 taken back and 2 given again: kind 1 has its own amount column but shares the
    // quantity column.
    EXPECT_EQ(thiD("A", "1", 1, 6, "USuu"), Currency(2));
    // Negated copies do not outlive the run that posts them, neither the line nor the header.
    EXPECT_EQ(count("Dud", "Dno<0"), 0);
    EXPECT_EQ(count("Dur", "Dno<0"), 0);
}

TEST_P(ProductPostingTest, ASetWithoutSizedComponentsPostsQuantitiesOnly) {
    exec("DELETE FROM Siz WHERE HinCode IN ('A', 'B')");
    addSlip({}, {{.hin = "S", .suu = 2, .amount = Currency(900)}});
    EXPECT_NO_THROW(run());
    // The quantity needs just the make-up of the set, 2 sets of two A each. The amount needs
    // weights from the size masters, and with those gone it stays 0.
    EXPECT_EQ(thiD("A", "1", 1, 6, "USuu"), Currency(4));
    EXPECT_EQ(thiD("A", "1", 1, 6, "UGaku"), Currency(0));
    EXPECT_EQ(count("Thi", "HinCode='A'"), 0);  // gone from the masters: month rows, no head
    EXPECT_EQ(count("ThiD", "HinCode='A'"), 13);
}

TEST_P(ProductPostingTest, ANewSizeCarriesItsStockFromItsMonthToTheYearsEnd) {
    addSlip({.sales = false}, {{.suu = 10, .price = 50}});
    addSlip({}, {{.suu = 4}});
    run();
    EXPECT_EQ(count("ThiD", "HinCode='A' AND SizCode='1' AND EigCode=1"), 13);
    // The months are listed in fiscal order, June to March. The stock of 10 bought less 4 sold
    // stands in each of them, as book stock too, since nothing was counted.
    for (int month : {6, 7, 8, 9, 10, 11, 12, 1, 2, 3}) {
        SCOPED_TRACE(month);
        EXPECT_EQ(thiD("A", "1", 1, month, "TSuu"), Currency(6));
        EXPECT_EQ(thiD("A", "1", 1, month, "ZSuu"), Currency(6));
        EXPECT_EQ(thiD("A", "1", 1, month, "KSuu"), Currency(0));
    }
    // The months before the first posting stay at 0, and so does month 13, which the carrying does
    // not reach.
    for (int month : {4, 5, 13}) EXPECT_EQ(thiD("A", "1", 1, month, "TSuu"), Currency(0)) << month;
    EXPECT_EQ(thiD("A", "1", 1, 6, "SSuu"), Currency(10));
    EXPECT_EQ(thiD("A", "1", 1, 6, "SGaku"), Currency(500));
    EXPECT_EQ(thiD("A", "1", 1, 6, "STotal"), Currency(500));
    EXPECT_EQ(value("SELECT Zan FROM Thi WHERE HinCode='A' AND SizCode='1' AND EigCode=1", {}), Currency(6));
    const auto head = rows("SELECT * FROM Thi WHERE HinCode='A' AND SizCode='1'");
    EXPECT_EQ(head.text("HinNamae"), "商品A");
    EXPECT_EQ(head.text("SizNamae"), "大");
    EXPECT_EQ(head.text("Kata"), "A-1");
    EXPECT_EQ(head.text("DaiNamae"), "食品");
    EXPECT_EQ(head.text("MakNamae"), "メーカー1");
    EXPECT_TRUE(head.isNull("BgrNamae"));
    EXPECT_EQ(head.integer("Nendo"), 2024);
}

// The product month follows the slip's date, not its getudo: the purchase of 5 has getudo 11 but
// lands in February. Carried in fiscal order, the stock is 0 in April, 7 from May, 5 after
// August's sale of 2, and 10 from February on.
TEST_P(ProductPostingTest, LaterMonthsAreCarriedFromTheFirstPostedMonthAndKeepTheirOwnMoves) {
    // February (posted later in the fiscal year) and May in one run.
    addSlip({.sales = false, .dno = 1, .date = "2025-02-03", .getudo = 11}, {{.suu = 5}});
    addSlip({.sales = false, .dno = 2, .date = "2024-05-20", .getudo = 2}, {{.suu = 7}});
    addSlip({.dno = 3, .date = "2024-08-01", .getudo = 5}, {{.suu = 2}});
    run();
    EXPECT_EQ(thiD("A", "1", 1, 4, "TSuu"), Currency(0));
    EXPECT_EQ(thiD("A", "1", 1, 5, "TSuu"), Currency(7));
    EXPECT_EQ(thiD("A", "1", 1, 7, "TSuu"), Currency(7));
    EXPECT_EQ(thiD("A", "1", 1, 8, "TSuu"), Currency(5));
    EXPECT_EQ(thiD("A", "1", 1, 1, "TSuu"), Currency(5));
    EXPECT_EQ(thiD("A", "1", 1, 2, "TSuu"), Currency(10));
    EXPECT_EQ(thiD("A", "1", 1, 3, "TSuu"), Currency(10));
    EXPECT_EQ(value("SELECT Zan FROM Thi WHERE HinCode='A' AND SizCode='1'", {}), Currency(10));
}

// A sale posted into the counted month itself moves book and stock alike: the book goes from 10 to
// 9, the difference stays at -2, and the stock becomes 7. August then starts from that 7, not from
// the book's 9.
TEST_P(ProductPostingTest, ACountedMonthKeepsItsDifferenceAndLaterMonthsStartFromTheCount) {
    addSlip({.sales = false, .dno = 1}, {{.suu = 10}});
    run();
    // A stocktaking in July counted 8 (difference -2).
    exec("UPDATE ThiD SET TSuu = 8, KSuu = -2 WHERE HinCode='A' AND Getudo=7");
    addSlip({.dno = 2, .date = "2024-07-15", .getudo = 7}, {{.suu = 1}});
    run();
    EXPECT_EQ(thiD("A", "1", 1, 7, "TSuu"), Currency(7));
    EXPECT_EQ(thiD("A", "1", 1, 7, "ZSuu"), Currency(9)) << "the book stock: June's 10 less the sale";
    EXPECT_EQ(thiD("A", "1", 1, 7, "KSuu"), Currency(-2));
    EXPECT_EQ(thiD("A", "1", 1, 8, "TSuu"), Currency(7));
    EXPECT_EQ(thiD("A", "1", 1, 6, "TSuu"), Currency(10));
}

TEST_P(ProductPostingTest, SlipsPostedIntoEarlierMonthsLeaveALaterCountAsCounted) {
    addSlip({.sales = false, .dno = 1}, {{.suu = 10}});
    run();
    // July counted 8 (2 short), then a June sale of 1 entered late: it went
    // before the count, which stays; the difference is now 1.
    exec("UPDATE ThiD SET TSuu = 8, KSuu = -2 WHERE HinCode='A' AND Getudo=7");
    addSlip({.dno = 2, .date = "2024-06-20", .getudo = 6}, {{.suu = 1}});
    run();
    // Expected figures for one month. June's late sale lowers July's book to 9 while the count of
    // 8 stands, so the difference shrinks to -1; August opens with the counted 8, and that stock
    // lasts until March.
    struct Want {
        int month;
        long book, stock, difference;
    } const wants[] = {{6, 9, 9, 0}, {7, 9, 8, -1}, {8, 8, 8, 0}, {3, 8, 8, 0}};
    for (const Want &w : wants) {
        SCOPED_TRACE(w.month);
        EXPECT_EQ(thiD("A", "1", 1, w.month, "ZSuu"), Currency(w.book));
        EXPECT_EQ(thiD("A", "1", 1, w.month, "TSuu"), Currency(w.stock));
        EXPECT_EQ(thiD("A", "1", 1, w.month, "KSuu"), Currency(w.difference));
    }
    EXPECT_EQ(value("SELECT Zan FROM Thi WHERE HinCode='A' AND SizCode='1'", {}), Currency(8));
}

TEST_P(ProductPostingTest, LinesByKindReturnsAndOtherOffices) {
    addSlip({.office = 2},
            {{.suu = -2, .price = 300, .kubun = 1}, {.suu = 0, .amount = Currency(500), .kubun = 3},
             {.suu = 0, .amount = Currency(-40), .kubun = 2}, {.suu = 1, .price = 70, .kubun = 0}});
    addSlip({.sales = false, .dno = 1, .office = 2}, {{.hin = "S", .suu = 4, .price = 10}});
    run();
    EXPECT_EQ(thiD("A", "1", 2, 6, "USuu"), Currency(-1));
    EXPECT_EQ(thiD("A", "1", 2, 6, "UGaku"), Currency(70));
    EXPECT_EQ(thiD("A", "1", 2, 6, "UHGaku"), Currency(-600));
    EXPECT_EQ(thiD("A", "1", 2, 6, "UNGaku"), Currency(-40));
    EXPECT_EQ(thiD("A", "1", 2, 6, "UKGaku"), Currency(500));
    // The total takes all four kinds with their signs: 70 - 600 - 40 + 500 = -70.
    EXPECT_EQ(thiD("A", "1", 2, 6, "UTotal"), Currency(-70));
    // Two pieces returned against one sold put one piece back into stock, carried on to December.
    EXPECT_EQ(thiD("A", "1", 2, 12, "TSuu"), Currency(1));
    EXPECT_EQ(count("ThiD", "EigCode=1"), 0);
    // A set bought is posted under its own code.
    EXPECT_EQ(thiD("S", "1", 2, 6, "SSuu"), Currency(4));
    EXPECT_EQ(thiD("S", "1", 2, 6, "SGaku"), Currency(40));
}

// The date falls after the fiscal year's March, so no product month takes the line. The customer's
// ledger goes by getudo and still gets its 300 in month 13. The mark must go all the same, or the
// line would keep waiting for later runs.
TEST_P(ProductPostingTest, LinesOutsideTheFiscalPeriodReachNoProductMonthButLoseTheirMark) {
    addSlip({.date = "2025-04-05", .getudo = 13}, {{.suu = 3}});
    run();
    EXPECT_EQ(count("ThiD"), 0);
    EXPECT_EQ(ttoD(10, 0, 1, 13, "Gaku"), Currency(300));
    EXPECT_EQ(count("Dud", "ThiFlag<>0"), 0);
}

TEST_P(ProductPostingTest, EveryPostedProductsSizesTakeTheirYearEndStock) {
    addSlip({.sales = false, .dno = 1}, {{.suu = 9, .siz = "2"}});
    run();
    // A wrong year-end figure is planted on size 2, which the second slip does not touch. Posting
    // size 1 of the same product must bring it back to 9 from the month rows.
    exec("UPDATE Thi SET Zan = 123 WHERE SizCode='2'");
    addSlip({.sales = false, .dno = 2}, {{.suu = 1, .siz = "1"}});
    run();
    EXPECT_EQ(value("SELECT Zan FROM Thi WHERE HinCode='A' AND SizCode='2'", {}), Currency(9));
    EXPECT_EQ(value("SELECT Zan FROM Thi WHERE HinCode='A' AND SizCode='1'", {}), Currency(1));
}

// Just April exists beforehand, with a stock of 5. The run adds the other twelve months and
// carries from the posted month on, so June starts from May's new row at 0 and ends at 2, while
// April keeps its 5.
TEST_P(ProductPostingTest, AKeyMissingMonthRowsGetsThemBeforeAdding) {
    exec("INSERT INTO Thi (HinCode, SizCode, EigCode, Zan) VALUES ('A', '1', 1, 0)");
    exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, TSuu) VALUES ('A', '1', 1, 4, 5)");
    addSlip({.sales = false}, {{.suu = 2}});
    run();
    EXPECT_EQ(count("ThiD", "HinCode='A'"), 13);
    EXPECT_EQ(thiD("A", "1", 1, 6, "SSuu"), Currency(2));
    EXPECT_EQ(thiD("A", "1", 1, 6, "TSuu"), Currency(2));
    EXPECT_EQ(thiD("A", "1", 1, 4, "TSuu"), Currency(5));
}

}  // namespace
}  // namespace zv::test
