/*
 * Runs the default invoice layout against a prepared customer and checks the recorded pages by the
 * exact position of their texts. SetUp stores one customer with a June month row, a test adds
 * slips, receipts or places, and run() then prints them and keeps the run for the helpers to read.
 * Data must therefore be in the database before run() is called, and the helpers need a run to
 * have happened.
 */
#include "InvoiceFixture.h"

#include <QFile>

namespace zv::test {
namespace {

using invoices::InvoiceRun;

class InvoiceLayout0Test : public InvoiceTest {
protected:
    // With this row the sheet shows 2,000 carried over and 21,450 billed, the figures the tests
    // below look for.
    void SetUp() override {
        InvoiceTest::SetUp();
        addCustomer(1);
        monthRow(1, 0, 6, {10000, 8000, 20000, -1000, -500, 0, 950});
    }
    // The document returned is reached through runner, which the next call replaces, so a
    // reference kept from an earlier run must not be used afterwards.
    const print::RecordedDocument &run(invoices::RunInput in = input()) {
        runner = std::make_unique<InvoiceRun>(in);
        result = runner->SelectInvoiceCustomers();
        return runner->Pages();
    }
    // Gives nullopt when nothing stands at that position, but an empty string when a blank text
    // was recorded there. Coordinates are compared exactly, and the first match wins.
    std::optional<QString> textAt(int page, double x, double y) const {
        for (const auto &t : runner->Pages().texts(page))
            if (t.x == x && t.y == y) return t.text.trimmed();
        return std::nullopt;
    }
    // Every text of the page whose cell starts at x, top to bottom.
    QStringList column(int page, double x) const {
        // Blank cells are dropped, so the result tells the order of the filled cells but not the
        // rows they stand in.
        QStringList found;
        for (const auto &t : runner->Pages().texts(page))
            if (t.x == x && !t.text.trimmed().isEmpty()) found << t.text.trimmed();
        return found;
    }
    std::unique_ptr<InvoiceRun> runner;
    invoices::RunResult result;
};

TEST_F(InvoiceLayout0Test, FifteenLinesTakeTwoPagesWithPageAndRunningTotalsThatLeaveReceiptsOut) {
    QList<QPair<int, Currency>> lines;
    // Fourteen sale lines fill page 1, so the receipt, the fifteenth row, opens page 2. The page
    // amount is 14 x 100 = 1,400 with 140 tax.
    for (int i = 0; i < 14; ++i) lines << qMakePair(0, Currency(100));
    addSale(10, 1, 0, QDate(2024, 6, 3), 6, lines);
    addReceipt(20, 1, 0, QDate(2024, 6, 10), 6, 1, 8000);
    const print::RecordedDocument &doc = run();
    ASSERT_EQ(doc.pageCount(), 2);
    // Page foot: page amount, page tax, running amount, running tax.
    EXPECT_EQ(textAt(0, 12360, 11780), QStringLiteral("1,400"));
    EXPECT_EQ(textAt(0, 12360, 12060), QStringLiteral("140"));
    EXPECT_EQ(textAt(0, 12360, 12320), QStringLiteral("1,400"));
    EXPECT_EQ(textAt(0, 12360, 12540), QStringLiteral("140"));
    EXPECT_EQ(textAt(1, 12360, 11780), QString()) << "the receipt is not in the page's amount";
    // The running totals repeat page 1's figures, as the receipt adds nothing to them.
    EXPECT_EQ(textAt(1, 12360, 12320), QStringLiteral("1,400"));
    EXPECT_EQ(textAt(1, 12360, 12540), QStringLiteral("140"));
    // The receipt row: its date again, its amount with the mark beside it.
    EXPECT_EQ(column(1, 13800), QStringList{"*"});
    EXPECT_EQ(textAt(1, 260, 5040), QStringLiteral("06/10"));
    EXPECT_EQ(textAt(1, 12360, 5040), QStringLiteral("8,000"));
    EXPECT_EQ(textAt(1, 3600, 5040), QStringLiteral("現  金:"));
    // A slip's date and number stand on its first line only.
    EXPECT_EQ(column(0, 260), QStringList{"06/03"});
    EXPECT_EQ(column(0, 940), QStringList{"10"});
    // The frame and the amounts on both pages.
    for (int page : {0, 1}) {
        EXPECT_EQ(textAt(page, 13200, 240), QStringLiteral("100"));
        EXPECT_EQ(textAt(page, 1440, 2640), QStringLiteral("ｺｰﾄﾞ:1"));
        const QStringList amounts{"10,000", "8,000", "2,000", "20,000", "-1,500", "950", "19,450", "21,450"};
        const int xs[] = {400, 2080, 3760, 5600, 7240, 9040, 10720, 12400};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(textAt(page, xs[i], 4080), amounts[i]) << page << " " << i;
    }
    // The number printed was 100, and the counter has moved on by one for the whole invoice, not
    // once a page.
    EXPECT_EQ(counter(), 101);
    ASSERT_EQ(QDir(pdfFolder.path()).entryList({"*.pdf"}, QDir::Files).size(), 1) << "one PDF for the run";
}

TEST_F(InvoiceLayout0Test, TheClosingCaptionFollowsTheFiscalYearAndTheEraOfTheClosingDate) {
    struct Case {
        int mode, month, day;
        long nendo;
        int x;
        QString year, dayText;
    } cases[] = {
        {1, 3, 31, 2024, 5640, QStringLiteral("令和  7"), QStringLiteral("末")},
        {1, 4, 20, 2019, 5640, QStringLiteral("平成 31"), QStringLiteral("20")},
        {2, 2, 99, 2024, 6000, QStringLiteral("2025"), QStringLiteral("99")},
        {2, 5, 5, 2024, 6000, QStringLiteral("2024"), QStringLiteral("5")},
    };
    for (const Case &c : cases) {
        gCalendarMode = c.mode;
        gNendo = c.nendo;
        // The customer is made anew for its closing day; the month rows can stay because no two
        // cases share a month.
        exec("DELETE FROM Tor");
        addCustomer(1, c.day);
        monthRow(1, 0, c.month, {500});
        run(input(c.month, c.day));
        ASSERT_EQ(runner->Pages().pageCount(), 1) << c.month;
        EXPECT_EQ(textAt(0, c.x, 2860), c.year) << c.month;
        EXPECT_EQ(textAt(0, 7100, 2860), QString::number(c.month));
        EXPECT_EQ(textAt(0, 7920, 2860), c.dayText);
    }
}

TEST_F(InvoiceLayout0Test, APlacesSheetSaysItIsABreakdownAndBillsWithoutABalance) {
    addPlace(1, 7, 1, QStringLiteral("梅田店"));
    monthRow(1, 7, 6, {10000, 8000, 20000, -1000, -500, 0, 950}, 1);
    run();
    ASSERT_EQ(runner->Pages().pageCount(), 2);
    EXPECT_EQ(textAt(1, 6480, 1440), QStringLiteral("[内  訳]"));
    EXPECT_EQ(textAt(1, 1440, 2640), QStringLiteral("ｺｰﾄﾞ:1 - 7"));
    EXPECT_EQ(textAt(1, 400, 4080), QStringLiteral("0"));
    // 20,000 - 1,500 + 950, with the 2,000 carried over in the row left out.
    EXPECT_EQ(textAt(1, 12400, 4080), QStringLiteral("19,450"));
    EXPECT_EQ(textAt(0, 13200, 240), textAt(1, 13200, 240)) << "one number for the customer";
}

TEST_F(InvoiceLayout0Test, AnAddresseeWithoutHonorificOrPositionPrintsNeither) {
    exec("UPDATE Tor SET KeishoCode = NULL, ChiCode = NULL, Namae = '山田商店', Tenmei = '本店'");
    run();
    EXPECT_EQ(textAt(0, 720, 1920), QStringLiteral("山田商店 本店"));
    exec("UPDATE Tor SET Ttantou = '田中'");
    // A contact gets its honorific even though the customer's KeishoCode is still NULL.
    run();
    EXPECT_EQ(textAt(0, 720, 2160), QStringLiteral("田中 様"));
}

}  // namespace
}  // namespace zv::test
