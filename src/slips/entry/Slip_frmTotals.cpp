// Slip screen: line amounts, tax and totals, inserting and deleting lines.

#include "slips/entry/Slip_frm.h"

#include "foundation/DateBox.h"
#include "foundation/Dialogs.h"
#include "foundation/TextBox.h"
#include "foundation/Values.h"
#include "slips/entry/SlipGrid.h"
#include "slips/entry/SlipKind.h"

#include <QComboBox>
#include <QLabel>

namespace zv::slips {

namespace {

// One display mask for each kind of total; the profit mask has no decimals in either set.
struct TotalMasks {
    QString net, tax, grand, profit;
};

TotalMasks totalMasks(bool twoDecimals) {
    if (twoDecimals)
        return {QStringLiteral("##,###,##0.00"), QStringLiteral("##,###,##0.00"), QStringLiteral("##,###,##0.00"),
                QStringLiteral("##,###,##0")};
    return {QStringLiteral("###,###,##0"), QStringLiteral("##,###,##0"), QStringLiteral("###,###,##0"),
            QStringLiteral("###,###,##0")};
}

}  // namespace

// A combo box without a selection has index -1.
bool Slip_frm::partnerChosen() const { return cbox[1]->currentIndex() >= 0; }

// The arguments count slots of the whole slip, not rows on screen. An overflow ends the loop, so
// the slots after it keep the tax they had; rows and totals are shown either way.
void Slip_frm::SlotsFilled(int first, int count) {
    EditedSlip &edited = slip();
    try {
        for (int s = first; s < first + count; ++s)
            computeLineTax(session_, edited.lines[s], edited.afterRateChange(session_), edited.partnerTax);
    } catch (const CurrencyOverflow &) {
        Utility::Alert(MoneyOutOfRangeMessage());
    }
    grid_->ShowLines(grid_->firstSlot());
    ShowTotals(true);
}

// Works out one visible row's amounts. The row counts from the top of the grid: with firstSlot()
// at 6, row 2 is slot 8. The boxes are stored first so that the figures follow what is on screen.
void Slip_frm::LineAmounts(int row) {
    grid_->StoreVisibleRows(grid_->firstSlot());
    SlipLine &l = slip_.lines[grid_->firstSlot() + row];
    // While the quantity is pending there is nothing to multiply, and the line's amounts stay as
    // they are.
    if (l.quantityPending()) return;
    try {
        computeLineAmounts(l, grid_->options().twoDecimalAmounts);
    } catch (const CurrencyOverflow &) {
        // A price a lookup put in: the line keeps its amounts, F10 refuses it.
        Utility::Alert(MoneyOutOfRangeMessage());
        return;
    }
    grid_->ShowRowAmounts(row);
}

// Reads the line, not the boxes, so the caller must have stored the visible rows. After a change
// of quantity or price, LineAmounts has to run first.
void Slip_frm::LineTax(int row) {
    EditedSlip &edited = slip();
    SlipLine &l = edited.lines[grid_->firstSlot() + row];
    try {
        computeLineTax(session_, l, edited.afterRateChange(session_), edited.partnerTax);
    } catch (const CurrencyOverflow &) {
        Utility::Alert(MoneyOutOfRangeMessage());
        return;
    }
    if (l.ZeiFlag == TaxIncluded) grid_->ShowLines(grid_->firstSlot());
    grid_->ShowRowTax(row, QStringLiteral("###,###"));
    grid_->ShowTaxKind(row);
}

// Without a partner the lines keep their taxes. A CurrencyOverflow is not caught here; it passes
// to ShowTotals, which calls this inside its try.
void Slip_frm::SlipTax() {
    if (!partnerChosen()) return;
    EditedSlip &edited = slip();
    applySlipTax(session_, edited.lines, edited.afterRateChange(session_), edited.partnerTax);
    showRowTaxes();
}

// Pass false when the taxes have just been worked out, as after a save or in RecomputeShownTaxes;
// true spreads the slip tax anew before summing.
void Slip_frm::ShowTotals(bool recomputeSlipTax) {
    SlipTotals t;
    try {
        if (recomputeSlipTax) SlipTax();
        t = computeTotals(slip_.lines, *kind_);
    } catch (const CurrencyOverflow &) {
        // Told when the slip is saved; no total is shown that is not the sum.
        for (int i : {25, 26, 30, 31, 32}) showTotal(i, QStringLiteral("*****"));
        return;
    }
    const TotalMasks m = totalMasks(grid_->options().twoDecimalAmounts);
    showTotal(30, Utility::RightFormat(t.net, m.net));
    showTotal(31, Utility::RightFormat(t.tax, m.tax));
    showTotal(32, Utility::RightFormat(t.grand(), m.grand));
    showTotal(25, Utility::RightFormat(t.grossProfit, m.profit));
    // The rate is optional; without one asterisks stand in its place, not a misleading 0.00.
    showTotal(26, t.rate ? Utility::RightFormat(*t.rate, QStringLiteral("##0.00")) : QStringLiteral("***.**"));
}

void Slip_frm::showTotal(int label, const QString &text) {
    Label(label)->setText(text);
    showWholeText(Label(label));  // a wide figure in a smaller font, never cut
}

void Slip_frm::RecomputeShownTaxes() {
    // With no partner neither the taxes nor the totals are touched.
    if (!partnerChosen()) return;
    try {
        EditedSlip &edited = slip();
        recomputeTaxes(session_, edited.lines, edited.afterRateChange(session_), edited.partnerTax);
    } catch (const CurrencyOverflow &) {
        Utility::Alert(MoneyOutOfRangeMessage());  // and refused again by F10
    }
    // Only the tax boxes: a number still being typed in a row stays as typed.
    showRowTaxes();
    ShowTotals(false);
}

void Slip_frm::showRowTaxes() {
    for (int r = 0; r < SlipGrid::Rows; ++r) {
        // Rows without a line are skipped, so that no zero tax appears in an empty row.
        if (!slip_.lines[grid_->firstSlot() + r].hasLine()) continue;
        grid_->ShowRowTax(r, QStringLiteral("##,###,##0"));
        grid_->ShowTaxKind(r);
    }
}

void Slip_frm::SetTaxKind(int row, int zeiFlag) {
    // Stored before the change because LineTax may redraw all rows from the lines, and text not
    // yet stored would be lost.
    grid_->StoreVisibleRows(grid_->firstSlot());
    slip_.lines[grid_->firstSlot() + row].ZeiFlag = zeiFlag;
    LineTax(row);
    ShowTotals(true);
}

void Slip_frm::DeleteLine(int row) {
    // The redraw below fills the boxes from the lines, so unsaved typing in the other rows has to
    // be stored first. Storing also comes before the deletion, while rows and slots still match.
    grid_->StoreVisibleRows(grid_->firstSlot());
    slip_.lines.deleteLine(grid_->firstSlot() + row);
    grid_->ShowLines(grid_->firstSlot());
    ShowTotals(true);
    grid_->row(row).fKubun->setFocus();
}

void Slip_frm::InsertLine(int row) {
    grid_->StoreVisibleRows(grid_->firstSlot());
    // A refused insertion is told and ends here, without a redraw.
    if (!slip_.lines.insertLine(grid_->firstSlot() + row)) {
        Utility::Alert(QStringLiteral("行がいっぱいです。"));
        return;
    }
    grid_->ShowLines(grid_->firstSlot());
}

}  // namespace zv::slips
