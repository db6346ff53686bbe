// The pieces the layouts keep their texts apart with: a text cut or
// shrunk to its room, the room before the next text of a row, and the
// mask a quantity prints with.

#include "print/QuantityMask.h"
#include "print/TextFit.h"

#include <gtest/gtest.h>

namespace zv::test {
namespace {

const QString Gothic = QStringLiteral("ＭＳ ゴシック");

// A full-width character of 10 points is 200 twips wide, a half-width one 100.
TEST(TextFit, ALongTextIsCutAfterItsLastCharacterThatFits) {
    const struct {
        QString text;
        double room;
        QString kept;
    } cases[] = {
        {"商品名", 600, "商品名"}, {"商品名", 599, "商品"}, {"商品名", 450, "商品"},
        {"720ml瓶", 500, "720ml"}, {"商品名", 0, ""},
    };
    for (const auto &c : cases) EXPECT_EQ(print::CutToWidth(c.text, Gothic, 10, c.room), c.kept) << c.room;
}

TEST(TextFit, ATextShrinksBeforeItIsCut) {
    const QString ten = QStringLiteral("ABCDEFGHIJ");
    const struct {
        double room;
        QString text;
        int points;
    } cases[] = {
        {1200, ten, 12},                     // fits as it is
        {1000, ten, 10},                     // in 10 points
        {500, QStringLiteral("ABCDE"), 9},   // cut in the smallest size, three quarters of 12
    };
    for (const auto &c : cases) {
        const print::FittedText fitted = print::ShrinkToWidth(ten, Gothic, 12, c.room);
        EXPECT_EQ(fitted.text, c.text) << c.room;
        EXPECT_EQ(fitted.points, c.points) << c.room;
    }
    EXPECT_EQ(print::ShrinkToWidth(ten, Gothic, 8, 100).points, 7) << "never below 7 points";
}

// Delivery notes 2 and 4 cut the company's postal code to "〒541-": a
// figure shrinks as a text does and is never cut.
TEST(TextFit, AFigureIsNeverCut) {
    const struct {
        QString text;
        bool figure;
    } cases[] = {
        {"〒541-0041", true},   {"No.12345678", true}, {"Phone: 06-1111-2222", true}, {"123,450,527", true},
        {"ＴＥＬ０６", false},   {"１２３", true},       {"株式会社山田商店", false},   {"吟醸720ml", false},
        {"PHONE :", false},     {"", false},
    };
    for (const auto &c : cases) EXPECT_EQ(print::IsFigure(c.text), c.figure) << c.text.toStdString();
    const print::FittedText zip = print::ShrinkToWidth(QStringLiteral("〒541-0041"), Gothic, 11, 480);
    EXPECT_EQ(zip.text, QStringLiteral("〒541-0041"));
    EXPECT_EQ(zip.points, 8);
    EXPECT_EQ(print::ShrinkToWidth(QStringLiteral("株式会社山田商店"), Gothic, 16, 720).text, QStringLiteral("株式会")) << "a name is cut";
}

// The mask "###,###,##0" at 12 points is 1320 twips from x 1000.
TEST(TextFit, AFigureEndsWhereItsMaskEndsAndShrinksIntoIt) {
    const struct {
        QString figure;
        int points, x;
    } cases[] = {
        {"    123,456", 12, 1000},      // blanks ahead: printed as the mask places it
        {"123,456,789", 12, 1000},      // as wide as the mask
        {"1,234,567,890", 10, 1020},    // two characters too many: 10 points, right-aligned
        {"-1,234,567,890", 9, 1060},   // shrunk as far as a text shrinks
    };
    const QString mask = QStringLiteral("###,###,##0");
    for (const auto &c : cases) {
        const print::PlacedFigure placed = print::FigureInColumn(1000, c.figure, mask, Gothic, 12);
        EXPECT_EQ(placed.text, c.figure);
        EXPECT_EQ(placed.points, c.points) << c.figure.toStdString();
        EXPECT_EQ(placed.x, c.x) << c.figure.toStdString();
    }
}

// A text keeps a blank of the smaller size (half an em) before the next
// text of its row; a rule keeps its own gap; the edge nothing.
TEST(TextFit, TheRoomEndsABlankBeforeTheNextTextOfTheRowOrAtTheEdge) {
    print::TextRooms rooms(10000);
    rooms.add(1000, 0, 12);    // 0 to 240
    rooms.add(3000, 240, 12);  // 240 to 480
    rooms.add(500, 0, 12);     // left of the texts asked about
    rooms.add(7000, 0, 8);     // a smaller text: its own blank of 80
    rooms.addRule({8000, 0, 1000});
    EXPECT_EQ(rooms.roomAt(0, 0, 12), 380);
    EXPECT_EQ(rooms.roomAt(600, 0, 12), 280);
    EXPECT_EQ(rooms.roomAt(600, 240, 12), 2280) << "a row below does not count";
    EXPECT_EQ(rooms.roomAt(600, 120, 12), 280) << "a text between two rows meets both";
    EXPECT_EQ(rooms.roomAt(4000, 0, 12), 2920) << "the smaller text's blank";
    EXPECT_EQ(rooms.roomAt(7500, 0, 12), 460) << "the rule's gap";
    EXPECT_EQ(rooms.roomAt(8500, 0, 12), 1500) << "the edge";
    EXPECT_EQ(rooms.roomAt(1000, 0, 12), 5920) << "a text does not limit itself";
    // Delivery notes 2 and 4: the company's name of 16 points above the
    // row of its postal code and address has the width to the edge; 20
    // twips lower it would reach into that row and end before the address.
    print::TextRooms company(14400);
    company.add(8880, 1120, 16);
    company.add(8400, 1440, 11);
    company.add(9600, 1440, 11);
    EXPECT_EQ(company.roomAt(8880, 1120, 16), 14400 - 8880) << "the row under the name";
    EXPECT_EQ(company.roomAt(8880, 1140, 16), 9600 - 110 - 8880) << "a row the name's foot reaches into";
    EXPECT_EQ(company.roomAt(8400, 1440, 11), 1200 - 110);
}

TEST(TextFit, AQuantityKeepsItsWidthAndGainsTheDecimalTheSettingAllows) {
    const struct {
        QString whole, decimal;
    } cases[] = {{"###,###", "#,##0.0"}, {"#####0", "###0.0"}, {"####", "#0.0"}, {"#,###", "##0.0"}, {"##", "0.0"}};
    for (const auto &c : cases) {
        EXPECT_EQ(print::QuantityMask(c.whole, false), c.whole);
        EXPECT_EQ(print::QuantityMask(c.whole, true), c.decimal) << c.whole.toStdString();
    }
}

}  // namespace
}  // namespace zv::test
