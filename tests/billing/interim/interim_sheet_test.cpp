// The interim invoice on the common spreadsheet invoice "共通請求書".

#include "billing/interim/InterimRun.h"
#include "billing/templates/SheetFixture.h"

namespace zv::test {
namespace {

// One customer with an opening balance of 2,000, one sales slip of 3,000 + 1,000 and one receipt
// of 500, all in a single period. The slips are dated 2024, after the rate change, so they are
// taxed at 10 %.
class InterimSheetTest : public SheetFormTest {
protected:
    void SetUp() override {
        SheetFormTest::SetUp();
        s.gTaxRateBefore = Currency(8);
        s.gTaxRateAfter = Currency(10);
        s.gTaxChangeDate = QDate(2019, 9, 30);
        addCustomer(1, 20, QStringLiteral("山田商店"));
        monthRow(1, 0, 4, {Currency(2000)});
        addSale(10, 1, 0, QDate(2024, 6, 3), 3, {{0, Currency(3000)}, {0, Currency(1000)}});
        addReceipt(20, 1, 0, QDate(2024, 6, 3), 3, 1, Currency(500), QStringLiteral("店頭"));
        // These rows put the two slips into the open period, class 101 for the sale and 201 for
        // the receipt.
        exec("INSERT INTO TempDud (Class, Dno, EigCode) VALUES (101, 10, 1), (201, 20, 1)");
    }
    // Each call builds a new run from the same input, so a test can run twice and compare.
    invoices::RunResult run() {
        interim::InterimInput in;
        in.month = 6;
        in.closingDay = 20;
        in.issueDate = QDate(2024, 6, 25);
        in.commonSheet = true;
        interim::InterimRun r(session(), in);
        return r.SelectInvoiceCustomers();
    }
};

TEST_F(InterimSheetTest, ThePeriodsInvoiceFillsTheTemplateWithItsAmountsAndLines) {
    withTemplate(QStringLiteral("共通請求書"));
    const invoices::RunResult r = run();
    ASSERT_FALSE(r.failed) << r.error.toStdString();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(cell(0, "U1"), QStringLiteral("100"));
    EXPECT_EQ(cell(0, "V2"), QStringLiteral("2024/6/25"));
    EXPECT_EQ(cell(0, "K4"), QStringLiteral("2024年 6月 20日"));
    // The amounts add up across the row: 2,000 brought forward - 500 received + 4,000 sales + 400
    // tax = 5,900.
    EXPECT_EQ(cell(0, "A13"), QStringLiteral("2,000"));
    EXPECT_EQ(cell(0, "D13"), QStringLiteral("500"));
    EXPECT_EQ(cell(0, "J13"), QStringLiteral("4,000"));
    EXPECT_EQ(cell(0, "P13"), QStringLiteral("400"));
    EXPECT_EQ(cell(0, "V13"), QStringLiteral("5,900"));
    // The sales lines, then the receipt with its date again and its label.
    EXPECT_EQ(cell(0, "A17"), QStringLiteral("06/03"));
    EXPECT_EQ(cell(0, "B17"), QStringLiteral("10"));
    // The second line of the same slip does not repeat the slip number.
    EXPECT_EQ(cell(0, "B19"), QString());
    EXPECT_EQ(cell(0, "A21"), QStringLiteral("06/03"));
    EXPECT_EQ(cell(0, "F21"), QStringLiteral("現  金: 店頭"));
    EXPECT_EQ(cell(0, "V47"), QStringLiteral("4,000")) << "the receipt stays out of the totals";
    EXPECT_EQ(counter(), 101);
}

TEST_F(InterimSheetTest, AMissingTemplateStopsTheRunWithoutTakingANumber) {
    // No template has been put in place yet, so this run must fail, and number 100 stays free for
    // the next one.
    const invoices::RunResult r = run();
    EXPECT_TRUE(r.failed);
    EXPECT_TRUE(r.error.contains(QStringLiteral("共通請求書"))) << r.error.toStdString();
    EXPECT_EQ(counter(), 100);
    EXPECT_TRUE(pages.isEmpty());
    // The book is closed again: the next run with the template prints.
    withTemplate(QStringLiteral("共通請求書"));
    EXPECT_FALSE(run().failed);
    EXPECT_EQ(pages.size(), 1);
}

TEST_F(InterimSheetTest, TheOutputFollowsTheLayoutTheSettingsAndTheMonthlyScreensDotPrinterBox) {
    struct Case {
        int layout;
        bool common, dotBox;
        interim::Output output;
    } cases[] = {
        {0, true, false, interim::Output::CommonSheet}, {0, true, true, interim::Output::Layout0},
        {0, false, false, interim::Output::Layout0},    {2, true, false, interim::Output::Layout2},
        {5, false, false, interim::Output::None},
    };
    for (const Case &c : cases) {
        interim::InterimInput in;
        in.layout = c.layout;
        in.commonSheet = c.common;
        in.dotPrinterBox = c.dotBox;
        EXPECT_EQ(interim::OutputOf(in), c.output) << c.layout << c.common << c.dotBox;
    }
}

}  // namespace
}  // namespace zv::test
