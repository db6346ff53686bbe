/*
 * Checks how a run posts purchase slips to the supplier ledger: TsiD with month rows per supplier
 * and office, and Tsi with the head row and its balance Zan. Amounts are split by line kind, tax
 * is added according to the line's tax kind, and cash slips are settled at once. What remains of a
 * month is brought forward as the next month's Zenkaigaku. Unlike the product ledger, the month is
 * taken from the slip's getudo and not from its date.
 */
#include "ledgers/posting/LedgerFixture.h"

namespace zv::test {
namespace {

class SupplierPostingTest : public OnBothEngines<LedgerFixture> {};
ZV_ON_BOTH_ENGINES(SupplierPostingTest);

TEST_P(SupplierPostingTest, PurchasesByKindTaxCashAndANewHead) {
    addSlip({.sales = false, .dno = 1, .partner = 20},
            {{.suu = 10, .price = 80, .tax = 80, .zeiFlag = 1}, {.suu = -1, .price = 80, .tax = -8, .zeiFlag = 1, .kubun = 1},
             {.suu = 0, .amount = Currency(-20), .kubun = 2}, {.suu = 0, .amount = Currency(50), .zeiFlag = 4, .kubun = 3}});
    addSlip({.sales = false, .dno = 2, .partner = 20, .settle = 1}, {{.suu = 1, .price = 220, .tax = 20, .zeiFlag = 2}});
    run();
    // 800 from the first slip and 220 from the cash slip; the other kinds have their own columns,
    // and KTotal joins them: 1,020 - 80 - 20 + 50 = 970.
    EXPECT_EQ(tsiD(20, 1, 6, "Gaku"), Currency(1020));
    EXPECT_EQ(tsiD(20, 1, 6, "HGaku"), Currency(-80));
    EXPECT_EQ(tsiD(20, 1, 6, "NGaku"), Currency(-20));
    EXPECT_EQ(tsiD(20, 1, 6, "KGaku"), Currency(50));
    EXPECT_EQ(tsiD(20, 1, 6, "KTotal"), Currency(970));
    // 80 less 8 for the return, plus the 20 of the cash slip.
    EXPECT_EQ(tsiD(20, 1, 6, "Zeigaku"), Currency(92));
    // The cash slip pays its 220 and the 20 of tax posted for it, so it leaves nothing owing.
    EXPECT_EQ(tsiD(20, 1, 6, "Genkin"), Currency(240));
    EXPECT_EQ(tsiD(20, 1, 6, "NTotal"), Currency(240));
    EXPECT_EQ(tsiD(20, 1, 6, "Point"), Currency(30));  // A: 3 points x 10
    // July opens with June's remainder: 970 + 92 - 240 = 822, which is also the head's balance.
    EXPECT_EQ(tsiD(20, 1, 7, "Zenkaigaku"), Currency(822));
    EXPECT_EQ(count("TsiD", "SirCode=20"), 13);
    const auto head = rows("SELECT * FROM Tsi WHERE SirCode=20");
    EXPECT_EQ(head.text("SirNamae"), "仕入先");
    EXPECT_EQ(head.text("SbnNamae"), "問屋");
    EXPECT_EQ(head.integer("Sime"), 31);
    EXPECT_EQ(head.currency("Zan"), Currency(822));
}

TEST_P(SupplierPostingTest, ALineWithoutItsHeaderCountsByItsOwnSupplier) {
    addLines({.sales = false, .dno = 5, .partner = 20},
             {{.suu = 1, .price = 300, .tax = 30, .zeiFlag = 1}, {.suu = 1, .price = 110, .tax = 10, .zeiFlag = 2}});
    run();
    EXPECT_EQ(tsiD(20, 1, 6, "Gaku"), Currency(410));
    EXPECT_EQ(tsiD(20, 1, 6, "Zeigaku"), Currency(10));  // the included tax; the line tax needs the header
    EXPECT_EQ(tsiD(20, 1, 6, "Point"), Currency(6));
    EXPECT_EQ(count("Dsd", "ThiFlag<>0"), 0);
}

// Invoice tax is worked out on the sum per rate, not line by line. September's 105 at 8 % gives
// 8.4, cut to 8. October's 105 and 5 are taxed together at 10 %, giving 11, although their getudo
// is still 9 and the first part was posted by an earlier run.
TEST_P(SupplierPostingTest, InvoiceTaxOnBothSidesOfTheChangeDayAcrossRuns) {
    addSlip({.sales = false, .dno = 1, .partner = 21, .date = "2024-09-30", .getudo = 9},
            {{.suu = 1, .price = 105, .zeiFlag = 1}});
    run();
    EXPECT_EQ(tsiD(21, 1, 9, "Zeigaku"), Currency(8));
    addSlip({.sales = false, .dno = 2, .partner = 21, .date = "2024-10-01", .getudo = 9},
            {{.suu = 1, .price = 105, .zeiFlag = 1}});
    addSlip({.sales = false, .dno = 3, .partner = 21, .date = "2024-10-02", .getudo = 9},
            {{.suu = 1, .price = 5, .zeiFlag = 1}});
    run();
    EXPECT_EQ(tsiD(21, 1, 9, "Zeigaku"), Currency(19));  // 8 + 10% of 110
    // The purchases of 105, 105 and 5 make 215, and the tax of 19 brings the balance to 234.
    EXPECT_EQ(value("SELECT Zan FROM Tsi WHERE SirCode=21", {}), Currency(234));
}

TEST_P(SupplierPostingTest, SuppliersOfTwoOfficesAndTheOneTimeSupplier) {
    exec("INSERT INTO Sir (Code, SbnCode, Namae, Sime) VALUES (-1, 0, '諸口', 31)");
    // The same slip number in two offices means two slips, so each office must keep its own 100
    // and 200.
    addSlip({.sales = false, .dno = 1, .office = 1, .partner = 20}, {{.suu = 1}});
    addSlip({.sales = false, .dno = 1, .office = 2, .partner = 20}, {{.suu = 2}});
    addSlip({.sales = false, .dno = 2, .office = 2, .partner = -1}, {{.suu = 3}});
    addSlip({.sales = false, .dno = 3, .office = 2, .partner = 99}, {{.suu = 4}});
    run();
    EXPECT_EQ(tsiD(20, 1, 6, "Gaku"), Currency(100));
    EXPECT_EQ(tsiD(20, 2, 6, "Gaku"), Currency(200));
    EXPECT_EQ(tsiD(-1, 2, 6, "Gaku"), Currency(300));
    EXPECT_EQ(value("SELECT Zan FROM Tsi WHERE SirCode=-1 AND EigCode=2", {}), Currency(300));
    // A supplier the masters do not know: month rows and a head without a
    // name, as the cash slips open it, so the lists show its figures and
    // the year carries its balance.
    EXPECT_EQ(tsiD(99, 2, 6, "Gaku"), Currency(400));
    EXPECT_EQ(count("Tsi", "SirCode=99"), 1);
    EXPECT_EQ(scalar("SELECT SirNamae FROM Tsi WHERE SirCode=99").toString(), QStringLiteral(" "));
    EXPECT_EQ(value("SELECT Zan FROM Tsi WHERE SirCode=99 AND EigCode=2", {}), Currency(400));
}

}  // namespace
}  // namespace zv::test
