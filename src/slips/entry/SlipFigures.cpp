/*
 * Works out and shows the amounts, taxes and totals of the slip's lines. All of it acts on the
 * shared slip_.lines: a row's amounts are computed from its quantity and price, then the taxes of
 * the whole slip under the current terms, then the sums for the labels. Methods taking a row mean
 * a visible grid row and add the grid's first slot to reach the line. Typed text has to be stored
 * from the grid before a figure is computed, or the old values would be used.
 */
#include "slips/entry/SlipFigures.h"

#include "foundation/Dialogs.h"
#include "foundation/TextBox.h"
#include "foundation/Values.h"
#include "slips/entry/EditedSlip.h"
#include "slips/entry/SlipEntryHost.h"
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

SlipFigures::SlipFigures(SlipEntryHost &host, EditedSlip &slip, const SlipTotalLabels &labels)
    : h_(host), slip_(slip), labels_(labels) {}

bool SlipFigures::partnerChosen() const { return h_.boxes().cbox[1]->currentIndex() >= 0; }

ledgers::SlipTaxTerms SlipFigures::taxTerms() {
    // Asking the host for the slip reads the header boxes again, so the terms follow the date,
    // partner and settlement as they now stand.
    ledgers::SlipTaxTerms terms = h_.slip().taxTerms();
    // No partner chosen yet: no notice unit applies, each line its own tax.
    if (!partnerChosen()) terms.notice = 0;
    return terms;
}

bool SlipFigures::workOutTaxes() {
    try {
        recomputeTaxes(h_.session(), slip_.lines, taxTerms());
    } catch (const CurrencyOverflow &) {
        Utility::Alert(MoneyOutOfRangeMessage());  // and refused again by F10
        return false;
    }
    return true;
}

// The rows are shown even if the taxes could not be worked out, since the lines then keep what
// they held. ShowTotals meets the same overflow and puts stars in the labels.
void SlipFigures::SlotsFilled() {
    workOutTaxes();
    h_.grid().ShowLines(h_.grid().firstSlot());
    ShowTotals(true);
}

void SlipFigures::LineAmounts(int row) {
    SlipGrid &grid = h_.grid();
    grid.StoreVisibleRows(grid.firstSlot());
    // With first slot 10, grid row 2 is line slot 12.
    SlipLine &l = slip_.lines[grid.firstSlot() + row];
    // A quantity still in its case form has no final number yet, so the amounts are left as they
    // are.
    if (l.quantityPending()) return;
    try {
        computeLineAmounts(l, grid.options().twoDecimalAmounts);
    } catch (const CurrencyOverflow &) {
        // A price a lookup put in: the line keeps its amounts, F10 refuses it.
        Utility::Alert(MoneyOutOfRangeMessage());
        return;
    }
    grid.ShowRowAmounts(row);
}

void SlipFigures::LineTax(int row) {
    SlipGrid &grid = h_.grid();
    if (!workOutTaxes()) return;
    // The rows are shown before the row's own tax, because ShowLines writes the tax with a
    // different mask and would replace it.
    if (slip_.lines[grid.firstSlot() + row].ZeiFlag == TaxIncluded) grid.ShowLines(grid.firstSlot());
    grid.ShowRowTax(row, QStringLiteral("###,###"));
    grid.ShowTaxKind(row);
}

// Lets CurrencyOverflow pass to ShowTotals, which answers it with stars instead of a message.
void SlipFigures::SlipTax() {
    recomputeTaxes(h_.session(), slip_.lines, taxTerms());
    showRowTaxes();
}

void SlipFigures::ShowTotals(bool recomputeSlipTax) {
    SlipTotals t;
    try {
        if (recomputeSlipTax) SlipTax();
        // The totals are complete before a label is touched, so an overflow cannot leave new and
        // old sums side by side.
        t = computeTotals(slip_.lines, slip_.kind());
    } catch (const CurrencyOverflow &) {
        // Told when the slip is saved; no total is shown that is not the sum.
        for (QLabel *l : {labels_.profit, labels_.rate, labels_.net, labels_.tax, labels_.grand})
            showTotal(l, QStringLiteral("*****"));
        return;
    }
    const TotalMasks m = totalMasks(h_.grid().options().twoDecimalAmounts);
    showTotal(labels_.net, Utility::RightFormat(t.net, m.net));
    showTotal(labels_.tax, Utility::RightFormat(t.tax, m.tax));
    showTotal(labels_.grand, Utility::RightFormat(t.grand(), m.grand));
    showTotal(labels_.profit, Utility::RightFormat(t.grossProfit, m.profit));
    showTotal(labels_.rate, t.rate ? Utility::RightFormat(*t.rate, QStringLiteral("##0.00")) : QStringLiteral("***.**"));
}

void SlipFigures::showTotal(QLabel *label, const QString &text) {
    label->setText(text);
    showWholeText(label);  // a wide figure in a smaller font, never cut
}

void SlipFigures::clear() {
    for (QLabel *l : {labels_.profit, labels_.rate, labels_.net, labels_.tax, labels_.grand}) l->clear();
}

void SlipFigures::RecomputeShownTaxes() {
    if (!partnerChosen()) return;
    workOutTaxes();
    // Only the tax boxes: a number still being typed in a row stays as typed.
    showRowTaxes();
    ShowTotals(false);
}

// Slots without a line are skipped, so two results compare by the order of the filled lines, not
// by slot number.
SlipFigures::LineFigures SlipFigures::lineFigures() const {
    LineFigures figures;
    for (int s = 0; s < slip_.lines.size(); ++s) {
        const SlipLine &l = slip_.lines[s];
        if (l.hasLine()) figures.push_back({l.UGaku, l.ZeiGaku});
    }
    return figures;
}

bool SlipFigures::ChangedBySave(const LineFigures &shown) {
    if (!partnerChosen()) return false;  // the save refuses the slip as it stands
    try {
        // Works on the lines themselves, not on a copy. If a line was shown as 1,000 with tax 80
        // and now gets 100, the pairs differ, the line keeps 100 and the result is true. The
        // partner was checked above, so the slip's own terms apply unaltered.
        recomputeTaxes(h_.session(), slip_.lines, h_.slip().taxTerms());
    } catch (const CurrencyOverflow &) {
        return false;  // the save refuses it
    }
    if (lineFigures() == shown) return false;
    h_.grid().ShowLines(h_.grid().firstSlot());
    showRowTaxes();
    ShowTotals(false);
    return true;
}

void SlipFigures::showRowTaxes() {
    SlipGrid &grid = h_.grid();
    for (int r = 0; r < SlipGrid::Rows; ++r) {
        // A row without a line is passed over, so its tax box stays empty instead of showing a
        // zero.
        if (!slip_.lines[grid.firstSlot() + r].hasLine()) continue;
        grid.ShowRowTax(r, QStringLiteral("##,###,##0"));
        grid.ShowTaxKind(r);
    }
}

void SlipFigures::SetTaxKind(int row, int zeiFlag) {
    SlipGrid &grid = h_.grid();
    // Stored first because LineTax may show the rows again from their slots, which would drop text
    // typed but not yet stored.
    grid.StoreVisibleRows(grid.firstSlot());
    slip_.lines[grid.firstSlot() + row].ZeiFlag = zeiFlag;
    LineTax(row);
    ShowTotals(true);
}

}  // namespace zv::slips
