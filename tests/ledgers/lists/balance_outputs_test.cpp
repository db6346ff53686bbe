// The balance list's captions, print, template and export.

#include "ListsFixture.h"

#include "ledgers/lists/BalanceOutputs.h"
#include "ledgers/lists/Zandaka_frm.h"
#include "support/ModalAnswer.h"
#include "support/CellFormats.h"
#include "support/ScreenControls.h"

#include <QLineEdit>
#include <QPushButton>

namespace zv::test {
namespace {

using lists::BalanceList;
namespace outputs = lists::BalanceOutputs;

// Checks the balance list's closing caption, print, A4 template books and export against fixed
// figures. Most tests store customer months as rows, run a BalanceList for month 6 over them and
// pass it to an output function, then read back the printed page or the saved book; the last one
// works the window and its buttons instead. Session, tables and output files are shared within a
// test, so rows must be stored before the list is run.
class BalanceOutputsTest : public ListsTest {
protected:
    // `count` customers 1001... with a previous balance of 1,000 each.
    void customers(int count) {
        for (int i = 1; i <= count; ++i) customerMonth(1000 + i, 0, 6, {1000});
    }
    BalanceList listed(const char *kind = "Uza") {
        BalanceList list(session, kind, true);
        // Day 0 stands for no closing day, so the captions of this list leave the day blank.
        list.Run(6, 0);
        return list;
    }
};

TEST_F(BalanceOutputsTest, TheClosingCaptionNamesTheYearInItsEra) {
    session.gFiscalStartMonth = 4;
    session.gFiscalEndMonth = 3;
    struct Case {
        int calendarMode;
        long nendo;
        int month, day;
        bool forTemplate;
        int monthEndClosing;
        const char *expected;
    };
    // The fiscal year starts in April, so month 2 of 2002 is February 2003, 平成 15年. April and May
    // 2019 stand on either side of the era change. In mode 2 the year stays western; day 31 reads
    // 末日, a one-digit day is padded and day 0 leaves blanks. The last two cases differ only in
    // forTemplate, which decides whether 99 becomes 29.
    const Case cases[] = {
        {1, 2002, 2, 20, false, 0, "平成 15年 2月 20日締分"},
        {1, 2024, 2, 20, false, 0, "令和 7年 2月 20日締分"},
        {1, 2019, 4, 20, false, 0, "平成 31年 4月 20日締分"},
        {1, 2019, 5, 20, false, 0, "令和 1年 5月 20日締分"},
        {2, 2024, 6, 31, false, 0, "2024年 6月 末日締分"},
        {2, 2024, 6, 5, false, 0, "2024年 6月  5日締分"},
        {2, 2024, 6, 0, false, 0, "2024年 6月   日締分"},
        {2, 2024, 4, 99, true, -1, "2024年 4月 29日締分"},
        {2, 2024, 4, 99, false, -1, "2024年 4月 99日締分"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        session.gCalendarMode = c.calendarMode;
        session.gNendo = c.nendo;
        session.gMonthEndClosing = c.monthEndClosing;
        EXPECT_EQ(outputs::ClosingCaption(session, c.month, c.day, c.forTemplate), QString::fromUtf8(c.expected));
    }
}

TEST_F(BalanceOutputsTest, TheTemplateTakesThirtyFiveRowsAPageThenTheTotal) {
    makeTemplates();
    struct Case {
        int rows;
        int totalPage, totalRow;
    };
    // Customers start at sheet row 6, so 34 of them end at row 39 and the total takes row 40. With
    // 35 the page is full and the total moves to row 6 of a second book; with 36 the last customer
    // takes that row and the total row 7. totalPage counts from 0.
    for (const Case &c : {Case{34, 0, 40}, Case{35, 1, 6}, Case{36, 1, 7}}) {
        SCOPED_TRACE(c.rows);
        // Without this clearing the customers of the round before would be stored again and its
        // books counted as pages of this one.
        exec("DELETE FROM TtoD");
        exec("DELETE FROM Tto");
        for (const QString &f : filesStarting("A4残高一覧表")) QFile::remove(f);
        customers(c.rows);
        ASSERT_TRUE(outputs::PrintTemplate(listed(), QDate(2024, 7, 1)));
        const QStringList pages = filesStarting("A4残高一覧表");
        ASSERT_EQ(pages.size(), c.totalPage + 1);
        const xlsx::Book last = book(pages.last());
        EXPECT_EQ(last.value(c.totalRow, 1).text, "合計");
        // Each customer owes 1,000, so 35 rows give 35,000: the total covers the whole list, not
        // just the last page.
        EXPECT_EQ(last.value(c.totalRow, 3).text, QString("%1,000").arg(c.rows));
        EXPECT_EQ(last.value(1, 10).text, QString("ﾍﾟｰｼﾞ %1").arg(c.totalPage + 1));
        EXPECT_EQ(last.value(3, 10).text, "2024/07/01");
        if (c.rows == 36) {
            EXPECT_EQ(last.value(6, 1).text, "1036");
        }
    }
}

TEST_F(BalanceOutputsTest, TheTemplatesMonthWithTaxTakesTheSalesToo) {
    makeTemplates();
    // The month with tax is 1,000 - 100 + 45 = 945. With no previous balance and no receipts, the
    // balance in column 10 comes to the same figure.
    customerMonth(1001, 0, 6, {0, 0, 1000, -100, 0, 0, 45});
    ASSERT_TRUE(outputs::PrintTemplate(listed(), QDate(2024, 7, 1)));
    const xlsx::Book page = book(filesStarting("A4残高一覧表").value(0));
    EXPECT_EQ(page.value(6, 9).text, "945");
    EXPECT_EQ(page.value(7, 9).text, "945") << "the total likewise";
    EXPECT_EQ(page.value(6, 10).text, "945");
    EXPECT_EQ(page.value(3, 1).text, "2024年 6月   日締分");
}

TEST_F(BalanceOutputsTest, TheBreakdownPrintTotalsEachAccountOnce) {
    // The customer's row already contains its two places: sales 1,000 + 2,000 = 3,000 and tax 100
    // + 200 = 300. Adding the place rows again would give 6,000. The balance is 10,000 + 3,000 +
    // 300 = 13,300.
    customerMonth(1005, 0, 6, {10000, 0, 3000, 0, 0, 0, 300});
    customerMonth(1005, 1, 6, {0, 0, 1000, 0, 0, 0, 100}, 1);
    customerMonth(1005, 2, 6, {0, 0, 2000, 0, 0, 0, 200}, 1);
    outputs::BuildPrint(listed("UzaDtl"));
    EXPECT_TRUE(pageHas(0, "内訳 売掛残高一覧表"));
    EXPECT_TRUE(pageHas(0, "2024年 6月   日締分"));
    const QStringList totals = lineOf(0, "頁計：");
    EXPECT_TRUE(totals.contains("3,000")) << totals.join('|').toStdString();
    EXPECT_FALSE(totals.contains("6,000"));
    EXPECT_TRUE(totals.contains("13,300")) << "balance of the customer's account";
}

// A place billed with its customer is on paper and in the book as in the
// window: named with its place, no previous balance, receipts or carried
// amount of its own (they are in its customer's row), its month with tax
// as balance; the totals still take each account once.
TEST_F(BalanceOutputsTest, TheBreakdownOutputsShowAPlaceRowAsTheWindowDoes) {
    customerMonth(1005, 0, 6, {10000, 4000, 3000, 0, 0, 0, 300}, 0, 31, 1, "山田商店");
    // 777 and 555 occur nowhere else in the data, so either one in the printed row can only be the
    // place's own stored amount.
    customerMonth(1005, 2, 6, {777, 555, 2000, 0, 0, 0, 200}, 1, 31, 1, "山田商店", "南店");
    const BalanceList list = listed("UzaDtl");
    const lists::BalanceRow place = list.Rows(1, 1).value(0);
    ASSERT_EQ(list.nameText(place), "山田商店 南店");
    const BalanceList::Amounts window = list.shown(place);

    outputs::BuildPrint(list);
    const QStringList row = lineOf(0, "山田商店 南店");
    ASSERT_FALSE(row.isEmpty()) << "the place is named";
    EXPECT_FALSE(row.contains("777")) << row.join('|').toStdString();
    EXPECT_FALSE(row.contains("555")) << row.join('|').toStdString();
    EXPECT_TRUE(row.contains("2,200")) << row.join('|').toStdString();
    const QStringList totals = lineOf(0, "頁計：");
    EXPECT_TRUE(totals.contains("10,000")) << totals.join('|').toStdString();
    EXPECT_TRUE(totals.contains("9,300")) << totals.join('|').toStdString();

    ASSERT_TRUE(outputs::Export(list));
    const xlsx::Book sheet = book(filesStarting("残高一覧表").value(0));
    EXPECT_EQ(sheet.value(3, 2).text, "山田商店 南店");
    // Columns 3 to 9 hold the seven amounts in the window's order; row 1 has the headings, row 2
    // the customer and row 3 the place.
    for (int c = 0; c < 7; ++c) EXPECT_EQ(sheet.value(3, 3 + c).number, window[size_t(c)].toDouble()) << c;
    EXPECT_EQ(sheet.value(3, 3).number, 0);
    EXPECT_EQ(sheet.value(3, 9).number, 2200);
}

// A place billed separately is an account of its own in the receivable
// list: the template names it as the window does.
TEST_F(BalanceOutputsTest, TheTemplateNamesAPlaceBilledSeparately) {
    makeTemplates();
    customerMonth(1005, 0, 6, {10000}, 0, 31, 1, "山田商店");
    customerMonth(1005, 3, 6, {500}, 2, 31, 1, "山田商店", "駅前店");
    ASSERT_TRUE(outputs::PrintTemplate(listed(), QDate(2024, 7, 1)));
    const QStringList books = filesStarting("A4残高一覧表");
    ASSERT_FALSE(books.isEmpty());
    const xlsx::Book page = book(books.value(0));
    EXPECT_EQ(page.value(6, 2).text, "山田商店");
    EXPECT_EQ(page.value(7, 2).text, "山田商店 駅前店");
}

TEST_F(BalanceOutputsTest, TheExportReadsBack) {
    customerMonth(1005, 0, 6, {10000, 4000, 3000, 0, 0, 0, 300}, 0, 31, 1, "山田商店");
    customerMonth(1005, 2, 6, {0, 0, 2000, 0, 0, 0, 200}, 1, 31, 1, "山田商店", "南店");
    ASSERT_TRUE(outputs::Export(listed("UzaDtl")));
    const xlsx::Book sheet = book(filesStarting("残高一覧表").value(0));
    EXPECT_EQ(sheet.value(1, 2).text, "得意先");
    EXPECT_EQ(sheet.value(2, 1).number, 1005);
    // The kind is checked as well as the value: the amount must be a real number, its grouping
    // coming from the cell format.
    EXPECT_EQ(sheet.value(2, 9).kind, xlsx::CellValue::Kind::Number);
    EXPECT_EQ(sheet.value(2, 9).number, 9300);
    EXPECT_EQ(zv::test::numberFormat(sheet, 2, 9), "###,###,##0") << "as the list shows its amounts";
    EXPECT_EQ(sheet.value(3, 2).text, "山田商店 南店");
    EXPECT_EQ(sheet.value(3, 9).number, 2200);
}

TEST_F(BalanceOutputsTest, AfterClearingTheScreenTheOutputsTitleTheLastListWithItsOwnMonth) {
    customerMonth(1005, 0, 6, {10000});
    lists::Zandaka_frm window(opening("Uza"));
    window.ebox[0]->setText("6");
    window.ebox[1]->setText("31");
    window.Command_Click();
    ASSERT_EQ(window.Cells[0][0]->text(), "1005") << "a list";
    control<QPushButton>(window, "ScrClr")->click();  // 画面ｸﾘｱ
    EXPECT_EQ(window.ebox[0]->text(), "");
    EXPECT_EQ(window.Cells[0][0]->text(), "");
    ModalAnswer answer({"OK"});
    // The boxes are empty by now, so the month and day of the title can only come from the list
    // last run.
    control<QPushButton>(window, "PrintBtn")->click();
    EXPECT_TRUE(pageHas(0, "2024年 6月 末日締分"));
    EXPECT_EQ(filesStarting("印刷", "PDF").size(), 1);
}

}  // namespace
}  // namespace zv::test
