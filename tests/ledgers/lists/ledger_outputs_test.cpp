// The ledger on paper, on the template "A4元帳" and as the export "元帳".

#include "ListsFixture.h"

#include "ledgers/lists/LedgerPrint.h"
#include "ledgers/lists/LedgerSheets.h"
#include "ledgers/lists/LedgerView.h"
#include "support/CellFormats.h"

namespace zv::test {
namespace {

using lists::LedgerRange;
using lists::LedgerView;
using Kind = xlsx::CellValue::Kind;

// Turns one customer's June ledger into its three outputs and checks what a reader would find
// there. Each test stores slips, makes a LedgerView from the session and a range, and hands it to
// LedgerPrint::Build, LedgerSheets::PrintTemplate or LedgerSheets::Export. Printed pages are
// checked by their texts, while workbooks are looked up by the start of their file name and read
// back cell by cell. Session settings and paper are set before the output is built, and the
// template tests create their templates first.
class LedgerOutputsTest : public ListsTest {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        addCustomer(100, QStringLiteral("山田商店"));
        range.month = 6;
        range.torCode = 100;
    }
    LedgerRange range;
};

TEST_F(LedgerOutputsTest, AReceiptPrintsAStarAndStaysOutOfThePageAndRunningTotals) {
    // The month's balance figures. The second one is subtracted and the others are added with
    // their signs, which gives the 59,375 expected below: 50,000 - 30,000 + 40,000 - 2,000 - 1,000
    // + 500 + 1,875.
    customerMonth(100, 0, 6, {50000, 30000, 40000, -2000, -1000, 500, 1875});
    sale(1, 100, 0, QDate(2024, 6, 5), 6, 1000);
    receipt(11, 100, 0, QDate(2024, 6, 10), 6, 1500);
    // Both column layouts must treat the receipt alike, so the view is made and printed anew after
    // each change of the setting.
    for (bool oneColumn : {false, true}) {
        SCOPED_TRACE(oneColumn ? "one product column" : "two product columns");
        session.gLongProductNames = oneColumn ? -1 : 0;
        ASSERT_TRUE(lists::LedgerPrint::Build(LedgerView::Make(session, range)));
        EXPECT_TRUE(pageHas(0, "*"));
        EXPECT_TRUE(pageHas(0, "振  込"));
        EXPECT_TRUE(pageHas(0, "1,500")) << "the receipt's amount is printed";
        const QStringList pageTotals = lineOf(0, "頁計：");
        EXPECT_TRUE(pageTotals.contains("1,000")) << pageTotals.join('|').toStdString();
        // 2,500 would be the sale of 1,000 plus the receipt of 1,500.
        EXPECT_FALSE(pageTotals.contains("2,500"));
        EXPECT_TRUE(lineOf(0, "累計：").contains("1,000"));
    }
    EXPECT_TRUE(pageHas(0, "得意先元帳"));
    EXPECT_TRUE(pageHas(0, "前回請求額"));
    EXPECT_TRUE(pageHas(0, "59,375"));
    EXPECT_TRUE(pageHas(0, "2024年 2024年度6月度"));
}

TEST_F(LedgerOutputsTest, FortyFiveRowsAPageOnB4AndFiftyOnOtherPaper) {
    // The last argument is the number of lines: fifty fill one page of fifty, but leave five over
    // for a second page at forty-five.
    sale(1, 100, 0, QDate(2024, 6, 5), 6, 1000, 1, nullptr, 50);
    dialog::SetPaper(12, 2);
    ASSERT_TRUE(lists::LedgerPrint::Build(LedgerView::Make(session, range)));
    EXPECT_EQ(doc().pageCount(), 2);
    dialog::SetPaper(8, 2);  // A3 holds the fifty; A4 turned holds fewer
    ASSERT_TRUE(lists::LedgerPrint::Build(LedgerView::Make(session, range)));
    EXPECT_EQ(doc().pageCount(), 1);
}

TEST_F(LedgerOutputsTest, AmountsPrintWhole) {
    // Nine digits with a sign, all of which must reach the page without being cut or shortened.
    customerMonth(100, 0, 6, {-100000000});
    sale(1, 100, 0, QDate(2024, 6, 5), 6, 1000);
    ASSERT_TRUE(lists::LedgerPrint::Build(LedgerView::Make(session, range)));
    EXPECT_TRUE(pageHas(0, "-100,000,000"));
}

TEST_F(LedgerOutputsTest, TheTemplateTakesTwentySixLinesAPage) {
    makeTemplates();
    customerMonth(100, 0, 6, {50000, 30000, 40000});
    sale(1, 100, 0, QDate(2024, 6, 5), 6, 1000, 1, nullptr, 26);
    sale(2, 100, 0, QDate(2024, 6, 6), 6, 2000);
    ASSERT_TRUE(lists::LedgerSheets::PrintTemplate(LedgerView::Make(session, range)));
    const QStringList pages = filesStarting("A4元帳");
    // Fatal on a mismatch, as both files are opened below; the checks also rely on page 1 being
    // first in the list.
    ASSERT_EQ(pages.size(), 2) << dialogs.alerts.join('\n').toStdString();
    const xlsx::Book first = book(pages[0]);
    EXPECT_EQ(first.value(1, 19).text, "ﾍﾟｰｼﾞ 1");
    EXPECT_EQ(first.value(8, 1).text, " 6/ 5");
    EXPECT_EQ(first.value(10, 1).text, "") << "one date is written once on a page";
    EXPECT_EQ(first.value(58, 20).text, "1,000") << "the 26th line";
    EXPECT_EQ(first.value(2, 1).text, "得意先元帳");
    EXPECT_EQ(first.value(3, 1).text, "100");
    EXPECT_EQ(first.value(3, 4).text, "山田商店");
    EXPECT_EQ(first.value(5, 2).text, "50,000");
    // The closing balance: 50,000 - 30,000 + 40,000.
    EXPECT_EQ(first.value(5, 20).text, "60,000");
    const xlsx::Book second = book(pages[1]);
    EXPECT_EQ(second.value(1, 19).text, "ﾍﾟｰｼﾞ 2");
    EXPECT_EQ(second.value(8, 1).text, " 6/ 6") << "the 27th line on row 8 of page 2";
    EXPECT_EQ(second.value(8, 20).text, "2,000");
    // Row 10 held the second line on page 1, so anything here would be left over from that page.
    EXPECT_EQ(second.value(10, 20).text, "") << "the line block starts empty";
}

TEST_F(LedgerOutputsTest, TheTemplateLeavesTheAmountsEmptyWhereTheWindowShowsNone) {
    makeTemplates();
    customerMonth(100, 0, 6, {50000, 30000, 40000});
    sale(1, 100, 0, QDate(2024, 6, 5), 6, 1000);
    // A copy keeps the customer and leaves the fixture's range in month mode.
    LedgerRange days = range;
    days.byDates = true;
    days.sTuki = 6, days.sHi = 1, days.eTuki = 6, days.eHi = 30;
    ASSERT_TRUE(lists::LedgerSheets::PrintTemplate(LedgerView::Make(session, days)));
    const xlsx::Book page = book(filesStarting("A4元帳").value(0));
    // The month's figures are stored, yet a range by dates has no balances to show, so the seven
    // amount cells of row 5 stay empty.
    for (int column : {2, 5, 8, 11, 14, 17, 20}) EXPECT_EQ(page.value(5, column).text, "") << column;
    EXPECT_EQ(page.value(3, 13).text, "2024年度6月1日～2024年度6月30日");
}

// Where slips take decimal quantities, the book shows a quantity with its
// tenth, as the ledger window does.
TEST_F(LedgerOutputsTest, TheExportShowsADecimalQuantityWithItsTenth) {
    sale(1, 100, 0, QDate(2024, 6, 5), 6, 1000);
    // Changes the stored line directly, before the view reads it.
    exec("UPDATE Dud SET Suu = 2.5");
    session.gDecimalQuantities = 1;
    ASSERT_TRUE(lists::LedgerSheets::Export(LedgerView::Make(session, range)));
    const QStringList files = filesStarting("元帳");
    ASSERT_EQ(files.size(), 1) << dialogs.alerts.join('\n').toStdString();
    const xlsx::Book sheet = book(files[0]);
    // The cell keeps a real number and the tenth comes from its format; without the decimal
    // setting the format is "####", as the next test shows.
    EXPECT_EQ(sheet.value(2, 7).number, 2.5);
    EXPECT_EQ(zv::test::numberFormat(sheet, 2, 7), "###0.0");
}

TEST_F(LedgerOutputsTest, TheExportReadsBack) {
    sale(1, 100, 0, QDate(2024, 6, 5), 6, 1000);
    receipt(11, 100, 0, QDate(2024, 6, 10), 6, 1500, 1, QStringLiteral("集金"));
    ASSERT_TRUE(lists::LedgerSheets::Export(LedgerView::Make(session, range)));
    const QStringList files = filesStarting("元帳");
    ASSERT_EQ(files.size(), 1) << dialogs.alerts.join('\n').toStdString();
    const xlsx::Book sheet = book(files[0]);
    // Row 1 holds the headings, so the sale is in row 2 and the receipt, dated later, in row 3.
    EXPECT_EQ(sheet.value(1, 1).text, "日  付");
    EXPECT_EQ(sheet.value(1, 13).text, "売上金額");
    EXPECT_EQ(sheet.value(2, 2).text, "売上");
    // The product code column holds texts in every row, the amounts numbers.
    using Kind = xlsx::CellValue::Kind;
    EXPECT_EQ(sheet.value(2, 3).kind, Kind::Text);
    EXPECT_EQ(sheet.value(2, 3).text, "1001");
    EXPECT_EQ(sheet.value(2, 4).text, "清酒");
    EXPECT_EQ(sheet.value(2, 9).text, "本");
    EXPECT_EQ(sheet.value(2, 12).kind, Kind::Number);
    EXPECT_EQ(sheet.value(2, 12).number, 500);
    EXPECT_EQ(sheet.value(2, 13).number, 1000);
    EXPECT_EQ(zv::test::numberFormat(sheet, 2, 13), "#,###,###");
    EXPECT_EQ(zv::test::numberFormat(sheet, 2, 7), "####");
    EXPECT_EQ(sheet.value(3, 2).text, "現金");
    EXPECT_EQ(sheet.value(3, 3).kind, Kind::Text);
    EXPECT_EQ(sheet.value(3, 3).text.trimmed(), "") << "a receipt has no product code";
    // The remark given to the receipt takes the place of a product name.
    EXPECT_EQ(sheet.value(3, 4).text, "集金");
    EXPECT_EQ(sheet.value(3, 9).text, " ");
    EXPECT_EQ(sheet.value(3, 13).kind, Kind::Number);
    // The receipt's amount goes into the same column as the sales amount, as a number too.
    EXPECT_EQ(sheet.value(3, 13).number, 1500);
}

}  // namespace
}  // namespace zv::test
