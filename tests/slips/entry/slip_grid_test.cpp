/*
 * The tests drive a grid whose six rows are a movable window over a longer store of slip lines.
 * ShowLines carries slots into the boxes, StoreVisibleRows carries the boxes back, and moving Bar
 * does both. The fixture opens a master database with two units, while each test calls make()
 * itself, since options and slot count vary. Tests either fill slots and read the boxes, or type
 * into the boxes and read the slots.
 */
#include "slips/entry/SlipGrid.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "slips/entry/SlipKind.h"
#include "support/CurrencyText.h"
#include "support/TestData.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zv;
using namespace zv::slips;

namespace {

class SlipGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        units = db::Database::open(data.makeDatabase(QStringLiteral("MASTER.MDB"), db::DbKind::Master));
        units->execute(QStringLiteral("INSERT INTO Tni (Code, Namae) VALUES (1, '本'), (7, '箱')"));
    }
    // Units are loaded before any line is shown, because a row shows its unit by name and finds it
    // by code. ClearLines then leaves the window at slot 0 with blank rows, the state each test
    // starts from.
    void make(SlipGridOptions options = {}, int slotCount = 15) {
        lines = std::make_unique<SlipLines>(slotCount);
        grid = std::make_unique<SlipGrid>(&form, *SlipKind::of("Dur"), *lines, options, 1500, &taxCaption);
        grid->fillUnits(*units);
        grid->ClearLines();
    }
    // The grid reads and writes *lines, so it goes before them.
    void TearDown() override {
        grid.reset();
        lines.reset();
        units.reset();
    }
    // The values are picked so that the shown text differs from the stored number: zero-padded
    // codes, prices with more than two decimals, an amount too wide for its box. SGaku is 12 x
    // 1234.5678 = 14814.8136, rounded to 14815.
    SlipLine sample(const QString &code) {
        SlipLine l;
        l.Kubun = 1;
        l.HinCode = code;
        l.SizCode = QStringLiteral("0000000000005");
        l.HinNamae = QStringLiteral("清酒");
        l.Suu = Currency(12);
        l.STanka = C("1234.5678");
        l.UTanka = C("2000.125");
        l.SGaku = Currency(14815);
        l.Gaku = C("1234567890123");
        l.ZeiGaku = Currency(0);
        l.ZeiFlag = TaxIncluded;
        l.TniCode = 7;
        l.Bikou = QStringLiteral("備考");
        return l;
    }

    test::TestData data;
    db::DatabasePtr units;  // the unit list of the grid: 1 本, 7 箱
    // Declared before taxCaption, so destroyed after it: the label leaves its parent first, and
    // the form never deletes a child that is itself a member.
    QWidget form;
    QLabel taxCaption{&form};
    std::unique_ptr<SlipLines> lines;
    std::unique_ptr<SlipGrid> grid;
};

}  // namespace

TEST_F(SlipGridTest, ARowShowsItsSlotInTheMasks) {
    make();
    (*lines)[0] = sample(QStringLiteral("0000000000123"));
    grid->ShowLines(0);
    const SlipGrid::Row &r = grid->row(0);
    EXPECT_EQ(r.fKubun->currentText(), "返  品");
    EXPECT_EQ(r.fHinCode->text(), "123");
    EXPECT_EQ(r.fSizCode->text(), "5");
    EXPECT_EQ(r.fSuu->text(), "    12");
    EXPECT_EQ(r.fSTanka->text(), "      1,234.57");
    // A half rounds up: 2000.125 shows as 2,000.13.
    EXPECT_EQ(r.fTanka->text(), "      2,000.13");
    EXPECT_EQ(r.fSGaku->text(), "     14,815");
    EXPECT_EQ(r.fGaku->text(), "1,234,567,890,123");  // wider than the mask: shown whole
    EXPECT_EQ(r.fZei->text(), "          ");          // a tax of 0 shows blank
    EXPECT_EQ(r.fTanni->currentText(), "箱");
    EXPECT_EQ(r.ZeiInfo->text(), "内  税");
    EXPECT_EQ(r.LineNo->text(), "1");
    // The number is the slot plus one, and shows on empty rows too.
    EXPECT_EQ(grid->row(5).LineNo->text(), "6");
    EXPECT_TRUE(grid->row(1).fHinCode->text().isEmpty());
    EXPECT_EQ(grid->row(1).fKubun->currentIndex(), -1);
}

TEST_F(SlipGridTest, StoringKeepsTheNumbersBehindUnchangedTextAndReadsTypedText) {
    make();
    (*lines)[0] = sample(QStringLiteral("0000000000123"));
    grid->ShowLines(0);
    grid->row(0).fTanka->setText(QStringLiteral("1,500.5"));
    grid->row(0).fSuu->setText(QStringLiteral("12*5"));
    grid->StoreVisibleRows(0);
    const SlipLine &l = (*lines)[0];
    EXPECT_EQ(l.STanka, C("1234.5678"));  // shown rounded, kept exact
    EXPECT_EQ(l.Gaku, C("1234567890123"));
    EXPECT_EQ(l.HinCode, "0000000000123");  // shown without zeros, kept as stored
    EXPECT_EQ(l.UTanka, C("1500.5"));       // typed: read
    EXPECT_EQ(l.SuuCaseForm, "12*5");       // case form kept as typed
    // Storing does not multiply the case form out: the quantity here is 12, not 60.
    EXPECT_EQ(l.Suu, Currency(12));
    grid->ShowLines(0);
    EXPECT_EQ(grid->row(0).fSuu->text(), "12*5");
}

TEST_F(SlipGridTest, AnUnchosenUnitIsStoredAsZero) {
    make();
    // The code is typed but the unit box stays at index -1, which must become code 0.
    grid->row(2).fHinCode->setText(QStringLiteral("9"));
    grid->StoreVisibleRows(0);
    EXPECT_EQ((*lines)[2].TniCode, 0);
    EXPECT_EQ((*lines)[2].HinCode, "9");
}

TEST_F(SlipGridTest, TheWindowAtSlotNineStoresIntoSlotsNineToFourteen) {
    make();
    // The last position of the bar: 15 slots less 6 rows gives 9, so row 0 is slot 9 and row 5 is
    // slot 14.
    grid->Bar->setValue(9);
    for (int r = 0; r < SlipGrid::Rows; ++r) grid->row(r).fHinCode->setText(QString::number(100 + r));
    grid->StoreVisibleRows(grid->firstSlot());
    EXPECT_EQ((*lines)[9].HinCode, "100");
    EXPECT_EQ((*lines)[14].HinCode, "105");
    EXPECT_EQ(grid->row(0).LineNo->text(), "10");
    EXPECT_EQ(grid->Bar->maximum(), 9);
}

TEST_F(SlipGridTest, MovingTheWindowKeepsWhatWasTyped) {
    make();
    grid->row(0).fHinCode->setText(QStringLiteral("77"));
    // The rows must be stored under the old first slot before the new slots are shown; stored
    // under the new one, 77 would land in slot 3.
    grid->Bar->setValue(3);
    EXPECT_EQ((*lines)[0].HinCode, "77");
    EXPECT_TRUE(grid->row(0).fHinCode->text().isEmpty());  // slot 3
    grid->Bar->setValue(0);
    EXPECT_EQ(grid->row(0).fHinCode->text(), "77");
}

TEST_F(SlipGridTest, RemarksAreKeptOnlyWithTheRemarkBoxes) {
    make();
    (*lines)[0] = sample(QStringLiteral("1"));
    grid->ShowLines(0);
    // Without the lineRemarks option, text put into this box must not reach the slot.
    grid->row(0).fBikou->setText(QStringLiteral("hidden"));
    grid->StoreVisibleRows(0);
    EXPECT_EQ((*lines)[0].Bikou, "備考");

    SlipGridOptions withRemarks;
    withRemarks.lineRemarks = true;
    make(withRemarks);
    // The grid rewrites the caption label handed to its constructor when remarks share the tax
    // column.
    EXPECT_EQ(taxCaption.text(), "消費税/備考");
    (*lines)[0] = sample(QStringLiteral("1"));
    grid->ShowLines(0);
    EXPECT_EQ(grid->row(0).fBikou->text(), "備考");
    // The tax kind is shortened here; without remarks the same line shows 内  税.
    EXPECT_EQ(grid->row(0).ZeiInfo->text(), "内");
    grid->row(0).fBikou->setText(QStringLiteral("至急"));
    grid->StoreVisibleRows(0);
    EXPECT_EQ((*lines)[0].Bikou, "至急");
}

TEST_F(SlipGridTest, OptionsChangeMasksAndBoxes) {
    SlipGridOptions o;
    o.twoDecimalAmounts = true;
    o.decimalQuantities = true;
    o.hideSizes = true;
    // Six slots fill the window exactly, so the bar has nowhere to go and its maximum is 0.
    make(o, 6);
    SlipLine l = sample(QStringLiteral("1"));
    l.Suu = C("2.5");
    l.Gaku = C("1234.5");
    (*lines)[0] = l;
    grid->ShowLines(0);
    EXPECT_EQ(grid->row(0).fSuu->text(), "   2.5");
    EXPECT_EQ(grid->row(0).fGaku->text(), "      1,234.50");
    EXPECT_TRUE(grid->row(0).fSizCode->isHidden());
    EXPECT_TRUE(grid->row(5).fSizNamae->isHidden());
    EXPECT_EQ(grid->Bar->maximum(), 0);
}

TEST_F(SlipGridTest, ClearingEmptiesEveryRowAndGoesBackToSlotZero) {
    make();
    for (int s = 0; s < 15; ++s) (*lines)[s] = sample(QString::number(s + 1));
    // The window leaves slot 0 first, since otherwise firstSlot() would be 0 whether or not
    // ClearLines moved it.
    grid->Bar->setValue(4);
    grid->ClearLines();
    EXPECT_EQ(grid->firstSlot(), 0);
    // Counts the whole store, so slots outside the window must be emptied as well.
    EXPECT_EQ(lines->lineCount(), 0);
    for (int r = 0; r < SlipGrid::Rows; ++r) {
        EXPECT_TRUE(grid->row(r).fHinCode->text().isEmpty());
        EXPECT_TRUE(grid->row(r).ZeiInfo->text().isEmpty());
        EXPECT_EQ(grid->row(r).fTanni->currentIndex(), -1);
    }
}
