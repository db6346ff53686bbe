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

bool Slip_frm::afterRateChange() const { return rateChangedFor(Utility::DateFromBoxes(ebox[1], ebox[2], ebox[3])); }

bool Slip_frm::partnerChosen() const { return cbox[1]->currentIndex() >= 0; }

void Slip_frm::SlotsFilled(int first, int count) {
    try {
        for (int s = first; s < first + count; ++s) computeLineTax(lines_[s], afterRateChange(), Partner);
    } catch (const CurrencyOverflow &) {
        Utility::Alert(MoneyOutOfRangeMessage());
    }
    grid_->ShowLines(grid_->firstSlot());
    ShowTotals(true);
}

void Slip_frm::LineAmounts(int row) {
    grid_->StoreVisibleRows(grid_->firstSlot());
    SlipLine &l = lines_[grid_->firstSlot() + row];
    if (l.quantityPending()) return;
    computeLineAmounts(l, grid_->options().twoDecimalAmounts);
    grid_->ShowRowAmounts(row);
}

void Slip_frm::LineTax(int row) {
    SlipLine &l = lines_[grid_->firstSlot() + row];
    computeLineTax(l, afterRateChange(), Partner);
    if (l.ZeiFlag == TaxIncluded) grid_->ShowLines(grid_->firstSlot());
    grid_->ShowRowTax(row, QStringLiteral("###,###"));
    grid_->ShowTaxKind(row);
}

void Slip_frm::SlipTax() {
    if (!partnerChosen()) return;
    applySlipTax(lines_, afterRateChange(), Partner);
    for (int r = 0; r < SlipGrid::Rows; ++r) {
        if (!lines_[grid_->firstSlot() + r].hasLine()) continue;
        grid_->ShowRowTax(r, QStringLiteral("##,###,##0"));
        grid_->ShowTaxKind(r);
    }
}

void Slip_frm::ShowTotals(bool recomputeSlipTax) {
    SlipTotals t;
    try {
        if (recomputeSlipTax) SlipTax();
        t = computeTotals(lines_, *kind_);
    } catch (const CurrencyOverflow &) {
        // Told when the slip is saved; no total is shown that is not the sum.
        for (int i : {25, 26, 30, 31, 32}) Label(i)->setText(QStringLiteral("*****"));
        return;
    }
    const TotalMasks m = totalMasks(grid_->options().twoDecimalAmounts);
    Label(30)->setText(Utility::RightFormat(t.net, m.net));
    Label(31)->setText(Utility::RightFormat(t.tax, m.tax));
    Label(32)->setText(Utility::RightFormat(t.grand(), m.grand));
    Label(25)->setText(Utility::RightFormat(t.grossProfit, m.profit));
    Label(26)->setText(t.rate ? Utility::RightFormat(*t.rate, QStringLiteral("##0.00")) : QStringLiteral("***.**"));
}

void Slip_frm::SetTaxKind(int row, int zeiFlag) {
    grid_->StoreVisibleRows(grid_->firstSlot());
    lines_[grid_->firstSlot() + row].ZeiFlag = zeiFlag;
    LineTax(row);
    ShowTotals(true);
}

void Slip_frm::DeleteLine(int row) {
    grid_->StoreVisibleRows(grid_->firstSlot());
    lines_.deleteLine(grid_->firstSlot() + row);
    grid_->ShowLines(grid_->firstSlot());
    ShowTotals(true);
    grid_->row(row).fKubun->setFocus();
}

void Slip_frm::InsertLine(int row) {
    grid_->StoreVisibleRows(grid_->firstSlot());
    if (!lines_.insertLine(grid_->firstSlot() + row)) {
        Utility::Alert(QStringLiteral("行がいっぱいです。"));
        return;
    }
    grid_->ShowLines(grid_->firstSlot());
}

}  // namespace zv::slips
