// Invoice layouts 11, 12 and 16 on their spreadsheet templates, read back
// from the pages handed to the printer.

#include "SheetFixture.h"

namespace zv::test {
namespace {

// Adds a way to run a layout and to read the printed cells back. The pages of several runs in one
// test gather in the same list, so a test that runs twice either clears it or counts on the order
// of the runs.
class CustomerInvoiceTest : public SheetFormTest {
protected:
    void SetUp() override {
        SheetFormTest::SetUp();
        s.gTaxRateAfter = Currency(10);
    }
    // Registers all four templates, the cover of layout 16 among them, before the run. A test that
    // needs a template to be absent, or a choice other than the default, builds its InvoiceRun
    // itself.
    invoices::RunResult run(int layout, int month = 6, int day = 20) {
        for (const char *name : {"ベスカ請求書", "ソルタ請求書", "ロデナ請求書", "ロデナ請求書_鏡"})
            withTemplate(QString::fromUtf8(name));
        return invoices::InvoiceRun(session(), input(month, day, layout)).SelectInvoiceCustomers();
    }
    // The characters of a row of boxes, joined.
    QString boxes(int page, std::initializer_list<const char *> columns, int row) const {
        // Nothing is trimmed here: a box holding a space adds that space, while an empty cell adds
        // nothing. "  80000" over seven boxes thus stands for two spaces and five digits.
        QString text;
        for (const char *column : columns) text += cell(page, QStringLiteral("%1%2").arg(column).arg(row));
        return text;
    }
    // Seven boxes, with column AG left out between the first and the second.
    QString boxes11(int page, int row) const { return boxes(page, {"AF", "AH", "AI", "AJ", "AK", "AL", "AM"}, row); }
    // The page must exist and the address must parse. Asserting pages.size() first turns a missing
    // page into a plain test failure.
    QString cell(int page, const QString &address) const {
        const auto range = xlsx::parseRange(address);
        return pages.at(page)->value(range->first.row, range->first.column).text;
    }
    QString cell(int page, const char *address) const { return cell(page, QString::fromLatin1(address)); }
    // Gives count slips of one line each, numbered upwards from firstDno. The day wraps after 28
    // to stay inside June: slip 601 falls on the 1st, 618 on the 18th, and a 29th slip would fall
    // on the 1st again.
    void slips(int count, long firstDno, Currency amount) {
        for (int i = 0; i < count; ++i)
            addSale(firstDno + i, 1, 0, QDate(2024, 6, 1 + i % 28), 6, {{0, amount}});
    }
};

TEST_F(CustomerInvoiceTest, Layout11ShowsReceiptsBoxByBoxAndMovesTheEighteenthSlipToPageTwo) {
    addCustomer(1);
    // The first three figures are the balance brought forward, the month's receipts and its
    // purchases; the last is the tax. The 18,000 matches the 18 slips of 1,000 added below.
    monthRow(1, 0, 6, {80000, 50000, 18000, 0, 0, 0, 1800});
    exec("UPDATE Tor SET Zeituuchi = 3 WHERE Code = 1");
    slips(18, 601, Currency(1000));
    addReceipt(900, 1, 0, QDate(2024, 6, 5), 6, 1, Currency(50000));
    addReceipt(901, 1, 0, QDate(2024, 6, 5), 6, 1, Currency(7000), QString(), 2);  // another office's

    const invoices::RunResult r = run(11);
    ASSERT_FALSE(r.failed) << r.error.toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(cell(0, "A24"), "山田商店");
    EXPECT_EQ(cell(0, "G29"), "2024");
    EXPECT_EQ(cell(0, "L29"), "6");
    EXPECT_EQ(cell(0, "P29"), "20");
    EXPECT_EQ(cell(0, "K37"), "49,800") << "80,000 + 18,000 + 1,800 - the month's own 50,000";
    EXPECT_EQ(cell(0, "E44"), "前月請求");
    EXPECT_EQ(boxes11(0, 44), "  80000");
    EXPECT_EQ(cell(0, "E47"), "入金合計");
    // Read one box at a time, since a joined text can hide a shifted character: an empty box adds
    // nothing to it. The minus has to stand directly before the first digit.
    const char *receiptBoxes[] = {"AF47", "AH47", "AI47", "AJ47", "AK47", "AL47", "AM47"};
    const char *receiptChars[] = {" ", "-", "5", "0", "0", "0", "0"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(cell(0, receiptBoxes[i]), receiptChars[i]) << receiptBoxes[i];
    // Lines stand three rows apart from row 44: the balance on 44, the receipts on 47, slip 601 on
    // 50. Slip 617 therefore lands on 50 + 16 × 3 = 98, and the next row, 101, belongs to the tax.
    EXPECT_EQ(cell(0, "E50"), "No.601");
    EXPECT_EQ(cell(0, "A50"), "6");
    EXPECT_EQ(cell(0, "C50"), "1");
    EXPECT_EQ(boxes11(0, 50), "   1000");
    EXPECT_EQ(cell(0, "E98"), "No.617") << "17 slips under the two opening lines";
    EXPECT_EQ(cell(0, "E101"), "") << "the tax stands on the last page only";
    // Page 2 has no opening lines, so its first slip takes row 44 itself.
    EXPECT_EQ(cell(1, "E44"), "No.618");
    EXPECT_EQ(boxes11(1, 44), "   1000");
    EXPECT_EQ(cell(1, "E47"), "") << "the opening lines are cleared";
    EXPECT_EQ(cell(1, "K37"), "49,800");
    EXPECT_EQ(cell(1, "E101"), "消費税 ( 10% )");
    EXPECT_EQ(boxes11(1, 101), "   1800");
    // The counter holds the next number to give out and starts at 100, so an unchanged 100 means
    // that none was taken.
    EXPECT_EQ(counter(), 100) << "layout 11 prints no number";
}

TEST_F(CustomerInvoiceTest, Layout11WithoutReceiptsStartsTheSlipsOnTheSecondRowAndSkipsAPaidMonth) {
    addCustomer(1);
    // Without receipts no row is kept for them, so the first slip moves up from row 50 to row 47.
    monthRow(1, 0, 6, {0, 0, 3000, 0, 0, 0, 300});
    // Two lines on one slip: layout 11 prints a row per slip, so they must come out as one 3,000.
    addSale(601, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(1000)}, {0, Currency(2000)}});
    // Booked to July, this slip must stay off the June invoice; the empty E50 below proves it.
    addSale(602, 1, 0, QDate(2024, 7, 1), 7, {{0, Currency(5000)}});
    addCustomer(2, 20, QStringLiteral("佐藤酒店"));
    // 10,000 brought forward less 10,000 received leaves nothing to bill.
    monthRow(2, 0, 6, {10000, 10000, 0, 0, 0, 0, 0});

    const invoices::RunResult r = run(11);
    ASSERT_FALSE(r.failed) << r.error.toStdString();
    ASSERT_EQ(pages.size(), 1) << "the fully paid month of customer 2 makes no book";
    EXPECT_EQ(cell(0, "E47"), "No.601");
    EXPECT_EQ(boxes11(0, 47), "   3000") << "only the lines of this month";
    EXPECT_EQ(cell(0, "E50"), "");
}

// A slip saved without a delivery place (its place empty rather than 0)
// is booked to the customer's own account; its invoice lists it with
// the others, in layout 11 as in layout 12.
TEST_F(CustomerInvoiceTest, ASlipWithoutAPlaceIsListedOnTheCustomersOwnInvoice) {
    addCustomer(1);
    monthRow(1, 0, 6, {0, 0, 3000, 0, 0, 0, 300});
    addSale(601, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(1000)}});
    addSale(602, 1, 0, QDate(2024, 6, 4), 6, {{0, Currency(2000)}});
    // In SQL a comparison of NULL with 0 is not true, so a query asking for NouCode = 0 alone
    // would drop this slip while the month row still bills its 2,000.
    exec("UPDATE Dur SET NouCode = NULL WHERE Dno = 602");

    invoices::RunResult r = run(11);
    ASSERT_FALSE(r.failed) << r.error.toStdString();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(cell(0, "E47"), "No.601");
    EXPECT_EQ(cell(0, "E50"), "No.602");
    EXPECT_EQ(boxes11(0, 50), "   2000");

    // Without this, page 0 would still be the sheet of layout 11.
    pages.clear();
    r = run(12);
    ASSERT_FALSE(r.failed) << r.error.toStdString();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(cell(0, "G12"), "3,000") << "both slips in the page total";
}

// Layout 11 has seven boxes, so 10,000,000 with its eight digits is one too wide; layouts 12 and
// 16 have eight, and 100,000,000 has nine digits.
struct WideCase {
    int layout;
    long long amount;  // one more digit than the line's boxes hold
};

TEST_F(CustomerInvoiceTest, AnAmountWiderThanItsBoxesIsNeverCutAndNothingOfThatInvoicePrints) {
    for (const WideCase &c : {WideCase{11, 10000000}, WideCase{12, 100000000}, WideCase{16, 100000000}}) {
        // Each pass adds the same customers and slip numbers again, so the tables are emptied
        // first. The counter is not reset, which is why its value is taken before the run and
        // compared as a difference.
        exec("DELETE FROM Tor");
        exec("DELETE FROM Tto");
        exec("DELETE FROM TtoD");
        exec("DELETE FROM Dur");
        exec("DELETE FROM Dud");
        pages.clear();
        messages.clear();
        addCustomer(1);
        monthRow(1, 0, 6, {0, 0, Currency(c.amount), 0, 0, 0, 0});
        addSale(601, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(c.amount)}});
        addCustomer(2, 20, QStringLiteral("佐藤酒店"));
        monthRow(2, 0, 6, {0, 0, 2000, 0, 0, 0, 200});
        addSale(602, 2, 0, QDate(2024, 6, 3), 6, {{0, Currency(2000)}});
        invoices::RunInput in = input(6, 20, c.layout);
        // With the cover off, layout 16 prints its statement alone: one page for customer 2, and
        // no need for the cover's template.
        in.choice.coverBox = false;
        for (const char *name : {"ベスカ請求書", "ソルタ請求書", "ロデナ請求書"}) withTemplate(QString::fromUtf8(name));
        const long before = counter();

        const invoices::RunResult r = invoices::InvoiceRun(session(), in).SelectInvoiceCustomers();
        // A refused invoice is told in a message but does not fail the run, which goes on to the
        // next customer.
        ASSERT_FALSE(r.failed) << r.error.toStdString();
        ASSERT_EQ(messages.size(), 1) << c.layout;
        EXPECT_TRUE(messages.first().contains(QStringLiteral("山田商店"))) << messages.first().toStdString();
        EXPECT_TRUE(messages.first().contains(QString::number(c.amount))) << messages.first().toStdString();
        EXPECT_EQ(pages.size(), 1) << "customer 2 alone is printed, layout " << c.layout;
        EXPECT_EQ(counter() - before, c.layout == 16 ? 1 : 0) << "no number for the refused invoice";
    }
}

TEST_F(CustomerInvoiceTest, Layout12PutsTheSixteenthLineOnPageTwoInBothHalves) {
    addCustomer(1);
    monthRow(1, 0, 6, {0, 0, 16000, 0, 0, 0, 1600});
    QList<QPair<int, Currency>> lines;
    for (int i = 1; i <= 16; ++i) lines << qMakePair(0, Currency(1000));
    addSale(601, 1, 0, QDate(2024, 6, 3), 6, lines);
    // Price and quantity change but the stored amount stays 1,000. Page 2 still totals 1,000 and
    // not 2 × 1,234.5, so the amount is taken from the line and not worked out again.
    exec("UPDATE Dud SET UTanka = 1234.5, Suu = 2 WHERE Dno = 601 AND Eda = 16");
    exec("UPDATE Dud SET Suu = 0 WHERE Dno = 601 AND Eda = 1");

    const invoices::RunResult r = run(12);
    ASSERT_FALSE(r.failed) << r.error.toStdString();
    ASSERT_EQ(pages.size(), 2);
    // The right half repeats the left one 28 columns further on: A becomes AC, G becomes AI.
    for (const auto &[left, right] : {std::pair{"A8", "AC8"}, {"V4", "AX4"}, {"G12", "AI12"}, {"I4", "AK4"}})
        for (int p = 0; p < 2; ++p) EXPECT_EQ(cell(p, left), cell(p, right)) << left;
    EXPECT_EQ(cell(0, "A8"), "山田商店　様");
    EXPECT_EQ(cell(0, "I4"), "2024");
    EXPECT_EQ(cell(0, "O4"), "25");
    EXPECT_EQ(cell(0, "V4"), "1");
    EXPECT_EQ(cell(0, "M15"), "") << "a quantity of 0 is empty";
    EXPECT_EQ(cell(0, "G12"), "15,000");
    EXPECT_EQ(boxes(0, {"R", "S", "T", "U", "V", "W", "X", "Y"}, 30), "   15000");
    EXPECT_EQ(cell(1, "V4"), "2");
    EXPECT_EQ(cell(1, "O15"), "1,234.50");
    EXPECT_EQ(cell(1, "AQ15"), "1,234.50");
    EXPECT_EQ(cell(1, "M15"), "2");
    EXPECT_EQ(cell(1, "D16"), "") << "page 1's lines are cleared";
    EXPECT_EQ(cell(1, "G12"), "1,000") << "the page total starts again";
    EXPECT_EQ(boxes(1, {"AT", "AU", "AV", "AW", "AX", "AY", "AZ", "BA"}, 30), "    1000");
}

TEST_F(CustomerInvoiceTest, Layout16CoverAndStatementShareOneNumberForAPlace) {
    addCustomer(1234);
    exec("UPDATE Tor SET KeishoCode = 1 WHERE Code = 1234");
    // The third argument tells how the place is billed: 2 is invoiced to itself, 1 goes through
    // its customer.
    addPlace(1234, 5, 2, QStringLiteral("梅田店"));
    monthRow(1234, 5, 5, {0, 0, 31000, 0, 0, 0, 3100}, 2);
    QList<QPair<int, Currency>> lines;
    // A statement page holds 30 lines, two rows each from row 14 to row 72, so the 31st forces a
    // second page.
    for (int i = 1; i <= 31; ++i) lines << qMakePair(0, Currency(1000));
    addSale(601, 1234, 5, QDate(2024, 5, 10), 5, lines);
    // Closing day 31 goes with the run's day 31 and is printed as 末日, the end of the month.
    exec("UPDATE Tor SET Sime = 31 WHERE Code = 1234");
    exec("INSERT INTO DudB (Dno, Eda, Bikou, EigCode) VALUES (601, 2, '冷蔵', 1)");

    const invoices::RunResult r = run(16, 5, 31);
    ASSERT_FALSE(r.failed) << r.error.toStdString();
    ASSERT_EQ(pages.size(), 3) << "the cover, then two statement pages";
    EXPECT_EQ(r.numbers, QList<long>{100});
    EXPECT_EQ(counter(), 101) << "cover and statement printed: the counter rises once";
    EXPECT_EQ(cell(0, "AP42"), "1234 - 5");
    // The lower part of the cover repeats the upper one 67 rows down: 42 becomes 109 and 49
    // becomes 116.
    EXPECT_EQ(cell(0, "AP109"), "1234 - 5");
    EXPECT_EQ(cell(0, "AW42"), "100");
    EXPECT_EQ(cell(0, "E14"), "山田商店   様");
    EXPECT_EQ(cell(0, "G3"), "530-0001");
    EXPECT_EQ(cell(0, "BB42"), "1");
    EXPECT_EQ(cell(0, "AX49").trimmed(), "34,100");
    EXPECT_EQ(cell(0, "AX116").trimmed(), "34,100");
    EXPECT_EQ(cell(1, "E8"), "5月度 末日締分");
    EXPECT_EQ(cell(1, "X3"), "100");
    EXPECT_EQ(cell(1, "X4"), "1");
    EXPECT_EQ(cell(1, "G11"), "¥34,100");
    EXPECT_EQ(cell(1, "D17"), "冷蔵") << "the remark of line 2 under it";
    EXPECT_EQ(cell(1, "C72"), "30");
    EXPECT_EQ(cell(2, "C14"), "31");
    EXPECT_EQ(cell(2, "X4"), "2");
    EXPECT_EQ(cell(2, "X3"), "100");
    // The billed amount stands on the first statement page and is not repeated on the second.
    EXPECT_EQ(cell(2, "G11"), "");
    EXPECT_EQ(cell(2, "D17"), "") << "page 1's remarks are cleared";
    // Row 74 sums the page's own lines: one line of 1,000 here, not the 31,000 of the whole slip.
    EXPECT_EQ(boxes(2, {"W", "X", "Y", "Z", "AA", "AB", "AC", "AD"}, 74), "    1000");
}

TEST_F(CustomerInvoiceTest, EachLayout16InvoiceOfACustomerTakesItsOwnNumber) {
    addCustomer(1);
    addPlace(1, 5, 1, QStringLiteral("梅田店"));
    addPlace(1, 6, 2, QStringLiteral("駅前店"));
    // The customer's month holds the 1,000 of place 5, which is billed through it, but not the
    // 2,000 of place 6, which is invoiced to itself.
    monthRow(1, 0, 6, {0, 0, 1000, 0, 0, 0, 100});
    monthRow(1, 5, 6, {500, 0, 1000, 0, 0, 0, 100}, 1);  // May's 500 rolled, paid on the customer
    monthRow(1, 6, 6, {0, 0, 2000, 0, 0, 0, 200}, 2);
    addSale(601, 1, 5, QDate(2024, 6, 3), 6, {{0, Currency(1000)}});
    addSale(602, 1, 6, QDate(2024, 6, 4), 6, {{0, Currency(2000)}});

    const invoices::RunResult r = run(16);
    ASSERT_FALSE(r.failed) << r.error.toStdString();
    EXPECT_EQ(r.numbers, (QList<long>{100, 101, 102})) << "the summary and each place's invoice";
    EXPECT_EQ(counter(), 103);
    // Each page bears its invoice's number: a cover in AW42, a statement in X3.
    QStringList numbers;
    for (int page = 0; page < pages.size(); ++page) {
        const QString cover = cell(page, "AW42");
        numbers << QStringLiteral("%1:%2").arg(cover.isEmpty() ? "statement" : "cover", cover.isEmpty() ? cell(page, "X3") : cover);
    }
    EXPECT_EQ(numbers, (QStringList{"cover:100", "statement:100", "cover:101", "statement:101", "cover:102", "statement:102"}))
        << "the summary's cover and statement (of the slips of the place billed through it), then each place's";
    EXPECT_EQ(cell(2, "B49").trimmed(), "0") << "a place billed through its customer brings no balance";
    // 1,000 and 100 tax; with the rolled 500 it would read 1,600.
    EXPECT_EQ(cell(2, "AX49").trimmed(), "1,100");
}

TEST_F(CustomerInvoiceTest, Layout16StatementWithoutLinesTakesNoNumber) {
    addCustomer(1);
    // 5,000 is still owed, but the month has no slip and so the statement has no line to print.
    monthRow(1, 0, 6, {5000, 0, 0, 0, 0, 0, 0});
    invoices::RunInput in = input(6, 20, 16);
    in.choice.coverBox = false;
    withTemplate(QStringLiteral("ロデナ請求書"));
    const invoices::RunResult r = invoices::InvoiceRun(session(), in).SelectInvoiceCustomers();
    ASSERT_FALSE(r.failed) << r.error.toStdString();
    EXPECT_TRUE(pages.isEmpty());
    EXPECT_EQ(counter(), 100);
    EXPECT_TRUE(r.numbers.isEmpty());
}

TEST_F(CustomerInvoiceTest, AMissingTemplateIsToldAndTakesNoNumber) {
    addCustomer(1);
    monthRow(1, 0, 6, {0, 0, 1000, 0, 0, 0, 100});
    addSale(601, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(1000)}});
    // Goes around run(), which would register the templates.
    const invoices::RunResult r = invoices::InvoiceRun(session(), input(6, 20, 16)).SelectInvoiceCustomers();
    // Unlike an amount too wide for its boxes, a missing template fails the run as a whole.
    EXPECT_TRUE(r.failed);
    EXPECT_TRUE(pages.isEmpty());
    EXPECT_EQ(counter(), 100);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.first().contains(QStringLiteral("ロデナ請求書_鏡"))) << messages.first().toStdString();
}

TEST_F(CustomerInvoiceTest, ASlipNumberOfAnotherOfficeAddsNothing) {
    addCustomer(1);
    monthRow(1, 0, 6, {0, 0, 1000, 0, 0, 0, 100});
    addSale(601, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(1000)}});
    // Slip numbers are unique within an office only. Matching lines by number alone would add this
    // 7,000 to the 1,000 of office 1.
    addSale(601, 1, 0, QDate(2024, 6, 4), 6, {{0, Currency(7000)}}, 2);  // office 2's slip 601
    // Both results are kept: page 0 is layout 11, page 1 is layout 12.
    run(11);
    run(12);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(boxes11(0, 47), "   1000") << "layout 11: the slip once, with this office's lines";
    EXPECT_EQ(cell(0, "E50"), "");
    EXPECT_EQ(cell(1, "G12"), "1,000") << "layout 12: the line once";
    EXPECT_EQ(cell(1, "D16"), "");
}

}  // namespace
}  // namespace zv::test
