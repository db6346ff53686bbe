// Invoice layout 5 on its two spreadsheet templates, read back from the
// pages handed to the printer.

#include "SheetFixture.h"

namespace zv::test {
namespace {

// Each test seeds the ledger, calls run() once and then reads the printed pages by index and cell
// address. The size check on pages has to come before the first cell(), which indexes the list
// directly.
class InvoiceType5Test : public SheetFormTest {
protected:
    // Both templates are set out even when `detail` is false, so the missing detail pages in such
    // a run come from detailBox and not from an absent template. The run covers June with closing
    // day 20.
    invoices::RunResult run(bool detail = true) {
        withTemplate(QStringLiteral("ガモル請求書"));
        withTemplate(QStringLiteral("ガモル請求明細"));
        invoices::RunInput in = input(6, 20, 5);
        in.choice.detailBox = detail;
        return invoices::InvoiceRun(session(), in).SelectInvoiceCustomers();
    }
    // A range address gives its top left cell. The address must parse and the page must exist,
    // since neither is checked here.
    QString cell(int page, const QString &address) const {
        const auto range = xlsx::parseRange(address);
        return pages.at(page)->value(range->first.row, range->first.column).text;
    }
    QString cell(int page, const char *address) const { return cell(page, QString::fromLatin1(address)); }
};

// The sheet holds two halves of 20 slips on rows 25 to 44: slip 601 starts at B25, 640 ends at J44
// and 641 needs a second page.
TEST_F(InvoiceType5Test, FortySlipsFillOnePageAndTheFortyFirstOpensPageTwo) {
    addCustomer(1);
    monthRow(1, 0, 6, {20000, 5000, 41000, 0, 0, 0, 4100});
    // The modulo keeps every date within 1 to 20 June, on or before the closing day.
    for (int i = 0; i < 41; ++i) addSale(601 + i, 1, 0, QDate(2024, 6, 1 + i % 20), 6, {{0, Currency(1000)}});

    const invoices::RunResult r = run(false);
    ASSERT_FALSE(r.failed) << r.error.toStdString();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(r.numbers, QList<long>{100}) << "the invoice takes the customer's number";
    EXPECT_EQ(cell(0, "B10"), "山田商店   御中");
    EXPECT_EQ(cell(0, "I4"), "2024年 6月 20日 締切分");
    EXPECT_EQ(cell(0, "B19"), "20,000");
    EXPECT_EQ(cell(0, "J19"), "15,000");
    // Brought forward 20,000 less 5,000 received leaves 15,000; purchases of 41,000 and tax of
    // 4,100 make 60,100.
    EXPECT_EQ(cell(0, "N21"), "60,100");
    EXPECT_EQ(cell(0, "B25"), "601");
    EXPECT_EQ(cell(0, "D25"), "2024/06/01");
    EXPECT_EQ(cell(0, "J44"), "640") << "the fortieth slip at the foot of the right half";
    EXPECT_EQ(cell(0, "N46"), "40,000");
    EXPECT_EQ(cell(0, "P46"), "4,000");
    EXPECT_EQ(cell(0, "N47"), "") << "the invoice totals wait for the last page";
    EXPECT_EQ(cell(0, "N48"), "");
    // The account boxes hold a dash on the second page, so the balance is stated once per invoice.
    for (const char *c : {"B19", "F19", "J19", "N19", "B21", "F21", "J21", "N21"}) EXPECT_EQ(cell(1, c), "－") << c;
    EXPECT_EQ(cell(1, "P2"), "ﾍﾟｰｼﾞ 2");
    EXPECT_EQ(cell(1, "B25"), "641");
    EXPECT_EQ(cell(1, "B26"), "") << "page 1's slips are cleared";
    EXPECT_EQ(cell(1, "N46"), "1,000");
    EXPECT_EQ(cell(1, "N47"), "41,000");
    EXPECT_EQ(cell(1, "P47"), "4,100") << "the month's tax";
    // The foot adds 41,000 and 4,100 only; the 15,000 carried over stays out of it.
    EXPECT_EQ(cell(1, "N48"), "45,100");
}

TEST_F(InvoiceType5Test, TheDetailClosesEverySlipWithItsSubtotalAcrossThePageBreak) {
    addCustomer(1);
    monthRow(1, 0, 6, {0, 0, 38000, 0, 0, 0, 3800});
    QList<QPair<int, Currency>> lines;
    // Detail lines run from row 9 to row 45. These 36 fill rows 9 to 44, which leaves one row for
    // slip 602 and pushes its second line to the next page.
    for (int i = 0; i < 36; ++i) lines << qMakePair(0, Currency(1000));
    addSale(601, 1, 0, QDate(2024, 6, 3), 6, lines);
    addSale(602, 1, 0, QDate(2024, 6, 4), 6, {{0, Currency(1000)}, {0, Currency(1000)}});
    exec("UPDATE Dud SET TniCode = 99 WHERE Dno = 602 AND Eda = 2");

    const invoices::RunResult r = run();
    ASSERT_FALSE(r.failed) << r.error.toStdString();
    ASSERT_EQ(pages.size(), 3) << "the invoice page and two detail pages";
    EXPECT_EQ(counter(), 101) << "one number for the customer";
    EXPECT_EQ(cell(1, "B9"), "601");
    EXPECT_EQ(cell(1, "C9"), "2024/06/03");
    EXPECT_EQ(cell(1, "B10"), "") << "the slip's number once";
    EXPECT_EQ(cell(1, "C10"), "") << "and its date once";
    EXPECT_EQ(cell(1, "Z44"), "36,000") << "slip 601 closes on row 44";
    EXPECT_EQ(cell(1, "B45"), "602");
    EXPECT_EQ(cell(1, "Z45"), "") << "slip 602 goes on";
    // Row 46 sums the page alone, 36,000 and 1,000 here, while row 47 stays empty until the last
    // page gives 38,000.
    EXPECT_EQ(cell(1, "Z46"), "37,000");
    EXPECT_EQ(cell(1, "Z47"), "");
    EXPECT_EQ(cell(1, "S4"), "6月 20日 締切分");
    EXPECT_EQ(cell(2, "Y1"), "2");
    EXPECT_EQ(cell(2, "B9"), "602") << "the slip shows its number again on the new page";
    EXPECT_EQ(cell(2, "C9"), "2024/06/04");
    EXPECT_EQ(cell(2, "U9"), "") << "a unit code that names no unit";
    EXPECT_EQ(cell(2, "Z9"), "2,000") << "the subtotal counts the slip's lines on page 1";
    EXPECT_EQ(cell(2, "Z46"), "1,000");
    EXPECT_EQ(cell(2, "Z47"), "38,000");
}

// On the summary a delivery place billed through the customer stands by
// its name, never by its position under 伝票No where it would read as a
// slip's number.
TEST_F(InvoiceType5Test, TheDetailAddressesItsCustomerAsTheInvoiceDoes) {
    addCustomer(1);
    exec("UPDATE Tor SET Ttantou = '田中', ChiCode = 1 WHERE Code = 1");
    exec("INSERT INTO Chi (Code, Namae) VALUES (1, '部長')");
    monthRow(1, 0, 6, {0, 0, 1000, 0, 0, 0, 100});
    addSale(601, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(1000)}});

    const invoices::RunResult r = run();
    ASSERT_FALSE(r.failed) << r.error.toStdString();
    ASSERT_EQ(pages.size(), 2) << "the invoice and its detail";
    // This check also keeps the comparison of B3 with B13 from passing on two empty cells.
    EXPECT_TRUE(cell(0, "B13").endsWith(QStringLiteral("様"))) << "the contact person bears the honorific";
    EXPECT_EQ(cell(1, "B2"), cell(0, "B10"));
    EXPECT_EQ(cell(1, "B3"), cell(0, "B13"));
}

TEST_F(InvoiceType5Test, TheSummaryNamesItsPlacesWhereTheSlipsHaveTheirNumbers) {
    addCustomer(1);
    addPlace(1, 1, 1, QStringLiteral("梅田店"));
    // The customer's own month row includes the place: 1,000 from slip 601 and 2,000 from slip
    // 602.
    monthRow(1, 0, 6, {0, 0, 3000, 0, 0, 0, 300});
    monthRow(1, 1, 6, {0, 0, 2000, 0, 0, 0, 200}, 1);
    addSale(601, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(1000)}});
    addSale(602, 1, 1, QDate(2024, 6, 4), 6, {{0, Currency(2000)}});
    const invoices::RunResult r = run();
    ASSERT_FALSE(r.failed) << r.error.toStdString();
    ASSERT_EQ(pages.size(), 4) << "the summary and the place, each an invoice and a detail";
    // The place was added as 梅田店, so this text shows which of the two names is printed. Place
    // lines come before the customer's own slips.
    EXPECT_EQ(cell(0, "B25"), "納品先1") << "the place's line, by the name its month row keeps";
    EXPECT_EQ(cell(0, "D25"), "");
    EXPECT_EQ(cell(0, "F25"), "2,000");
    EXPECT_EQ(cell(0, "B26"), "601") << "the customer's own slip";
    EXPECT_EQ(cell(1, "B9"), "") << "the detail's place line has no slip number";
    EXPECT_EQ(cell(1, "G9"), "納品先1");
    EXPECT_EQ(cell(1, "X9"), "2,000");
    EXPECT_EQ(cell(1, "Z9"), "") << "nor a slip's subtotal";
    EXPECT_EQ(cell(1, "B10"), "601");
}

// run() asks for the detail here, yet one page is expected because there are no lines to list. The
// totals stay blank instead of showing zero, and the invoice still uses up number 100.
TEST_F(InvoiceType5Test, AnInvoiceWithoutSlipsPrintsItsAccountAndNoDetail) {
    addCustomer(1);
    monthRow(1, 0, 6, {5000, 0, 0, 0, 0, 0, 0});
    const invoices::RunResult r = run();
    ASSERT_FALSE(r.failed) << r.error.toStdString();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(cell(0, "B19"), "5,000");
    EXPECT_EQ(cell(0, "B23"), "");
    EXPECT_EQ(cell(0, "N44"), "");
    EXPECT_EQ(cell(0, "N48"), "");
    EXPECT_EQ(counter(), 101);
}

}  // namespace
}  // namespace zv::test
