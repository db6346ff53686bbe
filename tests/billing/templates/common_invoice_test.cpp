/*
 * Runs invoices on the common sheet and checks numbering, paging, sums and addresses in the
 * printed cells. Most tests store month rows and slips, call run, and read pages; the run's result
 * and the counter show whether a number was used. The balance block comes from the month row,
 * while the page and running sums come from the lines. One test gathers an invoice first and
 * prints it directly, and the period text is checked without any sheet.
 */
#include "SheetFixture.h"

#include "billing/invoices/Invoice.h"
#include "billing/invoices/InvoiceLines.h"
#include "billing/templates/CommonInvoice.h"

namespace zv::test {
namespace {

class CommonInvoiceTest : public SheetFormTest {
protected:
    void withTemplate() { SheetFormTest::withTemplate(QStringLiteral("共通請求書")); }
    invoices::RunResult run() {
        invoices::RunInput in = input();
        in.choice.commonSheet = true;
        // Each call builds a new InvoiceRun, so a test can change the tables and run again.
        return invoices::InvoiceRun(session(), in).SelectInvoiceCustomers();
    }
};

TEST_F(CommonInvoiceTest, TheFourteenthLineStartsPageTwoWithItsPageSumsStartedAgain) {
    withTemplate();
    addCustomer(1);
    // The row says 14,000 sold while the slip's lines add up to 105,000, so V13 can only come from
    // the row and V43 to V49 only from the lines.
    monthRow(1, 0, 6, {10000, 8000, 14000, -1000, 0, 0, 1300});
    QList<QPair<int, Currency>> lines;
    for (int i = 1; i <= 14; ++i) lines << qMakePair(0, Currency(1000 * i));
    addSale(501, 1, 0, QDate(2024, 6, 3), 6, lines);

    const invoices::RunResult r = run();
    ASSERT_FALSE(r.failed) << r.error.toStdString();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(r.numbers, QList<long>{100});
    // Two pages use up one number, so the counter moves from 100 to 101.
    EXPECT_EQ(counter(), 101);
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(cell(p, "U1"), "100") << "both pages bear the invoice's number";
        EXPECT_EQ(cell(p, "B6"), "山田商店   御中");
        EXPECT_EQ(cell(p, "B9"), "ｺｰﾄﾞ:1");
        EXPECT_EQ(cell(p, "K4"), "2024年 6月 20日");
        EXPECT_EQ(cell(p, "V2"), "2024/6/25");
        EXPECT_EQ(cell(p, "V13"), "16,300") << "10,000 - 8,000 + 14,000 - 1,000 + 1,300";
        EXPECT_EQ(cell(p, "M13"), "-1,000");
    }
    EXPECT_EQ(cell(0, "V1"), "ﾍﾟｰｼﾞ 1");
    EXPECT_EQ(cell(0, "A17"), "06/03");
    EXPECT_EQ(cell(0, "B17"), "501");
    EXPECT_EQ(cell(0, "A19"), "") << "the same date and slip are shown once";
    // Thirteen lines fit on a page, two rows each from row 17, so the last one is in row 41.
    EXPECT_EQ(cell(0, "V41"), "13,000");
    EXPECT_EQ(cell(0, "V43"), "91,000");
    // V43 sums the page and V47 runs on through the invoice. They agree on page 1 (1,000 to 13,000
    // make 91,000) and part on page 2, with 14,000 against 91,000 + 14,000 = 105,000.
    EXPECT_EQ(cell(0, "V47"), "91,000");
    EXPECT_EQ(cell(1, "V1"), "ﾍﾟｰｼﾞ 2");
    EXPECT_EQ(cell(1, "V17"), "14,000") << "the 14th line opens page 2";
    EXPECT_EQ(cell(1, "B17"), "") << "a new page does not repeat the slip number";
    EXPECT_EQ(cell(1, "V19"), "") << "page 1's lines are emptied";
    EXPECT_EQ(cell(1, "V43"), "14,000");
    // 10% of this page's 14,000; V49 holds 10% of the whole 105,000.
    EXPECT_EQ(cell(1, "V45"), "1,400");
    EXPECT_EQ(cell(1, "V47"), "105,000");
    EXPECT_EQ(cell(1, "V49"), "10,500");
    EXPECT_EQ(cell(1, "E17"), "1001");
    EXPECT_EQ(cell(1, "F17"), "商品");
    // The second row of a line holds the size under the product name.
    EXPECT_EQ(cell(1, "F18"), "720ml");
    EXPECT_EQ(cell(1, "S17"), "本");
    EXPECT_EQ(cell(1, "T17"), "14,000.00");
    EXPECT_EQ(cell(1, "V18"), "") << "tax per line only for notice unit 3 or tax flag 2";
}

TEST_F(CommonInvoiceTest, ReceiptsShowTheirDateOnceAndAddToNoSum) {
    withTemplate();
    addCustomer(1);
    monthRow(1, 0, 6, {0, 3000, 2000, 0, 0, 0, 200});
    addSale(501, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(2000)}});
    addReceipt(701, 1, 0, QDate(2024, 6, 3), 6, 1, Currency(1000));
    addReceipt(702, 1, 0, QDate(2024, 6, 3), 6, 1, Currency(2000));

    ASSERT_FALSE(run().failed);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(cell(0, "A17"), "06/03");
    // The sale above has the same date, so the check for a repeated date does not carry over from
    // sales to receipts.
    EXPECT_EQ(cell(0, "A19"), "06/03") << "the first receipt shows its date";
    EXPECT_EQ(cell(0, "A21"), "") << "a second receipt of that day does not";
    EXPECT_EQ(cell(0, "V19"), "1,000");
    EXPECT_EQ(cell(0, "Q19"), "") << "a receipt has no quantity";
    // With the receipts of 1,000 and 2,000 added it would read 5,000.
    EXPECT_EQ(cell(0, "V47"), "2,000") << "receipts are not summed";
    EXPECT_EQ(cell(0, "V49"), "200");
}

TEST_F(CommonInvoiceTest, FixedTextsAndAContactOnEveryPage) {
    withTemplate();
    addCustomer(1);
    exec("UPDATE Tor SET Ttantou = ' 田中 ' WHERE Code = 1");
    monthRow(1, 0, 6, {500});
    // A52 takes the first line of 403 only, without its line end; the lines of 404 go to O44 and
    // O46, two rows apart.
    writeText(QStringLiteral("403"), QStringLiteral("毎度ありがとうございます。\n二行目\n"));
    writeText(QStringLiteral("404"), QStringLiteral("振込先\n第一銀行\n"));

    ASSERT_FALSE(run().failed);
    ASSERT_EQ(pages.size(), 1) << "an invoice without lines is one page";
    EXPECT_EQ(cell(0, "B6"), "山田商店 ") << "with a contact the name has no honorific";
    EXPECT_EQ(cell(0, "B8"), " 田中 様");
    EXPECT_EQ(cell(0, "A52"), "毎度ありがとうございます。");
    EXPECT_EQ(cell(0, "O44"), "振込先");
    EXPECT_EQ(cell(0, "O46"), "第一銀行");
    EXPECT_EQ(cell(0, "N48"), "");
    EXPECT_EQ(cell(0, "V43"), "") << "no lines, no page sums";
    EXPECT_EQ(cell(0, "V13"), "500");
}

TEST_F(CommonInvoiceTest, APlaceBilledThroughItsCustomerShowsItsBreakdownWithoutBalance) {
    withTemplate();
    addCustomer(1);
    addPlace(1, 5, 1, QStringLiteral("梅田店"));
    monthRow(1, 0, 6, {9000, 9000, 3000, 0, 0, 0, 300});
    // The 7,000 brought forward is fully paid, so V13 is 3,300 with or without the balance; A13 is
    // the cell that tells the two ways of billing apart.
    monthRow(1, 5, 6, {7000, 7000, 3000, 0, 0, 0, 300}, 1);
    addSale(501, 1, 5, QDate(2024, 6, 3), 6, {{0, Currency(3000)}});

    ASSERT_FALSE(run().failed);
    ASSERT_EQ(pages.size(), 2) << "the summary and the place's invoice";
    EXPECT_EQ(cell(0, "B9"), "ｺｰﾄﾞ:1");
    EXPECT_EQ(cell(0, "B17"), "1") << "the place's sequence number";
    EXPECT_EQ(cell(0, "A17"), "") << "place lines carry no date";
    EXPECT_EQ(cell(0, "D17"), "00");
    // addPlace stored another name, so the summary does not take it from the place's record.
    EXPECT_EQ(cell(0, "F17"), "納品先5") << "the name the month row keeps";
    EXPECT_EQ(cell(0, "V17"), "3,000");
    EXPECT_EQ(cell(1, "B9"), "ｺｰﾄﾞ:1 - 5");
    EXPECT_EQ(cell(1, "K8"), "[内  訳]");
    EXPECT_EQ(cell(1, "A13"), "0") << "a place billed through its customer has no balance";
    EXPECT_EQ(cell(1, "V13"), "3,300");
    EXPECT_EQ(cell(0, "U1"), cell(1, "U1")) << "one number for the customer";

    // Billed on its own, the place's invoice is no breakdown and shows its balance.
    pages.clear();
    exec("UPDATE Nou SET SeiFlag = 2");
    // The flag is kept with the place and again in its month row, and both are switched so that
    // they agree.
    exec("UPDATE Tto SET SeiFlag = 2 WHERE NouCode = 5");
    ASSERT_FALSE(run().failed);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(cell(1, "B9"), "ｺｰﾄﾞ:1 - 5");
    EXPECT_EQ(cell(1, "K8"), "");
    EXPECT_EQ(cell(1, "A13"), "7,000");
}

TEST_F(CommonInvoiceTest, AMissingTemplateStopsTheRunAndTakesNoNumber) {
    addCustomer(1);
    monthRow(1, 0, 6, {500});
    const invoices::RunResult r = run();
    // The run reports the failure in its result and names the customer, where the delivery note
    // throws.
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.failedCustomer, 1);
    EXPECT_EQ(counter(), 100);
    EXPECT_TRUE(pages.isEmpty());
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.first().contains(QStringLiteral("共通請求書"))) << messages.first().toStdString();
}

TEST_F(CommonInvoiceTest, AnInvoicePrintsFromItsValueWithoutAStatementOnTheYear) {
    withTemplate();
    addCustomer(1);
    monthRow(1, 0, 6, {5000, 3000, 1000, 0, 0, 0, 100});
    addSale(501, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(600)}, {1, Currency(400)}});
    addReceipt(701, 1, 0, QDate(2024, 6, 5), 6, 3, Currency(3000));
    // This local hides the fixture's run. Gathering is done by hand here so that the database work
    // ends before the count starts.
    invoices::InvoiceRun run(session(), input());
    invoices::LoadMonthLines(db(), 1, 6, 1, 1);
    invoices::BuildInvoiceLines(db(), 1, 0, {});
    const invoices::Invoice invoice = run.Gather(1, 0);

    {
        StatementCount count(db());
        // The number comes from the callback, so the counter in the database is not needed for
        // printing.
        ASSERT_TRUE(templates::PrintCommonInvoice(session(), nullptr, invoice, [] { return 100L; }));
        EXPECT_EQ(count.statements(), 0) << "the sheet is filled and printed from the value alone";
        // A trace that was never attached would also count zero, so one known statement proves
        // that the zero above means something.
        db().scalar(QStringLiteral("SELECT 1"));
        ASSERT_EQ(count.statements(), 1) << "the count sees the year's statements";
    }
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(cell(0, "U1"), "100");
    EXPECT_EQ(cell(0, "B6"), "山田商店   御中");
    EXPECT_EQ(cell(0, "K4"), "2024年 6月 20日");
    EXPECT_EQ(cell(0, "V13"), "3,100") << "5,000 - 3,000 + 1,000 + 100";
    EXPECT_EQ(cell(0, "A17"), "06/03");
    EXPECT_EQ(cell(0, "B17"), "501");
    EXPECT_EQ(cell(0, "D17"), "1");
    EXPECT_EQ(cell(0, "S17"), "本");
    EXPECT_EQ(cell(0, "D19"), "2") << "a return";
    EXPECT_EQ(cell(0, "B19"), "") << "the same slip is named once";
    // Receipt kind 3 is printed as a bank transfer in the product name's cell.
    EXPECT_EQ(cell(0, "F21"), "振  込:");
    EXPECT_EQ(cell(0, "V21"), "3,000");
    // The return's 400 is stored as a positive amount and adds to the 600.
    EXPECT_EQ(cell(0, "V47"), "1,000") << "the receipt is not summed";
    EXPECT_EQ(cell(0, "V49"), "100");
}

struct PeriodCase {
    int calendarMode, nendo, month, day;
    const char *text;
};

TEST(CommonInvoicePeriod, TextOfTheMonthAndClosingDay) {
    // Day 31 becomes the word for month end, but 99 is printed as it is. Single-digit days and era
    // years are padded with a blank. With a fiscal start in April, January of fiscal 2006 falls in
    // 2007; era years are 2006 - 1988 = 18 and 2024 - 2018 = 6.
    const PeriodCase cases[] = {
        {2, 2006, 4, 20, "2006年 4月 20日"},
        {2, 2006, 4, 5, "2006年 4月  5日"},
        {1, 2006, 4, 31, "平成 18年 4月 末"},
        {2, 2006, 4, 99, "2006年 4月 99日"},
        {2, 2006, 1, 20, "2007年 1月 20日"},  // before the fiscal start: the next year
        {1, 2024, 6, 20, "令和  6年 6月 20日"},
    };
    for (const PeriodCase &c : cases) {
        Session s;
        s.gCalendarMode = c.calendarMode;
        s.gNendo = c.nendo;
        s.gFiscalStartMonth = 4;
        EXPECT_EQ(templates::PeriodText(s, c.month, c.day), QString::fromUtf8(c.text)) << c.text;
    }
}

TEST_F(CommonInvoiceTest, FiftyInvoicesGoOutInOneConversion) {
    withTemplate();
    int conversions = 0;
    // Copied before the call is replaced, so the wrapper can still pass the files on and pages
    // keeps filling.
    const auto print = host->printPdf;
    // The services share this host object, so the run sees the new call without another emplace.
    // The lambda refers to locals of this test and must not be called after it ends.
    host->printPdf = [&](const QStringList &pdfs) {
        ++conversions;
        return print(pdfs);
    };
    for (long code = 1; code <= 50; ++code) {
        addCustomer(code);
        monthRow(code, 0, 6, {0, 0, 1000, 0, 0, 0, 100});
        // Slip numbers 501 to 550, one for each customer.
        addSale(500 + code, code, 0, QDate(2024, 6, 3), 6, {{0, Currency(1000)}});
    }
    const invoices::RunResult r = run();
    ASSERT_FALSE(r.failed) << r.error.toStdString();
    EXPECT_EQ(r.invoices, 50);
    EXPECT_EQ(pages.size(), 50);
    // All fifty files arrive in a single printPdf call; a call for each invoice would give 50 here
    // with the same pages.
    EXPECT_EQ(conversions, 1);
}

}  // namespace
}  // namespace zv::test
