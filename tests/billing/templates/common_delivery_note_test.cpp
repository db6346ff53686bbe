/*
 * Prints delivery notes from stored slips and checks the cells of each finished sheet. A test
 * stores a customer and a slip, calls print, and reads pages, which the base fixture fills from
 * the files sent to the printer. The sheet carries the same note twice, so both compares a cell
 * with its copy before returning it. The date text needs no sheet and is tested directly on a
 * Session.
 */
#include "SheetFixture.h"

#include "billing/templates/CommonDeliveryNote.h"
#include "slips/print/SlipBlocks.h"
#include "slips/print/SlipSpreadsheets.h"

namespace zv::test {
namespace {

class CommonDeliveryNoteTest : public SheetFormTest {
protected:
    void withTemplate() { SheetFormTest::withTemplate(QStringLiteral("共通納品書")); }
    void print(long dno) {
        SlipSpreadsheets::Run(SlipSpreadsheets::Form::Common, session(), {dno});
    }
    // The cell and its twin in the lower copy hold the same text.
    QString both(int page, const char *column, int row) const {
        const QString upper = cell(page, QStringLiteral("%1%2").arg(column).arg(row));
        // The lower copy lies 45 rows down, so Q4 is checked against Q49. A difference is reported
        // here and the test goes on with the upper text.
        EXPECT_EQ(cell(page, QStringLiteral("%1%2").arg(column).arg(row + 45)), upper) << column << row;
        return upper;
    }
    // Takes addresses put together at run time; declaring it hides the base fixture's cell for
    // plain literals.
    QString cell(int page, const QString &address) const {
        const auto range = xlsx::parseRange(address);
        return pages.at(page)->value(range->first.row, range->first.column).text;
    }
};

TEST_F(CommonDeliveryNoteTest, NineLinesMakeTwoSheetsWithTheNinthOnTheSecond) {
    withTemplate();
    addCustomer(1);
    QList<QPair<int, Currency>> lines;
    for (int i = 1; i <= 9; ++i) lines << qMakePair(i == 9 ? 1 : 0, Currency(i == 9 ? -500 : 1000 * i));
    addSale(501, 1, 0, QDate(2024, 6, 3), 6, lines);
    exec("UPDATE Dur SET Koguchi = 2 WHERE Dno = 501");
    writeText(QStringLiteral("401"), QStringLiteral("毎度ありがとうございます。\n"));

    print(501);
    ASSERT_EQ(pages.size(), 2);
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(both(p, "Q", 4), QStringLiteral("ﾍﾟｰｼﾞ %1").arg(p + 1));
        EXPECT_EQ(both(p, "K", 7), "No.501");
        EXPECT_EQ(both(p, "K", 9), "2024 年 06 月 03 日 発行");
        EXPECT_EQ(both(p, "C", 9), "山田商店   御中");
        EXPECT_EQ(both(p, "C", 5), "大阪市北区梅田1-1");
        EXPECT_EQ(both(p, "D", 34), "伝票501");
        EXPECT_EQ(both(p, "K", 38), "2 個口");
        EXPECT_EQ(both(p, "A", 41), "毎度ありがとうございます。") << "the text of 401 as the settings keep it";
    }
    // A line takes two rows from row 17 on, so the eighth and last of a sheet is in row 31.
    EXPECT_EQ(both(0, "Q", 31), "8,000");
    EXPECT_EQ(both(0, "Q", 33), "36,000");
    EXPECT_EQ(both(0, "Q", 35), "") << "no tax before the slip's last line";
    // The stored kind 1 is shown as 2.
    EXPECT_EQ(both(1, "A", 17), "2") << "a return";
    EXPECT_EQ(both(1, "Q", 17), "-500");
    EXPECT_EQ(both(1, "D", 17), "商品") << "a line whose product row is gone keeps its stored name";
    EXPECT_EQ(both(1, "B", 17), "1001");
    // Without the clearing, the first sheet's second line would still show 2,000 here.
    EXPECT_EQ(both(1, "Q", 19), "") << "the first sheet's lines are emptied";
    EXPECT_EQ(both(1, "Q", 33), "-500");
    // 36,000 - 500 over both sheets, while Q33 sums this sheet alone; the 3,550 below is 10% of
    // it.
    EXPECT_EQ(both(1, "Q", 37), "35,500") << "the slip total";
    EXPECT_EQ(both(1, "Q", 39), "3,550");
}

TEST_F(CommonDeliveryNoteTest, AOneTimeCustomerIsAddressedFromTheSlip) {
    withTemplate();
    addCustomer(-1, 20, QStringLiteral("一見客"));
    addSale(502, -1, 0, QDate(2024, 6, 3), 6, {{0, Currency(1000)}});
    // Name, address and honorific are found by slip kind and number, and they replace the customer
    // record's own name.
    exec("INSERT INTO TempTor (Kind, Dno, Namae, Addr1, Addr2, Keisho, EigCode) "
         "VALUES ('Dur', 502, '鈴木一郎', '京都市', '', '様', 1)");
    print(502);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(both(0, "C", 9), "鈴木一郎 様");
    EXPECT_EQ(both(0, "C", 5), "京都市");
    EXPECT_EQ(both(0, "C", 4), "") << "no postcode for a one-time customer";
    EXPECT_EQ(both(0, "A", 41), "") << "no file 401";
}

TEST_F(CommonDeliveryNoteTest, ASlipWithoutLinesPrintsNothingAndAMissingTemplateIsTold) {
    addCustomer(1);
    // No template is in place here either, so the silence shows that a slip without lines is
    // dropped before the template is needed. It runs first because messages pile up over the test.
    print(999);
    EXPECT_TRUE(pages.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
    addSale(503, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(1000)}});
    EXPECT_THROW(print(503), std::exception);
    EXPECT_TRUE(pages.isEmpty());
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.first().contains(QStringLiteral("共通納品書"))) << messages.first().toStdString();
}

struct DateCase {
    int calendarMode;
    QDate date;
    const char *text;
};

TEST(CommonDeliveryNoteDate, TextOfTheSlipDate) {
    // Mode 2 pads month and day with zeros. Mode 1 counts era years (2003 - 1988 = 15, 2024 - 2018
    // = 6), does not pad and ends in a blank, which the exact comparison requires.
    const DateCase cases[] = {
        {2, QDate(2003, 4, 1), "2003 年 04 月 01 日 発行"},
        {1, QDate(2003, 4, 1), "平成 15 年 4 月 1 日 発行 "},
        {1, QDate(2024, 4, 1), "令和 6 年 4 月 1 日 発行 "},
    };
    for (const DateCase &c : cases) {
        Session s;
        s.gCalendarMode = c.calendarMode;
        EXPECT_EQ(slipprint::SlipDateText(s, c.date), QString::fromUtf8(c.text)) << c.text;
    }
}

}  // namespace
}  // namespace zv::test
