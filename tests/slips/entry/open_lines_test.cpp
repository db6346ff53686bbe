// The open lines a slip may take over, and how taken lines fill its slots.
#include "SlipFixture.h"
#include "slips/entry/OpenLines.h"

using namespace zv;
using namespace zv::slips;

namespace {

class OpenLinesTest : public test::SlipFixture {
protected:
    // Stores one order line with unit price 100 and reference price 60. `taken` goes into ThiFlag,
    // the quantity already taken over, so the open rest is suu - taken.
    void orderLine(long dno, int eda, QDate day, int suu, int taken, long partner = 10, int office = 1,
                   int zeiFlag = 1, int zeiGaku = 0) {
        exec("INSERT INTO Dcd (Dno, Eda, Kubun, Hizuke, HinCode, SizCode, Suu, ThiFlag, UTanka, STanka, TorCode, "
             "EigCode, ZeiFlag, ZeiGaku) VALUES (?, ?, 0, ?, '0000000000001', '0000000000001', ?, ?, 100, 60, ?, ?, ?, ?)",
             {qlonglong(dno), eda, db::dateParam(day), suu, taken, qlonglong(partner), office, zeiFlag, zeiGaku});
    }
    static QStringList keys(const QVector<OpenLine> &lines) {
        QStringList k;
        for (const OpenLine &o : lines)
            k << QStringLiteral("%1-%2:%3").arg(o.source.dno).arg(o.source.eda).arg(o.open.toString());
        return k;
    }
};

// Within a slip the lines go up by Eda, whatever order they were stored in: 1-2 is inserted before
// 1-1 but listed after it. Only a rest of exactly zero drops a line, so slip 4 with 2 - 3 = -1
// stays.
TEST_F(OpenLinesTest, OnlyThePartnersOpenLinesOfTheOfficeNewestSlipFirst) {
    orderLine(1, 2, QDate(2024, 5, 1), 5, 0);
    orderLine(1, 1, QDate(2024, 5, 1), 5, 2);
    orderLine(2, 1, QDate(2024, 6, 1), 3, 0);
    orderLine(3, 1, QDate(2024, 6, 2), 4, 4);      // all taken
    orderLine(4, 1, QDate(2024, 6, 3), 2, 3);      // taken beyond its quantity: offered negative
    orderLine(5, 1, QDate(2024, 6, 4), 9, 0, 11);  // another customer
    orderLine(6, 1, QDate(2024, 6, 5), 9, 0, 10, 2);
    EXPECT_EQ(keys(FindOpenLines(session.db(), "Dcd", 10, 1, SlipLines(15), {})),
              (QStringList{"4-1:-1", "2-1:3", "1-1:3", "1-2:5"}));
}

TEST_F(OpenLinesTest, WhatTheSlipAlreadyHoldsOrMarkedIsNotOfferedAgain) {
    orderLine(1, 1, QDate(2024, 5, 1), 10, 2);
    orderLine(1, 2, QDate(2024, 5, 1), 5, 0);
    orderLine(1, 3, QDate(2024, 5, 1), 5, 0);
    SlipLines pending(15);
    pending[0] = line("1", 3, 100);
    pending[0].Source = {"Dcd", 1, 1};
    pending[4] = line("1", 5, 100);
    pending[4].Source = {"Dcd", 1, 2};  // the whole rest: no longer open
    pending[6].Source = {"Dcd", 1, 3};  // a slot without a line holds nothing
    // The last argument names marked lines, which are left out whole. Without the mark 1-3 comes
    // back with its full 5, since the Source in slot 6 has no product line behind it.
    EXPECT_EQ(keys(FindOpenLines(session.db(), "Dcd", 10, 1, pending, {{"Dcd", 1, 3}})), QStringList{"1-1:5"});
    EXPECT_EQ(keys(FindOpenLines(session.db(), "Dcd", 10, 1, pending, {})), (QStringList{"1-1:5", "1-3:5"}));
}

TEST_F(OpenLinesTest, FreeSlotsRunFromTheCurrentOneToTheFirstLine) {
    SlipLines lines(15);
    lines[1] = line("1", 1, 1);
    lines[5] = line("1", 1, 1);
    struct Case { int slot, free; };
    // The current slot counts when it is free: from 2 the slots 2, 3 and 4 are free before the
    // line in 5, from 1 none, and from 6 the nine slots up to 14.
    for (const Case c : {Case{2, 3}, Case{1, 0}, Case{0, 1}, Case{6, 9}, Case{14, 1}}) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(FreeSlotsFrom(lines, c.slot), c.free);
    }
}

TEST_F(OpenLinesTest, TakenLinesNeverOverwriteATypedOneAndShareATaxTypedByHand) {
    orderLine(1, 1, QDate(2024, 5, 1), 10, 0, 10, 1, 4, 95);
    const QVector<OpenLine> open = FindOpenLines(session.db(), "Dcd", 10, 1, SlipLines(15), {});
    ASSERT_EQ(open.size(), 1);
    SlipLines lines(15);
    lines[3] = line("7", 1, 1);
    const SlipLines before = lines;
    // Three lines need slots 1 to 3, but slot 3 is filled. The call refuses them all and leaves
    // slots 1 and 2 empty too, instead of taking over the part that fits.
    EXPECT_FALSE(TakeOpenLines(session.db(), lines, 1, {{open[0], Currency(1)}, {open[0], Currency(1)}, {open[0], Currency(1)}}, false));
    EXPECT_TRUE(lines.sameLinesAs(before));
    ASSERT_TRUE(TakeOpenLines(session.db(), lines, 1, {{open[0], Currency(3)}}, false));
    // The quantity taken, not the open one, is multiplied: 3 x 100 = 300 here and 3 x 60 = 180 for
    // the reference amount.
    EXPECT_EQ(lines[1].Gaku, Currency(300));
    EXPECT_EQ(lines[1].STanka, Currency(60));
    EXPECT_EQ(lines[1].SGaku, Currency(180));
    EXPECT_EQ(lines[1].ZeiFlag, 4);
    EXPECT_EQ(lines[1].ZeiGaku, Currency(29));  // 95 x 3 / 10, rounded
    EXPECT_EQ(lines[3], before[3]);
}

// A line typed as an amount without a unit price (carriage, a lump sum)
// brings its amount, shared by the quantity taken, as it was shown: with
// the tax for a tax-included line; so does its reference amount.
TEST_F(OpenLinesTest, ALineWithoutAUnitPriceBringsItsAmountByTheQuantityTaken) {
    struct Case {
        int zeiFlag, uGaku, zeiGaku, taken, gaku;
    } const cases[] = {{1, 800, 80, 1, 400}, {1, 800, 80, 2, 800}, {2, 1000, 100, 2, 1100}, {3, -600, 0, 1, -300}};
    // The stored quantity is 2, so taking 1 brings half: 800 / 2 = 400 without its tax of 80. With
    // tax kind 2 the tax belongs to the amount, and taking both brings 1000 + 100 = 1100.
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("tax kind %1, %2 taken").arg(c.zeiFlag).arg(c.taken).toStdString());
        // Each case stores the same slip and line number again, and exactly one open line is
        // expected below.
        exec("DELETE FROM Dcd");
        exec("INSERT INTO Dcd (Dno, Eda, Kubun, Hizuke, HinCode, SizCode, Suu, ThiFlag, UTanka, UGaku, STanka, SGaku, TorCode, "
             "EigCode, ZeiFlag, ZeiGaku) VALUES (1, 1, 3, '2024-05-01', '0000000000001', '0000000000001', 2, 0, 0, ?, 0, 500, 10, 1, ?, ?)",
             {c.uGaku, c.zeiFlag, c.zeiGaku});
        const QVector<OpenLine> open = FindOpenLines(session.db(), "Dcd", 10, 1, SlipLines(15), {});
        ASSERT_EQ(open.size(), 1);
        SlipLines lines(15);
        ASSERT_TRUE(TakeOpenLines(session.db(), lines, 0, {{open[0], Currency(c.taken)}}, false));
        EXPECT_EQ(lines[0].Gaku, Currency(c.gaku));
        // The price stays zero; it is not worked back from the amount.
        EXPECT_EQ(lines[0].UTanka, Currency());
        EXPECT_EQ(lines[0].SGaku, Currency(250 * c.taken));  // a reference amount of 500 without a price
    }
}

}  // namespace
