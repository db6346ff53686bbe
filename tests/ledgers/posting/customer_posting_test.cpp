/*
 * Posts sales slips to the customer ledger and checks the month rows (TtoD) and heads (Tto)
 * against figures worked out by hand. A test stores slips with addSlip or through slip entry,
 * calls run, and only then reads the ledger, since the figures appear with the run; rows that must
 * exist beforehand are inserted first. A slip that names nothing else belongs to customer 10,
 * office 1, month 6, at a price of 100. Customer 10 is taxed by the tax its lines store, customer
 * 11 per invoice, and customer 12 has delivery places.
 */
#include "ledgers/posting/LedgerFixture.h"

namespace zv::test {
namespace {

class CustomerPostingBase : public LedgerFixture {
protected:
    // A customer head with its 13 month rows and an opening balance.
    void openingBalance(long tor, const Currency &amount) {
        exec("INSERT INTO Tto (TorCode, NouCode, EigCode, TorNamae, Zan) VALUES (?, 0, 1, '前年から', 0)",
             {qlonglong(tor)});
        // Only month 4, the first of the fiscal year, gets the amount. The other rows hold 0, so a
        // later month can show the balance only if the run carried it there.
        for (int m = 1; m <= 13; ++m)
            exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku) VALUES (?, 0, 1, ?, ?)",
                 {qlonglong(tor), m, (m == 4 ? amount : Currency()).toVariant()});
    }
};

// Run on both engines.
class CustomerPostingTest : public OnBothEngines<CustomerPostingBase> {};
ZV_ON_BOTH_ENGINES(CustomerPostingTest);

TEST_P(CustomerPostingTest, ACashSaleCountsAsSaleAndAsCashReceivedWithItsTax) {
    addSlip({.settle = 1}, {{.suu = 10, .tax = 50, .zeiFlag = 1}});
    run();
    // The arguments of ttoD are customer, place, office, month code and column.
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Gaku"), Currency(1000));
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Zeigaku"), Currency(50));
    EXPECT_EQ(ttoD(10, 0, 1, 6, "KTotal"), Currency(1000));
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Genkin"), Currency(1050));
    EXPECT_EQ(ttoD(10, 0, 1, 6, "NTotal"), Currency(1050));
    // The sale and its tax are received at once, so nothing is left to carry: 1000 + 50 - 1050 =
    // 0.
    EXPECT_EQ(ttoD(10, 0, 1, 7, "Zenkaigaku"), Currency(0));
    EXPECT_EQ(value("SELECT Zan FROM Tto WHERE TorCode=10", {}), Currency(0));
    const auto head = rows("SELECT * FROM Tto WHERE TorCode=10");
    EXPECT_EQ(head.text("TorNamae"), "得意先");
    EXPECT_EQ(head.text("TbnNamae"), "小売");
    EXPECT_EQ(head.text("NouNamae"), " ");
    EXPECT_EQ(head.integer("SeiFlag"), 0);
    EXPECT_EQ(head.integer("Sime"), 31);
    EXPECT_EQ(head.integer("Nendo"), 2024);
}

TEST_P(CustomerPostingTest, TheBalanceIsCarriedThroughTheYearFromTheOpeningBalance) {
    openingBalance(10, 10000);
    addSlip({}, {{.suu = 50, .tax = 250, .zeiFlag = 1}});
    run();
    for (int m : {4, 5, 6}) EXPECT_EQ(ttoD(10, 0, 1, m, "Zenkaigaku"), Currency(10000)) << m;
    // The slip adds 50 x 100 + 250 = 5250 in month 6, so 15250 shows from the row after it. The
    // months run in fiscal order, with 1 to 3 after 12, and row 13 takes the balance last.
    for (int m : {7, 8, 9, 10, 11, 12, 1, 2, 3, 13}) EXPECT_EQ(ttoD(10, 0, 1, m, "Zenkaigaku"), Currency(15250)) << m;
    EXPECT_EQ(value("SELECT Zan FROM Tto WHERE TorCode=10", {}), Currency(15250));
    EXPECT_EQ(count("Tto"), 1);  // the head stays as it was, names and all
}

TEST_P(CustomerPostingTest, InvoiceTaxIsTheTaxOfTheMonthsSumHoweverManyRunsPostIt) {
    // At 5% one line of 10 gives 0.5, which becomes 0, while the sum of 20 gives exactly 1. Tax
    // worked out per slip or per run would therefore end at 0.
    session.gTaxRateBefore = Currency(5);
    const QVector<LineDraft> line{{.suu = 1, .price = 10, .tax = 0, .zeiFlag = 1}};
    struct Case {
        const char *name;
        bool runBetween;
    };
    for (const Case c : {Case{"one run", false}, Case{"two runs", true}}) {
        SCOPED_TRACE(c.name);
        // The second case uses slip numbers 1 and 2 again and expects the same sums, so the slips
        // and month rows of the first must go.
        exec("DELETE FROM TtoD");
        exec("DELETE FROM Dud");
        exec("DELETE FROM Dur");
        addSlip({.dno = 1, .partner = 11}, line);
        if (c.runBetween) {
            run();
            EXPECT_EQ(ttoD(11, 0, 1, 6, "Zeigaku"), Currency(0));
        }
        addSlip({.dno = 2, .partner = 11}, line);
        run();
        // With a run in between, the first 10 is already posted with tax 0; the second run must
        // tax the month's whole 20, not just the 10 it adds.
        EXPECT_EQ(ttoD(11, 0, 1, 6, "Zeigaku"), Currency(1));
        EXPECT_EQ(ttoD(11, 0, 1, 6, "Gaku"), Currency(20));
    }
}

TEST_P(CustomerPostingTest, InvoiceTaxIsTakenBackWithTheLinesItWasComputedOn) {
    session.gTaxRateBefore = Currency(5);
    addSlip({.dno = 1, .partner = 11}, {{.suu = 1, .price = 10, .zeiFlag = 1}, {.suu = 1, .price = 10, .zeiFlag = 1}});
    run();
    EXPECT_EQ(ttoD(11, 0, 1, 6, "Zeigaku"), Currency(1));
    // The slip deleted after posting: its negated copy waits for the run.
    exec("UPDATE Dud SET Dno = -1, Suu = -Suu, UGaku = -UGaku, UTanka = -UTanka, ThiFlag = -1");
    // The slip's head takes the same negative number as its lines, so the two still belong
    // together when the run reads them.
    exec("UPDATE Dur SET Dno = -1");
    run();
    EXPECT_EQ(ttoD(11, 0, 1, 6, "Zeigaku"), Currency(0));
    EXPECT_EQ(ttoD(11, 0, 1, 6, "Gaku"), Currency(0));
}

TEST_P(CustomerPostingTest, EachSideOfTheTaxChangeDayIsTaxedAndRoundedByItself) {
    // Both slips are posted to month 9 although the second is dated in October, so the rate has to
    // follow the date and not the month code. Taxed together at 10%, the 210 would give 21 instead
    // of 8 + 10 = 18.
    addSlip({.dno = 1, .partner = 11, .date = "2024-09-30", .getudo = 9}, {{.suu = 1, .price = 105, .zeiFlag = 1}});
    addSlip({.dno = 2, .partner = 11, .date = "2024-10-01", .getudo = 9}, {{.suu = 1, .price = 105, .zeiFlag = 1}});
    // Tax typed by hand on account does not count for a customer taxed per
    // invoice; tax contained in a price does, and so does the tax a cash
    // slip stores, which its cash takes in.
    addSlip({.dno = 3, .partner = 11, .date = "2024-10-01", .getudo = 9},
            {{.suu = 1, .price = 100, .tax = 7, .zeiFlag = 4}, {.suu = 1, .price = 110, .tax = 10, .zeiFlag = 2}});
    addSlip({.dno = 4, .partner = 11, .settle = 1, .date = "2024-10-01", .getudo = 9},
            {{.suu = 1, .price = 100, .tax = 10, .zeiFlag = 1}});
    run();
    // 8% of 105 = 8.4 -> 8; 10% of 105 = 10.5 -> 10; included 10; the cash slip's 10
    EXPECT_EQ(ttoD(11, 0, 1, 9, "Zeigaku"), Currency(38));
    // Cash comes from slip 4 alone, 100 with its tax of 10; the slips on account add none.
    EXPECT_EQ(ttoD(11, 0, 1, 9, "Genkin"), Currency(110));
}

TEST_P(CustomerPostingTest, DeliveryPlacesInvoicedThroughTheCustomerAddIntoItsTotalRow) {
    addSlip({.dno = 1, .partner = 12, .nou = 1}, {{.suu = 10, .tax = 100, .zeiFlag = 1}});
    addSlip({.dno = 2, .partner = 12, .nou = 2}, {{.suu = 20, .tax = 200, .zeiFlag = 1}});
    run();
    EXPECT_EQ(ttoD(12, 1, 1, 6, "Gaku"), Currency(1000));
    EXPECT_EQ(ttoD(12, 2, 1, 6, "Gaku"), Currency(2000));
    // Only place 1 (SeiFlag 1) adds into the total row. Place 2 (SeiFlag 2) is billed on its own,
    // so its 2000 stays out and the total is 1000, not 3000.
    EXPECT_EQ(ttoD(12, 0, 1, 6, "Gaku"), Currency(1000));
    EXPECT_EQ(ttoD(12, 0, 1, 6, "Zeigaku"), Currency(100));
    EXPECT_EQ(value("SELECT Zan FROM Tto WHERE TorCode=12 AND NouCode=0", {}), Currency(1100));
    EXPECT_EQ(value("SELECT Zan FROM Tto WHERE TorCode=12 AND NouCode=2", {}), Currency(2200));
    // Three keys, the total row and two places, with 13 month rows each.
    EXPECT_EQ(count("TtoD", "TorCode=12"), 39);
    const auto heads = rows("SELECT NouCode, NouNamae, SeiFlag FROM Tto WHERE TorCode=12 ORDER BY NouCode");
    ASSERT_EQ(heads.recordCount(), 3);
    const QStringList expected{" /0", "一号店/1", "二号店/2"};
    QStringList got;
    for (auto r = heads; !r.eof(); r.moveNext())
        got << r.text("NouNamae") + '/' + QString::number(r.integer("SeiFlag"));
    EXPECT_EQ(got, expected);

    // The customer's own slip joins the total row; another month's run
    // leaves June as it is.
    addSlip({.dno = 3, .partner = 12}, {{.suu = 3}});
    addSlip({.dno = 4, .partner = 12, .nou = 1, .date = "2024-07-01", .getudo = 7}, {{.suu = 1}});
    run();
    EXPECT_EQ(ttoD(12, 0, 1, 6, "Gaku"), Currency(1300));
    EXPECT_EQ(ttoD(12, 0, 1, 7, "Gaku"), Currency(100));
    // June closes at 1100 + 300 and July adds 100 through place 1; the two later slips carry no
    // tax.
    EXPECT_EQ(ttoD(12, 0, 1, 8, "Zenkaigaku"), Currency(1500));
}

TEST_P(CustomerPostingTest, ACorrectedSlipLeavesOnlyItsNewFigures) {
    auto d = draft("Dur", 1, {"1"});
    linesOf(d)[0].Suu = 1;
    linesOf(d)[0].UTanka = 1000;
    linesOf(d)[0].UGaku = 1000;
    linesOf(d)[0].ZeiGaku = 0;
    ASSERT_TRUE(save(d).saved);
    run();
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Gaku"), Currency(1000));
    d.mode = slips::SlipMode::Edit;
    linesOf(d)[0].UTanka = 1200;
    linesOf(d)[0].UGaku = 1200;
    ASSERT_TRUE(save(d).saved);
    // The replaced version waits under a negative number until the run takes it back: 1000 - 1000
    // + 1200 = 1200.
    EXPECT_EQ(count("Dud", "Dno<0"), 1);
    run();
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Gaku"), Currency(1200));
    EXPECT_EQ(count("Dud", "Dno<0") + count("Dur", "Dno<0"), 0);
    EXPECT_EQ(count("Dud", "ThiFlag<>0"), 0);
}

TEST_P(CustomerPostingTest, MonthThirteenIsAddedToTheCarryOverRowOutsideTheYearsBalance) {
    addSlip({.dno = 1, .date = "2025-03-10", .getudo = 12}, {{.suu = 1, .price = 400}});
    addSlip({.dno = 2, .date = "2025-04-02", .getudo = 13}, {{.suu = 1, .price = 700}});
    run();
    EXPECT_EQ(ttoD(10, 0, 1, 13, "Gaku"), Currency(700));
    // Row 13 opens on the 400 the year closes with. Its own 700 shows in Gaku but enters neither
    // this balance nor Zan.
    EXPECT_EQ(ttoD(10, 0, 1, 13, "Zenkaigaku"), Currency(400));
    EXPECT_EQ(value("SELECT Zan FROM Tto WHERE TorCode=10", {}), Currency(400));
}

TEST_P(CustomerPostingTest, EmptyAmountsCountAsZeroEverywhere) {
    addSlip({.settle = 1}, {{.suu = 2, .price = 50}});
    exec("UPDATE Dud SET ZeiGaku = NULL, ZeiFlag = 1");
    exec("INSERT INTO Tto (TorCode, NouCode, EigCode, Zan) VALUES (10, 0, 1, 0)");
    for (int m = 1; m <= 13; ++m)
        exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku) VALUES (10, 0, 1, ?, 0)", {m});
    // In SQL a sum with NULL is NULL, so adding the slip's 100 to these figures would lose it
    // unless the run reads them as 0. The slip's own NULL tax puts the cash amount to the same
    // test.
    exec("UPDATE TtoD SET Gaku = NULL, Genkin = NULL, KTotal = NULL WHERE Getudo = 6");
    run();
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Gaku"), Currency(100));
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Genkin"), Currency(100));
    EXPECT_EQ(count("TtoD", "Gaku IS NULL OR Zeigaku IS NULL OR Genkin IS NULL OR KTotal IS NULL OR NTotal IS NULL "
                            "OR Zenkaigaku IS NULL"),
              0);
}

TEST_P(CustomerPostingTest, PointsByKindAndOfficeAndMissingMonthRowsCompleted) {
    exec("INSERT INTO Tto (TorCode, NouCode, EigCode, Zan) VALUES (10, 0, 2, 0)");
    // Office 2 starts with a single month row that already holds 5, so the run must add to it and
    // create the other twelve.
    exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Gaku, KTotal) VALUES (10, 0, 2, 6, 5, 5)");
    // Both slips have number 1 and differ only by office, so their lines must be matched by number
    // and office together.
    addSlip({.dno = 1, .office = 1}, {{.suu = 4}, {.hin = "B", .suu = 4}});
    addSlip({.dno = 1, .office = 2}, {{.suu = -1, .kubun = 1}});
    run();
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Point"), Currency(12));
    // The figures fit 3 points for a piece of the default product and none for B: 4 x 3 = 12 in
    // office 1, and -3 for the piece returned here.
    EXPECT_EQ(ttoD(10, 0, 2, 6, "Point"), Currency(-3));
    EXPECT_EQ(ttoD(10, 0, 2, 6, "Gaku"), Currency(5));
    EXPECT_EQ(ttoD(10, 0, 2, 6, "HGaku"), Currency(-100));
    EXPECT_EQ(count("TtoD", "EigCode=2"), 13);
    // The return goes to HGaku and leaves Gaku at 5, but both count in the balance: 5 - 100 = -95.
    EXPECT_EQ(ttoD(10, 0, 2, 7, "Zenkaigaku"), Currency(-95));
}

}  // namespace
}  // namespace zv::test
