// The twelve-month view: sums of a key, the cells and totals shown, the
// key choice and its export.

#include "ListsFixture.h"

#include "ledgers/lists/MonthFigures.h"
#include "foundation/Help_frm.h"
#include "ledgers/lists/ViewDaichou_frm.h"
#include "support/CellFormats.h"
#include "support/LookupLines.h"
#include "support/ModalAnswer.h"
#include "support/ScreenControls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QTest>

namespace zv::test {
namespace {

using lists::MonthFigures;

// Fixture for the twelve-month figures. Tests write month rows, make a MonthFigures for one view,
// and call Sum() with a level and the keys chosen so far. value() then takes a calendar month,
// cellText() a row counted from April, and totalText() just the item. Each Sum() replaces the
// figures of the one before, so one object can serve several keys.
class MonthFiguresTest : public ListsTest {
protected:
    void product(const char *hin, int bgr, int bum) {
        exec("INSERT INTO Thi (HinCode, SizCode, EigCode, BgrCode, BumCode) VALUES (?, '0000000000001', 1, ?, ?)",
             {QString::fromLatin1(hin), bgr, bum});
    }
    // Uses the size code that product() writes, so the row belongs to that product. Office 1 is
    // the default; another number makes a row the sums must leave out.
    void productMonth(const char *hin, int getudo, long sGaku, long uGaku, long zSuu = 0, int eig = 1) {
        exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, SGaku, UGaku, ZSuu) "
             "VALUES (?, '0000000000001', ?, ?, ?, ?, ?)",
             {QString::fromLatin1(hin), eig, getudo, qlonglong(sGaku), qlonglong(uGaku), qlonglong(zSuu)});
    }
    // Each pair gives a key's position and its code; positions not named keep their default.
    static MonthFigures::Keys keys(std::initializer_list<std::pair<int, QString>> chosen) {
        MonthFigures::Keys k;
        for (const auto &[at, code] : chosen) k[size_t(at)] = code;
        return k;
    }
};

TEST_F(MonthFiguresTest, GrossProfitOfADepartmentGroup) {
    product("0000000000001", 1, 1);
    product("0000000000002", 1, 2);
    product("0000000000003", 2, 1);
    productMonth("0000000000001", 6, 5000, 6000);
    productMonth("0000000000002", 6, 2500, 4000);
    productMonth("0000000000003", 6, 9999, 9999);
    productMonth("0000000000001", 6, 1, 1, 0, 2);  // another office
    MonthFigures ara(session, "Ara");
    // Department 1 has two products: cost 5,000 + 2,500 = 7,500 and sales 6,000 + 4,000 = 10,000.
    // That leaves a profit of 2,500, or 25.00 percent. The 9,999 of department 2 and the row of
    // office 2 stay out.
    ara.Sum(0, keys({{0, "1"}}));
    EXPECT_EQ(ara.value(6, 1), Currency(7500));
    EXPECT_EQ(ara.value(6, 3), Currency(10000));
    EXPECT_EQ(ara.value(6, 4), Currency(2500));
    EXPECT_EQ(ara.cellText(2, 5), "25.00") << "row 2 of a year from April is June";
    EXPECT_EQ(ara.cellText(3, 5), "0.00");
    EXPECT_EQ(ara.totalText(4), "2,500");
    EXPECT_EQ(ara.totalText(5), " 25.00");

    // The second key narrows the sum to the second product. Sales of 4,000, not 14,000, also show
    // that the earlier sum was dropped.
    ara.Sum(1, keys({{0, "1"}, {1, "2"}}));
    EXPECT_EQ(ara.value(6, 3), Currency(4000));
    ara.Clear();
    EXPECT_EQ(ara.totalText(5), "-") << "no rate over sales of 0";
}

TEST_F(MonthFiguresTest, ALossRateIsShownWhole) {
    product("0000000000001", 1, 1);
    productMonth("0000000000001", 6, 25000, 10000);
    MonthFigures ara(session, "Ara");
    ara.Sum(0, keys({{0, "1"}}));
    // (10,000 - 25,000) / 10,000 is -150 percent, a text one character longer than a two-digit
    // loss such as -25.00, and it must not be cut.
    EXPECT_EQ(ara.cellText(2, 5), "-150.00");
    EXPECT_EQ(ara.totalText(5), "-150.00");
}

TEST_F(MonthFiguresTest, RowsRunInFiscalOrderAndTotalsAddTheShownCells) {
    product("0000000000001", 1, 1);
    productMonth("0000000000001", 1, 0, 0, 7);
    // Has no condition, so it sets each row present, at this point just January's. February is
    // inserted afterwards with its own 0.4.
    exec("UPDATE ThiD SET SSuu = 0.4");
    exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, SSuu) VALUES ('0000000000001', '0000000000001', 1, 2, 0.4)");
    MonthFigures thi(session, "Thi");
    thi.Sum(3, keys({{3, "1"}}));
    EXPECT_EQ(thi.monthOfRow(0), 4);
    // Row 9 is nine months after April, so January.
    EXPECT_EQ(thi.monthOfRow(9), 1);
    EXPECT_EQ(thi.cellText(9, 10), "7");
    EXPECT_EQ(thi.cellText(9, 0), "0");
    // The total adds the cells as shown, 0 + 0. Adding first would give 0.8, which rounds to 1
    // under a column of zeros.
    EXPECT_EQ(thi.totalText(0), "0") << "0.4 and 0.4 show 0 and add up to 0";
    for (int item : {10, 11, 12}) EXPECT_EQ(thi.totalText(item), "-") << "stock columns are not totalled";
    // Where slips take decimal quantities, the quantities keep their tenth
    // on screen, in the totals and in the book; the amounts stay whole.
    session.gDecimalQuantities = 1;
    exec("UPDATE ThiD SET SGaku = 100.4");
    // Built and summed anew after the setting and the amounts changed. With a tenth kept, the same
    // quantities now total 0.4 + 0.4 = 0.8, while the amount 100.4 still shows as 100.
    MonthFigures decimals(session, "Thi");
    decimals.Sum(3, keys({{3, "1"}}));
    EXPECT_EQ(decimals.cellText(9, 0), "0.4");
    EXPECT_EQ(decimals.totalText(0), "0.8");
    EXPECT_EQ(decimals.cellText(9, 10), "7.0");
    EXPECT_EQ(decimals.cellText(9, 1), "100");
    ASSERT_TRUE(decimals.ExportSheet());
    const xlsx::Book sheet = book(filesStarting("商品台帳").value(0));
    // Sheet row 1 holds the headings and row 2 April, so row 11 is January. Column 1 is the month,
    // which puts item 0, a quantity, in column 2 and item 1, an amount, in column 3.
    EXPECT_EQ(zv::test::numberFormat(sheet, 11, 2), "###,###,##0.0");
    EXPECT_EQ(zv::test::numberFormat(sheet, 11, 3), "###,###,##0");
}

TEST_F(MonthFiguresTest, ACustomerCountsItsOwnAccountAndItsPlacesBilledSeparately) {
    customerMonth(100, 0, 6, {0, 0, 1000});
    customerMonth(100, 1, 6, {0, 0, 300}, 1);
    customerMonth(100, 2, 6, {0, 0, 500}, 2);
    customerMonth(200, 0, 6, {0, 0, 7000});
    MonthFigures tto(session, "Tto");
    struct Case {
        int level;
        MonthFigures::Keys keys;
        long sales;
    };
    // Customer 100 counts its own 1,000 and the 500 of place 2, which is billed separately, but
    // not the 300 of place 1. The level above adds customer 200: 1,500 + 7,000 = 8,500. Asked for
    // by itself, place 1 does show its 300.
    const Case cases[] = {{0, keys({{0, "1"}}), 8500}, {1, keys({{0, "1"}, {1, "100"}}), 1500},
                          {2, keys({{0, "1"}, {1, "100"}, {2, "1"}}), 300}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        tto.Sum(c.level, c.keys);
        EXPECT_EQ(tto.value(6, 0), Currency(c.sales));
    }
}

TEST_F(MonthFiguresTest, TheViewChoosesAKeyShowsItAndScrolls) {
    exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')");
    addCustomer(100, QStringLiteral("山田商店"));
    customerMonth(100, 0, 6, {0, 0, 1000});
    lists::ViewDaichou_frm view(opening("Tto"));
    const auto label = [&](const char *name, int index) {
        return shownText(control(view, QStringLiteral("%1%2").arg(QLatin1String(name)).arg(index)));
    };
    // The level highlighted: the one key caption painted unlike the others.
    const auto highlightedLevel = [&] {
        // Groups the eight captions by background colour; a colour used once marks the highlighted
        // level. -1 means that no caption stands out.
        QMap<QRgb, QList<int>> byColour;
        for (int i = 0; i < 8; ++i)
            byColour[control(view, QStringLiteral("Command%1").arg(i))->palette().color(QPalette::Window).rgb()] << i;
        for (const QList<int> &levels : byColour)
            if (levels.size() == 1) return levels.first();
        return -1;
    };
    // Each lookup window: what it lists and its first line, taken with
    // Enter; the delivery places' lookup is left with Esc.
    QStringList asked;
    // Called for each lookup as it opens, so `asked` records the order of the questions as well as
    // their content.
    ModalAnswer lookups([&](QWidget *window) {
        auto *lookup = qobject_cast<Help_frm *>(window);
        ASSERT_NE(lookup, nullptr);
        asked << lookup->windowTitle().section(QStringLiteral(" - "), 1) + ":" + lookup->lineText(0, 3);
        const bool place = lookup->windowTitle().endsWith(QStringLiteral("納入先"));
        QTest::keyClick(test::kanaBox(lookup), place ? Qt::Key_Escape : Qt::Key_Return);
    });
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(highlightedLevel(), 1);
    // Return on level 1 asks for each key down to that level, first the class and then the
    // customer.
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(asked, (QStringList{"得意先分類:小売", "得意先:山田商店"}));
    EXPECT_EQ(label("Info", 1), "山田商店");
    EXPECT_EQ(label("Value", 2), "1,000") << "June is row 2";
    EXPECT_EQ(label("Total", 0), "1,000");
    EXPECT_EQ(label("Heading", 0), "売上額");
    // More presses than there are columns to scroll. The view stops with item 5 at the left, so
    // the seventh heading is item 11, the last one.
    for (int i = 0; i < 8; ++i) QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(label("Heading", 0), MonthFigures(session, "Tto").items().value(5)) << "scrolled to the sixth item";
    EXPECT_EQ(label("Heading", 6), "ポイント");

    QTest::keyClick(&view, Qt::Key_Down);
    // Cancelling clears the figures and the customer's name, so the earlier customer's 1,000 isn't
    // left under an unfinished choice.
    QTest::keyClick(&view, Qt::Key_Return);  // the place lookup is cancelled
    EXPECT_EQ(label("Value", 2), "0");
    EXPECT_EQ(label("Info", 1), "");
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(highlightedLevel(), 0) << "Down on the last level goes to the first";
}

TEST_F(MonthFiguresTest, TheExportWritesTheWholeTable) {
    customerMonth(100, 0, 6, {0, 0, 1000});
    MonthFigures tto(session, "Tto");
    tto.Sum(1, keys({{1, "100"}}));
    ASSERT_TRUE(tto.ExportSheet());
    const xlsx::Book sheet = book(filesStarting("得意先台帳").value(0));
    EXPECT_EQ(sheet.value(1, 1).text, "月度");
    // Items 0 to 10 fill columns 2 to 12. Item 11 is on the screen but not in the book, so column
    // 13 is empty.
    EXPECT_EQ(sheet.value(1, 12).text, "調  整");
    EXPECT_EQ(sheet.value(1, 13).kind, xlsx::CellValue::Kind::Empty) << "ポイント is not written";
    EXPECT_EQ(sheet.value(2, 1).number, 4);
    EXPECT_EQ(sheet.value(4, 2).kind, xlsx::CellValue::Kind::Number);
    EXPECT_EQ(sheet.value(4, 2).number, 1000);
    EXPECT_EQ(zv::test::numberFormat(sheet, 4, 2), "###,###,##0") << "as the window shows its figures";
    // Row 3 is May, which has no month row. The cell still holds a number and not a blank or a
    // text.
    EXPECT_EQ(sheet.value(3, 2).kind, xlsx::CellValue::Kind::Number) << "a month without figures holds 0";
}

}  // namespace
}  // namespace zv::test
