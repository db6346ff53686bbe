/*
 * Checks the fixed-size buffer of slip lines on its own, with neither database nor form: how many
 * slots it gets, when a slot counts as a line, and how inserting, deleting and clearing shift or
 * empty slots. One helper fills slots with values derived from their index, so a field left behind
 * by a move shows as a mismatch. Another reduces the buffer to its product codes, so the order can
 * be compared at once.
 */
#include "slips/entry/SlipLines.h"

#include <gtest/gtest.h>

using namespace zv;
using namespace zv::slips;

namespace {

// A buffer of `n` slots whose slot i holds product "P<i>" with a remark,
// tip, points and stock flag of its own.
SlipLines filled(int n, int lines) {
    // Slots from `lines` up to n stay as the constructor made them, which leaves free room at the
    // end unless lines equals n.
    SlipLines b(n);
    for (int i = 0; i < lines; ++i) {
        b[i].HinCode = QStringLiteral("P%1").arg(i);
        b[i].Bikou = QStringLiteral("R%1").arg(i);
        b[i].HinTip = QStringLiteral("T%1").arg(i);
        b[i].Point = i + 1;
        b[i].ZaiFlag = 2;
        b[i].Suu = Currency(i + 1);
    }
    return b;
}

QStringList codes(const SlipLines &b) {
    QStringList out;
    for (int i = 0; i < b.size(); ++i) out << b[i].HinCode;
    return out;
}

}  // namespace

TEST(SlipLines, SlotCountComesFromTheSettingWithinOneScreenAndTheBuffer) {
    // A setting of 0 gives 15 slots, 3 is raised to 6 and 500 is cut to 101.
    const struct { int setting, count; } cases[] = {{0, 15}, {6, 6}, {15, 15}, {101, 101}, {3, 6}, {500, 101}};
    for (const auto &c : cases) EXPECT_EQ(SlipLines(c.setting).size(), c.count) << c.setting;
}

TEST(SlipLines, BlankProductCodeMeansNoLineWhateverElseTheSlotHolds) {
    SlipLines b(6);
    // Blanks rather than an empty string: a plain isEmpty() check would take this for a line.
    b[0].HinCode = QStringLiteral("   ");
    b[0].HinNamae = QStringLiteral("名前");
    b[0].Suu = Currency(3);
    EXPECT_FALSE(b[0].hasLine());
    EXPECT_EQ(b.lineCount(), 0);
    EXPECT_FALSE(b.firstSlotHasLine());
}

TEST(SlipLines, InsertMovesTheFollowingLinesDownWithEveryField) {
    SlipLines b = filled(8, 7);
    ASSERT_TRUE(b.insertLine(2));
    EXPECT_EQ(codes(b), (QStringList{"P0", "P1", "", "P2", "P3", "P4", "P5", "P6"}));
    EXPECT_EQ(b[3].Bikou, "R2");
    EXPECT_EQ(b[3].HinTip, "T2");
    // Still 2 + 1 from the old slot 2, so the points moved along with the code.
    EXPECT_EQ(b[3].Point, 3);
    EXPECT_EQ(b[3].ZaiFlag, 2);
    EXPECT_EQ(b[2].Kubun, -1);
    EXPECT_TRUE(b[2].Bikou.isEmpty());
}

TEST(SlipLines, InsertIsRefusedWhenTheLastSlotHoldsALine) {
    for (int n : {6, 15, 101}) {
        SlipLines b = filled(n, n);
        EXPECT_FALSE(b.insertLine(0)) << n;
        EXPECT_EQ(b[0].HinCode, "P0");
        EXPECT_EQ(b[n - 1].HinCode, QStringLiteral("P%1").arg(n - 1));
    }
    // the last slot empty but one before it filled: allowed
    SlipLines b = filled(6, 5);
    EXPECT_TRUE(b.insertLine(0));
    EXPECT_EQ(b[5].HinCode, "P4");
}

TEST(SlipLines, DeleteMovesTheFollowingLinesUpAndEmptiesTheLastSlot) {
    SlipLines b = filled(8, 8);
    b.deleteLine(5);
    EXPECT_EQ(codes(b), (QStringList{"P0", "P1", "P2", "P3", "P4", "P6", "P7", ""}));
    EXPECT_EQ(b[5].Bikou, "R6");
    EXPECT_EQ(b[7].Point, 0);
    // deleting an empty slot still closes the gap
    SlipLines g = filled(6, 4);
    // Leaves P0, a gap, P2, P3; the delete then pulls P2 and P3 up by one.
    g.clearSlot(1);
    g.deleteLine(1);
    EXPECT_EQ(codes(g), (QStringList{"P0", "P2", "P3", "", "", ""}));
}

TEST(SlipLines, ClearingForgetsRemarksOfThePreviousSlip) {
    SlipLines b = filled(6, 3);
    b.clear();
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(b[i].Bikou.isEmpty());
        EXPECT_EQ(b[i].Kubun, -1);
        EXPECT_EQ(b[i].TniCode, -1);
        EXPECT_TRUE(b[i].UGaku.isZero());
    }
}

TEST(SlipLines, PointsAreQuantityTimesPointsOverLinesOnly) {
    SlipLines b = filled(6, 3);  // 1x1 + 2x2 + 3x3
    // Counted by mistake, this slot would add 100 x 5 = 500 to the 14.
    b[4].Suu = Currency(100);    // no product: not a line
    b[4].Point = 5;
    EXPECT_EQ(b.points(), Currency(14));
}
