/*
 * Checks that rebuilding ledger months from the stored slips gives the same rows as posting those
 * slips did. The tests share one prepared year: slips are posted, receipts and payments are added
 * to the balances, and further changes are left waiting. The usual pattern is to run the postings,
 * keep a dump of the ledger tables as the right answer, spoil chosen columns with plain SQL,
 * rebuild, and compare the whole dump again. Order matters: a dump taken before the run still
 * lacks the waiting changes, and one taken after the damage proves a rollback instead of a repair.
 */
#include "ledgers/engine/DaichouBalance.h"
#include "ledgers/engine/LedgerRebuild.h"
#include "ledgers/engine/LedgerSide.h"
#include "ledgers/engine/RecoveryCommands.h"
#include "ledgers/posting/LedgerFixture.h"
#include "ledgers/posting/LedgerSnapshot.h"
#include "shell/LedgerRebuilds.h"
#include "support/FakeDialogs.h"

#include <QRegularExpression>

namespace zv::test {
namespace {

using ledgers::LedgerSide;
using ledgers::RebuildKind;

// Holds the prepared year and the helpers around it. Expected figures in the tests, such as 700
// for partner 10 in June, come from the slips entered here, so changing a quantity or price means
// recalculating them.
class LedgerRebuildBase : public LedgerFixture {
protected:
    ledgers::PostingContext context() { return ledgers::PostingContext::of(session, {}); }
    // The range 4 to 3 crosses the year's end, April through March. RebuildMonths takes a single
    // office, hence the loop over both.
    void rebuildYear(RebuildKind kind = RebuildKind::All) {
        for (int office : {1, 2}) ledgers::RebuildMonths(context(), 4, 3, kind, office);
    }
    // A posted year of both offices, then changes waiting for the run.
    void postedYearWithWaitingChanges() {
        addSlip({.dno = 1}, {{.suu = 2, .price = 100, .tax = 20, .zeiFlag = 1}, {.hin = "S", .suu = 1, .amount = Currency(700)}});
        addSlip({.dno = 2, .partner = 11, .date = "2024-10-03", .getudo = 10}, {{.suu = 1, .price = 105, .zeiFlag = 1}});
        addSlip({.dno = 3, .office = 2, .partner = 12, .nou = 1, .settle = 1}, {{.suu = 1, .price = 90, .tax = 9, .zeiFlag = 1}});
        addSlip({.sales = false, .dno = 1}, {{.suu = 5, .price = 60, .tax = 30, .zeiFlag = 1}});
        addSlip({.sales = false, .dno = 2, .partner = 21, .date = "2025-02-01", .getudo = 2}, {{.hin = "C", .suu = 3}});
        // These receipt rows and the payment row below must agree with the totals handed to the
        // balances after the run: 150 and 50 for partner 10, 40 for partner 12, 200 for supplier
        // 20. A rebuild reads the rows while the ledgers got the totals, so a difference would
        // show up as a changed ledger.
        exec("INSERT INTO Dny (Dno, Eda, TorCode, NouCode, Kubun, NGaku, Getudo, EigCode) VALUES "
             "(1, 1, 10, 0, 1, 150, 6, 1), (1, 2, 10, 0, 3, 50, 6, 1), (2, 1, 12, 1, 5, 40, 6, 2)");
        exec("INSERT INTO Dsh (Dno, Eda, SirCode, Kubun, sGaku, Getudo, EigCode) VALUES (1, 1, 20, 3, 200, 6, 1)");
        // Posts what has been entered so far. It has to come before the correction below, which
        // must find slip 1 already in the ledgers and stay waiting itself.
        run();
        // Receipts and payments reach the ledgers when their slips are saved.
        PartnerTotals receipt, offset, payment;
        receipt.Genkin = 150;
        receipt.Furikomi = 50;
        Daichou::TorBalance(session, 10, 0, receipt, 6, 1, 0);
        offset.Sousai = 40;
        Daichou::TorBalance(session, 12, 1, offset, 6, 2, 1);
        payment.Furikomi = 200;
        Daichou::PartnerBalance(session, ledgers::LedgerSide::ofPurchases(), 20, 0, payment, 6, 1);
        // Waiting: slip 1 corrected, a new sale.
        exec("UPDATE Dud SET Dno = -1, Suu = -Suu, UTanka = -UTanka, UGaku = -UGaku, ZeiGaku = -ZeiGaku, ThiFlag = -1 "
             "WHERE Dno = 1 AND EigCode = 1");
        // The header follows its lines to number -1, which frees number 1 for the new version.
        // Done after the next addSlip, this update would catch the new header too.
        exec("UPDATE Dur SET Dno = -1 WHERE Dno = 1 AND EigCode = 1");
        addSlip({.dno = 1}, {{.suu = 7, .price = 100, .tax = 70, .zeiFlag = 1}});
        addSlip({.dno = 4, .date = "2024-11-11", .getudo = 11}, {{.hin = "B", .suu = 2}});
    }
    // Dumps whole tables, so a comparison also notices rows that were added or lost, not just
    // changed figures.
    QMap<QString, QStringList> ledgers() { return dump(session.db(), LedgerTables); }
};

// Run on both engines.
class LedgerRebuildTest : public OnBothEngines<LedgerRebuildBase> {};
ZV_ON_BOTH_ENGINES(LedgerRebuildTest);

// The first rebuild happens while changes wait: it must neither count the waiting lines nor touch
// their marks, or the following run would post them twice or not at all. The slip tables are
// therefore compared as well as the ledgers.
TEST_P(LedgerRebuildTest, RebuildingAPostedYearChangesNoRowAndWaitingChangesStillReachTheLedgersOnce) {
    postedYearWithWaitingChanges();
    const auto posted = ledgers();
    const auto marks = dump(session.db(), {"Dud", "Dsd", "Dur", "Dsr"});
    rebuildYear();
    EXPECT_EQ(ledgers(), posted);
    EXPECT_EQ(dump(session.db(), {"Dud", "Dsd", "Dur", "Dsr"}), marks);
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Furikomi"), Currency(50));
    EXPECT_EQ(ttoD(12, 0, 2, 6, "Sousai"), Currency(40));
    EXPECT_EQ(tsiD(20, 1, 6, "Furikomi"), Currency(200));

    // The copy is taken while the changes still wait; after run() it would have nothing left to
    // post and could not serve as a comparison.
    auto oracleDb = copyYear("oracle");
    ledgers::RunLedger(ledgers::PostingContext::of(sessionOn(oracleDb), {}), -1, true);
    run();
    EXPECT_EQ(ledgers(), dump(*oracleDb, LedgerTables));
    rebuildYear();
    EXPECT_EQ(ledgers(), dump(*oracleDb, LedgerTables));
    // Slip 1 was first posted as 2 × 100 + 700 = 900. The run takes back 900 and adds the new
    // version's 7 × 100, leaving 700.
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Gaku"), Currency(700));
}

// Damages sales, stock, opening balances, totals and tax, then rebuilds June alone. Figures that
// add up a month's slips are spoiled in June only, since later months are not recounted; carried
// figures are spoiled in later months too, because the rebuild has to carry them on through the
// year.
TEST_P(LedgerRebuildTest, AMonthRebuildPutsDoubtedFiguresRightAndCarriesTheYear) {
    postedYearWithWaitingChanges();
    run();
    const auto right = ledgers();
    exec("UPDATE ThiD SET USuu = 99, UGaku = 1 WHERE Getudo = 6 AND EigCode = 1");
    exec("UPDATE ThiD SET TSuu = 77 WHERE Getudo = 9 AND EigCode = 1");
    // The CASE keeps July's Gaku intact while its Zenkaigaku is spoiled: a June rebuild can mend
    // the carried balance of July but not its sales.
    exec("UPDATE TtoD SET Gaku = CASE WHEN Getudo = 6 THEN 1 ELSE Gaku END, Zenkaigaku = 5 "
         "WHERE Getudo IN (6, 7) AND EigCode = 1");
    exec("UPDATE Tto SET Zan = 3");
    exec("UPDATE TsiD SET Zeigaku = NULL WHERE Getudo = 6");
    ledgers::RebuildMonths(context(), 6, 6, RebuildKind::All, 1);
    // Product A has no moves in office 1 in September, so its stock must equal August's instead of
    // the 77 written above.
    EXPECT_EQ(thiD("A", "1", 1, 9, "TSuu"), thiD("A", "1", 1, 8, "TSuu"));
    // The damage to Tto and TsiD was not limited to one office, so the full comparison can match
    // only after office 2 is rebuilt too.
    ledgers::RebuildMonths(context(), 6, 6, RebuildKind::All, 2);
    EXPECT_EQ(ledgers(), right);
}

// The stock has to be worked out anew from the moves. Adjusting it by the difference between the
// old and new quantity, 99 - 2 = 97, would spoil a stock that was right.
TEST_P(LedgerRebuildTest, OneYearRebuildRepairsTheStockAfterADamagedQuantity) {
    postedYearWithWaitingChanges();
    run();
    const auto right = ledgers();
    // November's sale of B counted 99 instead of 2; its stock and the
    // later months' as the run had left them.
    exec("UPDATE ThiD SET USuu = 99 WHERE Getudo = 11 AND EigCode = 1 AND HinCode = 'B'");
    rebuildYear(RebuildKind::Products);
    EXPECT_EQ(ledgers(), right);
}

// Class code 99 stands for a class without a master row. The partner's name and closing day must
// still arrive, with the class name becoming NULL; a join that drops partners lacking a class
// would leave the old values.
TEST_P(LedgerRebuildTest, TheMasterReflectionReachesPartnersWithoutAClassRow) {
    postedYearWithWaitingChanges();
    run();
    exec("UPDATE Tor SET Namae = '新しい名前', Sime = 15, TbnCode = 99 WHERE Code = 12");
    exec("UPDATE Sir SET Namae = '新しい仕入先', Sime = 15, SbnCode = 99 WHERE Code = 20");
    ledgers::ReflectCustomerMaster(session.db());
    ledgers::ReflectSupplierMaster(session.db());
    EXPECT_EQ(count("Tto", "TorCode = 12 AND (Sime <> 15 OR TorNamae <> '新しい名前' OR TbnCode <> 99 "
                           "OR TbnNamae IS NOT NULL)"), 0);
    // Guards the check above, which would also pass if the partner had no ledger rows.
    EXPECT_GT(count("Tto", "TorCode = 12"), 0);
    EXPECT_EQ(count("Tsi", "SirCode = 20 AND (Sime <> 15 OR SirNamae <> '新しい仕入先' OR SbnCode <> 99 "
                           "OR SbnNamae IS NOT NULL)"), 0);
    EXPECT_GT(count("Tsi", "SirCode = 20"), 0);
}

TEST_P(LedgerRebuildTest, AFailingRebuildLeavesTheMonthAsItWasAndStopsTheRange) {
    postedYearWithWaitingChanges();
    run();
    exec("UPDATE TtoD SET Gaku = 1 WHERE Getudo IN (6, 7, 8) AND EigCode = 1");
    // Dumped rows are joined with bars, starting with partner, place, office and month, so the
    // pattern picks office 1's rows for July and August.
    const auto july = dump(session.db(), {"TtoD"})["TtoD"].filter(QRegularExpression("^\\d+\\|\\d+\\|1\\|[78]\\|"));
    failWrites("UPDATE OF Gaku", "slip.TtoD", "NEW.Getudo = 7");
    EXPECT_THROW(ledgers::RebuildMonths(context(), 6, 8, RebuildKind::Customers, 1), db::DbError);
    stopFailing();
    // June rebuilt; July rolled back whole; August never reached.
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Gaku"), Currency(700));
    EXPECT_EQ(dump(session.db(), {"TtoD"})["TtoD"].filter(QRegularExpression("^\\d+\\|\\d+\\|1\\|[78]\\|")), july);
    EXPECT_EQ(ttoD(10, 0, 1, 8, "Gaku"), Currency(1));
}

// All ledgers of one month share a transaction. The damaged 99 in the product ledger is the
// evidence: had that ledger been committed by itself, the 99 would be gone when the customer
// ledger failed.
TEST_P(LedgerRebuildTest, ARebuildOfAllLedgersRollsItsWholeMonthBackOnAFailure) {
    postedYearWithWaitingChanges();
    run();
    exec("UPDATE ThiD SET USuu = 99 WHERE Getudo = 7 AND EigCode = 1");
    exec("UPDATE TtoD SET Gaku = 1 WHERE Getudo = 7 AND EigCode = 1");
    const auto doubted = ledgers();
    // July's customer ledger fails after its product ledger was rebuilt.
    failWrites("UPDATE OF Gaku", "slip.TtoD", "NEW.Getudo = 7");
    EXPECT_THROW(ledgers::RebuildMonths(context(), 7, 7, RebuildKind::All, 1), db::DbError);
    stopFailing();
    EXPECT_EQ(ledgers(), doubted);
}

TEST_P(LedgerRebuildTest, ALineCountsInTheStockOfItsDaysMonthAndInTheAccountOfItsMonthCode) {
    postedYearWithWaitingChanges();
    // Sold on 28 June after June's closing day: July's month code.
    addSlip({.dno = 5, .date = "2024-06-28", .getudo = 7}, {{.hin = "B", .suu = 3, .price = 100, .tax = 30, .zeiFlag = 1}});
    addSlip({.sales = false, .dno = 3, .date = "2024-06-29", .getudo = 7}, {{.hin = "B", .suu = 4, .price = 50, .zeiFlag = 1}});
    run();
    const auto right = ledgers();
    // Both months are cleared so that the rebuild must place the figures itself. The sale's 3
    // pieces belong to June's stock by date, while its 3 × 100 = 300 belongs to July's account by
    // month code.
    exec("UPDATE ThiD SET SSuu = 0, USuu = 0, UGaku = 0 WHERE Getudo IN (6, 7)");
    exec("UPDATE TtoD SET Gaku = 0 WHERE Getudo IN (6, 7)");
    exec("UPDATE TsiD SET Gaku = 0 WHERE Getudo IN (6, 7)");
    for (int office : {1, 2}) ledgers::RebuildMonths(context(), 6, 7, RebuildKind::All, office);
    EXPECT_EQ(ledgers(), right);
    EXPECT_EQ(thiD("B", "1", 1, 6, "USuu"), Currency(3));
    EXPECT_EQ(thiD("B", "1", 1, 6, "SSuu"), Currency(4));
    EXPECT_EQ(thiD("B", "1", 1, 7, "USuu"), Currency(0));
    EXPECT_EQ(ttoD(10, 0, 1, 7, "Gaku"), Currency(300));
}

TEST_P(LedgerRebuildTest, StepZeroCompletesMonthCodesOneByOne) {
    exec("INSERT INTO Tto (TorCode, NouCode, EigCode, Zan) VALUES (10, 0, 2, 0)");
    // Twelve months plus code 101 already make 13 rows, yet code 13 is absent. Completing by row
    // count would take this partner for complete, so the codes have to be checked singly.
    for (int m : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 101})
        exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo) VALUES (10, 0, 2, ?)", {m});
    exec("INSERT INTO TsiD (SirCode, EigCode, Getudo) VALUES (20, 1, 5)");
    // Asks for April of office 1, yet the rows expected below include office 2's: completing the
    // month codes is not limited to the month and office being rebuilt.
    ledgers::RebuildMonths(context(), 4, 4, RebuildKind::All, 1);
    EXPECT_EQ(count("TtoD", "TorCode=10 AND EigCode=2 AND Getudo BETWEEN 1 AND 13"), 13);
    EXPECT_EQ(count("TtoD", "Getudo=101"), 1);
    EXPECT_EQ(count("TsiD", "SirCode=20"), 13);
    EXPECT_EQ(count("TtoD", "TorCode=10 AND NouCode=0 AND EigCode=2 AND Getudo=13"), 1);
    EXPECT_EQ(count("TtoD", "TorCode=10 AND NouCode=1"), 0) << "no rows for a place the customer has not";
    EXPECT_EQ(count("TsiD", "SirCode=20 AND EigCode=1 AND Getudo=7"), 1);
}

// From 10 to 3 means October to December and then January to March. The marker 12345 matches no
// real figure, so a month that still holds it was not recounted.
TEST_P(LedgerRebuildTest, ARangeRebuildsItsMonthsOnlyAcrossTheYearsEnd) {
    postedYearWithWaitingChanges();
    run();
    exec("UPDATE TtoD SET Gaku = 12345 WHERE EigCode = 1 AND Getudo BETWEEN 1 AND 12");
    ledgers::RebuildMonths(context(), 10, 3, RebuildKind::Customers, 1);
    for (int m : {10, 11, 12, 1, 2, 3}) EXPECT_NE(ttoD(10, 0, 1, m, "Gaku"), Currency(12345)) << m;
    for (int m : {4, 5, 6, 7, 8, 9}) EXPECT_EQ(ttoD(10, 0, 1, m, "Gaku"), Currency(12345)) << m;
}

TEST_P(LedgerRebuildTest, ByClosingDayTheBalancesAreCarriedFromTheMonthBefore) {
    postedYearWithWaitingChanges();
    run();
    struct Case {
        int getudo;
        int from;  // the month whose balance is carried on
    };
    // Months in fiscal order, so that the month before January is December and comparisons go by
    // position instead of month number.
    const QVector<int> fiscal{4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};
    // For June the carrying starts from May, so April and May keep 999 and June is the first month
    // recalculated. April has no earlier month in the year and starts from itself; code 13 starts
    // from December.
    for (const Case c : {Case{6, 5}, Case{4, 4}, Case{13, 12}, Case{3, 2}}) {
        SCOPED_TRACE(c.getudo);
        run();
        const auto right = ledgers();
        exec("UPDATE TtoD SET Zenkaigaku = 999 WHERE EigCode = 1 AND Getudo BETWEEN 1 AND 12");
        ledgers::RebuildByClosingDay(context(), LedgerSide::ofSales(), c.getudo, 0, 1);
        const int start = fiscal.indexOf(c.from);
        for (int i = 0; i < 12; ++i) {
            // The lower bound avoids index -1 for April. The value computed there goes unused,
            // because April is at or before the start in each case.
            const int m = fiscal[i], p = fiscal[std::max(i - 1, 0)];
            const Currency carried = ttoD(10, 0, 1, p, "Zenkaigaku") + ttoD(10, 0, 1, p, "KTotal") +
                                     ttoD(10, 0, 1, p, "Zeigaku") - ttoD(10, 0, 1, p, "NTotal");
            EXPECT_EQ(ttoD(10, 0, 1, m, "Zenkaigaku"), i <= start ? Currency(999) : carried) << m;
        }
        // Carried on from the month before: 999 plus what came after it.
        exec("UPDATE TtoD SET Zenkaigaku = 0 WHERE EigCode = 1 AND Getudo = 4");
        // Puts the year back for the next case: with April's opening balance at 0 again,
        // rebuilding April carries correct balances through to March.
        ledgers::RebuildMonths(context(), 4, 4, RebuildKind::Customers, 1);
        EXPECT_EQ(ledgers(), right);
    }
}

TEST_P(LedgerRebuildTest, ByClosingDayOnlyThatDaysPartnersAreRebuilt) {
    postedYearWithWaitingChanges();
    run();
    const Currency june12 = ttoD(12, 0, 2, 6, "Sousai");
    exec("UPDATE TtoD SET Gaku = 5, Sousai = 5 WHERE Getudo = 6");
    exec("UPDATE TsiD SET Gaku = 5 WHERE Getudo = 6");
    // Both offices are rebuilt for day 31, so partner 12 in office 2 stays damaged because of its
    // closing day and not because its office was left out.
    for (int office : {1, 2}) ledgers::RebuildByClosingDay(context(), LedgerSide::ofSales(), 6, 31, office);
    ledgers::RebuildByClosingDay(context(), LedgerSide::ofPurchases(), 6, 20, 1);
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Gaku"), Currency(700));
    EXPECT_EQ(ttoD(12, 0, 2, 6, "Gaku"), Currency(5));  // closes on the 20th
    EXPECT_EQ(ttoD(12, 0, 2, 6, "Sousai"), Currency(5));
    EXPECT_EQ(tsiD(20, 1, 6, "Gaku"), Currency(5));     // closes on the 31st
    // The balance lists' "再集計" for office 2.
    FakeDialogs dialogs;
    QStringList shown;
    session.gEigCode = 2;  // the balance lists' rebuild works in the office of the session it is given
    EXPECT_TRUE(LedgerRebuilds::run(LedgerRebuilds::Month{true, 6, 20, [&](const QString &text) { shown << text; }, &session}));
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    // Slip 3's 1 × 90, now that day 20 and office 2 were asked for. The slip was entered for place
    // 1, and its amount is read here at place 0.
    EXPECT_EQ(ttoD(12, 0, 2, 6, "Gaku"), Currency(90));
    EXPECT_EQ(ttoD(12, 0, 2, 6, "Sousai"), june12);

}

TEST_P(LedgerRebuildTest, MonthBoxesAndTheRepairsOfTheRecoveryScreen) {
    struct Box {
        const char *text;
        // Empty where the text must be refused, as with "12月" or "13".
        std::optional<int> month;
    };
    // Read as every figure box reads its text: no number is no month, never
    // another one; full-width digits are the digits they show.
    for (const Box &b : {Box{"12", 12}, Box{" 4 ", 4}, Box{"１２", 12}, Box{"12月", {}}, Box{"1a2", {}}, Box{"12-3", {}},
                         Box{"1.5", {}}, Box{"0", {}}, Box{"13", {}}, Box{"", {}}, Box{"abc", {}}})
        EXPECT_EQ(ledgers::MonthOfBox(QString::fromUtf8(b.text)), b.month) << b.text;

    postedYearWithWaitingChanges();
    exec("UPDATE TtoD SET KTotal = NULL, Point = NULL WHERE Getudo = 101 OR Getudo = 6");
    exec("UPDATE ThiD SET KSuu = NULL");
    // Clears the NULLs set above in both the customer and the product ledger, in one call without
    // a month or office.
    ledgers::RepairNullAmounts(session.db());
    EXPECT_EQ(count("TtoD", "KTotal IS NULL OR Point IS NULL") + count("ThiD", "KSuu IS NULL"), 0);

    exec("UPDATE Tor SET Namae = '新しい名前', Sime = 15 WHERE Code = 12");
    // The place name in the ledger is these two parts joined, "一号" + "駅前店". Place 0 is expected to
    // hold a single space instead.
    exec("UPDATE Nou SET Namae = '一号', Tenmei = '駅前店' WHERE TorCode = 12 AND Code = 1");
    // Code 2 gets its master row in the next statement, while none is added for MakCode 7; the
    // reflected names are expected to be "雑貨" and NULL.
    exec("UPDATE Hin SET DaiCode = 2, MakCode = 7 WHERE Code = 'A'");
    exec("INSERT INTO Dai (DaiCode, Namae) VALUES (2, '雑貨')");
    ledgers::ReflectCustomerMaster(session.db());
    ledgers::ReflectProductMaster(session.db());
    EXPECT_EQ(scalar("SELECT TorNamae FROM Tto WHERE TorCode=12 AND NouCode=1").toString(), "新しい名前");
    EXPECT_EQ(scalar("SELECT NouNamae FROM Tto WHERE TorCode=12 AND NouCode=1").toString(), "一号駅前店");
    EXPECT_EQ(scalar("SELECT NouNamae FROM Tto WHERE TorCode=12 AND NouCode=0").toString(), " ");
    EXPECT_EQ(scalar("SELECT DaiNamae FROM Thi WHERE HinCode='A' AND SizCode='1'").toString(), "雑貨");
    EXPECT_TRUE(scalar("SELECT MakNamae FROM Thi WHERE HinCode='A' AND SizCode='1'").isNull());
    EXPECT_EQ(scalar("SELECT HinNamae FROM Thi WHERE HinCode='A' AND SizCode='1'").toString(), "商品A");
}

}  // namespace
}  // namespace zv::test
