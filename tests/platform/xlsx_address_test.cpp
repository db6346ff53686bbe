/*
 * Checks the translation between spreadsheet addresses and numbers, both counted from 1, up to the
 * last column XFD and the last row 1048576.
 */
#include "platform/xlsx/XlsxAddress.h"

#include <gtest/gtest.h>

using namespace zv::xlsx;

TEST(XlsxAddress, ColumnNamesRoundTripAtTheLetterBoundaries) {
    const struct { int number; const char *name; } cases[] = {
        {1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(columnName(c.number), QString::fromLatin1(c.name)) << c.number;
        EXPECT_EQ(columnNumber(QString::fromLatin1(c.name)), c.number) << c.name;
    }
    EXPECT_EQ(columnName(0), QString());
    EXPECT_EQ(columnName(16385), QString());
    EXPECT_EQ(columnNumber(u"XFE"), 0);
    // Lower case is read too: a is 1 and b is 2, so 1 × 26 + 2 = 28.
    EXPECT_EQ(columnNumber(u"ab"), 28);
}

TEST(XlsxAddress, ReadsCellsAndBlocks) {
    EXPECT_EQ(parseCell(u"I1"), (CellRef{1, 9}));
    EXPECT_EQ(parseCell(u"$AE$41"), (CellRef{41, 31}));
    EXPECT_EQ(parseCell(u" v43 "), (CellRef{43, 22}));
    EXPECT_EQ(parseRange(u"D20:AE41"), (CellRange{{20, 4}, {41, 31}}));
    // Corners given in reverse are put in order, top left first.
    EXPECT_EQ(parseRange(u"V42:A17"), (CellRange{{17, 1}, {42, 22}}));
    EXPECT_EQ(parseRange(u"B3"), (CellRange{{3, 2}, {3, 2}}));
}

TEST(XlsxAddress, RefusesWhatNamesNoCell) {
    // XFE1 and A1048577 lie one past the limits; the last entry has a full-width letter.
    for (const char16_t *bad : {u"", u"A", u"1", u"A0", u"1A", u"A1B", u"XFE1", u"A1048577", u"A1:", u":B2", u"A-1", u"Ａ1"})
        EXPECT_FALSE(parseRange(bad).has_value()) << QString::fromUtf16(bad).toStdString();
}
