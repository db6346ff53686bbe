#include "InterimFixture.h"

#include "billing/interim/PeriodTotals.h"
#include "billing/invoices/MonthlyUpdate.h"
#include "foundation/YearFixture.h"
#include "support/EngineYear.h"
#include "support/TestServices.h"

namespace zv::test {
namespace {

// The recount's statements are the same on both engines.
class PeriodTotalsTest : public OnBothEngines<InterimTest> {
protected:
    void SetUp() override {
        if (engine() == TestEngine::Server) ZV_REQUIRE_SERVER();
        if (IsSkipped() || HasFatalFailure()) return;
        OnBothEngines<InterimTest>::SetUp();
        started = true;
    }
    void TearDown() override {
        if (started) OnBothEngines<InterimTest>::TearDown();
    }
    bool started = false;
};
ZV_ON_BOTH_ENGINES(PeriodTotalsTest);

TEST_P(PeriodTotalsTest, ReceiptsAndSalesAreCountedByKindAndARecountForgetsWhatLeftThePeriod) {
    addCustomer(1);
    periodReceipt(20, 1, 0, 1, 10000);
    periodReceipt(21, 1, 0, 3, 5000);
    periodSale(10, 1, 0, {{0, Currency(100000)}, {1, Currency(-5000)}, {2, Currency(-1000)}});
    interim::RecountCustomers(session(), {1});
    EXPECT_EQ(period(1, 0, "Genkin"), Currency(10000));
    EXPECT_EQ(period(1, 0, "Furikomi"), Currency(5000));
    EXPECT_EQ(period(1, 0, "NTotal"), Currency(15000));
    EXPECT_EQ(period(1, 0, "Gaku"), Currency(100000));
    EXPECT_EQ(period(1, 0, "HGaku"), Currency(-5000));
    EXPECT_EQ(period(1, 0, "NGaku"), Currency(-1000));
    EXPECT_EQ(period(1, 0, "KTotal"), Currency(94000));

    exec("DELETE FROM TempDud WHERE Class = 201 AND Dno = 21");
    exec("DELETE FROM TempDud WHERE Class = 101 AND Dno = 10");
    interim::RecountCustomers(session(), {1});
    EXPECT_EQ(period(1, 0, "Furikomi"), Currency(0));
    EXPECT_EQ(period(1, 0, "NTotal"), Currency(10000));
    EXPECT_EQ(period(1, 0, "Gaku"), Currency(0));
    EXPECT_EQ(period(1, 0, "KTotal"), Currency(0));
    EXPECT_EQ(period(1, 0, "Zeigaku"), Currency(0));
}

// A line without kind counts as a sale, a kind the period does not know
// in no sales amount (its tax-added amount is still taxed), and an
// undated tax-added line at the rate before the change.
TEST_P(PeriodTotalsTest, LinesWithoutKindOrDateAndUnknownKindsAreCountedAsBefore) {
    addCustomer(1);
    exec("UPDATE Tor SET Zeituuchi = 1, HsuType = 1, Hsu = 1");
    periodSale(10, 1, 0, {{0, Currency(10000)}, {1, Currency(-1000)}, {5, Currency(700)}});
    periodSale(11, 1, 0, {{0, Currency(5000)}});
    exec("UPDATE Dud SET Kubun = NULL, Hizuke = NULL WHERE Dno = 11");
    interim::RecountCustomers(session(), {1});
    EXPECT_EQ(period(1, 0, "Gaku"), Currency(15000));
    EXPECT_EQ(period(1, 0, "HGaku"), Currency(-1000));
    EXPECT_EQ(period(1, 0, "KTotal"), Currency(14000));
    EXPECT_EQ(period(1, 0, "Zeigaku"), Currency(970 + 400));
}

// Each customer of the list is counted once, and a recount writes the
// rows of its own customers only.
TEST_P(PeriodTotalsTest, ACustomerListedTwiceIsCountedOnceAndALaterRecountLeavesOthersAlone) {
    addCustomer(1);
    addCustomer(2);
    periodSale(10, 1, 0, {{0, Currency(1000)}});
    periodSale(11, 2, 0, {{0, Currency(2000)}});
    interim::RecountCustomers(session(), {1, 2, 1});
    EXPECT_EQ(period(1, 0, "KTotal"), Currency(1000));
    EXPECT_EQ(period(2, 0, "KTotal"), Currency(2000));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TtoD WHERE Getudo = 101").toInt(), 2);
    exec("UPDATE TtoD SET Gaku = 5, KTotal = 5 WHERE TorCode = 1 AND Getudo = 101");
    periodSale(12, 2, 0, {{0, Currency(300)}});
    interim::RecountCustomers(session(), {2});
    EXPECT_EQ(period(1, 0, "KTotal"), Currency(5));
    EXPECT_EQ(period(2, 0, "KTotal"), Currency(2300));
}

TEST_P(PeriodTotalsTest, TaxFollowsTheCustomersNoticeUnitRoundingAndTheRateChange) {
    struct Case {
        int zeituuchi, hsuType, hsu;
        QDate secondDate;
        Currency tax;
    } cases[] = {
        // per invoice, 10 % on 10,000 + 5,000 (the line tax stored is a tenth too)
        {1, 1, 1, QDate(2024, 6, 3), Currency(1500)},
        // per invoice, 5,000 dated on the change day at the old 8 %
        {1, 1, 1, QDate(2019, 9, 30), Currency(1000 + 400)},
        // per line: the tax the lines store
        {3, 1, 1, QDate(2024, 6, 3), Currency(1500)},
    };
    for (const Case &c : cases) {
        exec("DELETE FROM Tor");
        exec("DELETE FROM Dur");
        exec("DELETE FROM Dud");
        exec("DELETE FROM TempDud");
        addCustomer(1);
        exec("UPDATE Tor SET Zeituuchi = ?, HsuType = ?, Hsu = ?", {c.zeituuchi, c.hsuType, c.hsu});
        periodSale(10, 1, 0, {{0, Currency(10000)}});
        periodSale(11, 1, 0, {{0, Currency(5000)}}, c.secondDate);
        interim::RecountCustomers(session(), {1});
        EXPECT_EQ(period(1, 0, "Zeigaku"), c.tax) << c.zeituuchi << " " << c.secondDate.toString().toStdString();
    }
}

// The recount works under the rates of the session it is given.
TEST_P(PeriodTotalsTest, TaxPerInvoiceIsAtTheRatesOfTheSessionGiven) {
    addCustomer(1);
    exec("UPDATE Tor SET Zeituuchi = 1, HsuType = 1, Hsu = 1");
    periodSale(10, 1, 0, {{0, Currency(10000)}});
    periodSale(11, 1, 0, {{0, Currency(5000)}}, QDate(2019, 9, 30));
    Session other = s;
    other.gTaxRateBefore = Currency(5);
    other.gTaxRateAfter = Currency(8);
    interim::RecountCustomers(other, {1});
    EXPECT_EQ(period(1, 0, "Zeigaku"), Currency(800 + 250));
}

TEST_P(PeriodTotalsTest, ANewRowStartsWithTheFiscalYearsOpeningBalanceAndKeepsItsOwnAfterwards) {
    addCustomer(1);
    monthRow(1, 0, 4, {20000});
    periodSale(10, 1, 0, {{0, Currency(1000)}});
    interim::RecountCustomers(session(), {1});
    EXPECT_EQ(period(1, 0, "Zenkaigaku"), Currency(20000));
    exec("UPDATE TtoD SET Zenkaigaku = 7000 WHERE Getudo = 101");
    interim::RecountCustomers(session(), {1});
    EXPECT_EQ(period(1, 0, "Zenkaigaku"), Currency(7000));
}

TEST_P(PeriodTotalsTest, AnAccountNewToTheLedgerIsOpenedWithItsHeadAndMonthsAsEveryRoadOpensIt) {
    // No posting has reached the customer yet: its period rows come with
    // the heads the balance list and the ledger lists show the accounts by
    // (the place's name, billed on its own) and the months the year's
    // balances are carried through.
    addCustomer(1);
    addPlace(1, 2, 2, QStringLiteral("二号店"));
    periodSale(10, 1, 2, {{0, Currency(1000)}});
    interim::RecountCustomers(session(), {1});
    EXPECT_EQ(period(1, 2, "KTotal"), Currency(1000));
    const QString head = QStringLiteral("SELECT %1 FROM Tto WHERE TorCode = 1 AND NouCode = ? AND EigCode = 1");
    EXPECT_EQ(scalar(head.arg("NouNamae"), {2}).toString(), QStringLiteral("二号店"));
    EXPECT_EQ(scalar(head.arg("SeiFlag"), {2}).toInt(), 2);
    EXPECT_EQ(scalar(head.arg("TorNamae"), {0}).toString(), QStringLiteral("山田商店"));
    EXPECT_EQ(scalar(head.arg("NouNamae"), {0}).toString(), QStringLiteral(" "));
    for (int place : {0, 2})
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM TtoD WHERE TorCode = 1 AND NouCode = ? AND Getudo BETWEEN 1 AND 13", {place})
                      .toInt(),
                  13)
            << place;
}

TEST_P(PeriodTotalsTest, TheSummaryRowAddsThePlacesBilledThroughTheCustomerAndLeavesSeparateOnesOut) {
    addCustomer(1);
    addPlace(1, 1, 1);
    addPlace(1, 2, 1);
    addPlace(1, 3, 2);
    periodSale(10, 1, 1, {{0, Currency(1000)}});
    periodSale(11, 1, 2, {{0, Currency(2000)}});
    periodSale(12, 1, 3, {{0, Currency(4000)}});
    periodSale(13, 1, 0, {{0, Currency(500)}});
    periodReceipt(20, 1, 0, 1, 300);
    interim::RecountCustomers(session(), {1});
    EXPECT_EQ(period(1, 1, "KTotal"), Currency(1000));
    EXPECT_EQ(period(1, 3, "KTotal"), Currency(4000));
    EXPECT_EQ(period(1, 0, "KTotal"), Currency(3500)) << "own sales and the two joint places";
    EXPECT_EQ(period(1, 0, "Zeigaku"), Currency(350));
    EXPECT_EQ(period(1, 0, "NTotal"), Currency(300));
}

TEST_P(PeriodTotalsTest, WithOneInvoiceACustomerThePlacesBilledThroughItCountInItsOwnRow) {
    s.gInvoicePerCustomer = 1;
    addCustomer(1);
    addPlace(1, 1, 1);
    addPlace(1, 2, 2);
    periodSale(10, 1, 1, {{0, Currency(1000)}});
    periodSale(11, 1, 2, {{0, Currency(4000)}});
    periodSale(12, 1, 0, {{0, Currency(500)}});
    periodSale(13, 1, 9, {{0, Currency(20)}});  // a place the customer no longer has
    interim::RecountCustomers(session(), {1});
    EXPECT_EQ(period(1, 0, "KTotal"), Currency(1520));
    EXPECT_EQ(period(1, 2, "KTotal"), Currency(4000));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TtoD WHERE Getudo = 101 AND NouCode = 1").toInt(), 0);
}

TEST_P(PeriodTotalsTest, TheMonthlyUpdateRecountsThePeriodBeforeItRollsIt) {
    addCustomer(1);
    monthRow(1, 0, 4, {2000});
    periodSale(10, 1, 0, {{0, Currency(10000)}});
    periodReceipt(20, 1, 0, 1, 3000);
    // No interim invoice was printed: the update alone counts the period,
    // with the interim invoices' recount the program hands it.
    const TestServices recount({.periodRecount = interim::RecountCustomers});
    invoices::UpdateInput in;
    in.closingDay = 20;
    ASSERT_EQ(invoices::MonthlyUpdate::RunUpdate(session(), in), 1);
    EXPECT_EQ(period(1, 0, "Zenkaigaku"), Currency(2000 - 3000 + 10000 + 1000));
    EXPECT_EQ(period(1, 0, "KTotal"), Currency(0));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TempDud").toInt(), 0);
}

}  // namespace
}  // namespace zv::test
