#pragma once
// The figures the slip screen shows as its lines change: a line's amounts
// and tax worked out when its quantity, price, amount or tax kind is
// entered, the slip's own tax under the partner's rules, every tax again
// when the date or the partner changes, and the totals under the grid
// (net, tax, grand total, gross profit and its rate). A total that money
// cannot hold is shown as stars and refused by the save.

#include <QString>

class QLabel;

namespace zv::slips {

class EditedSlip;
class SlipEntryHost;

// The labels of the totals under the grid.
struct SlipTotalLabels {
    QLabel *net = nullptr;
    QLabel *tax = nullptr;
    QLabel *grand = nullptr;
    QLabel *profit = nullptr;
    QLabel *rate = nullptr;  // the gross profit rate
};

class SlipFigures {
public:
    // `slip` is the screen's slip being edited, read as the boxes left it.
    SlipFigures(SlipEntryHost &host, EditedSlip &slip, const SlipTotalLabels &labels);

    // Line amounts and tax of grid row `row`, worked out and shown.
    void LineAmounts(int row);
    void LineTax(int row);
    // The totals (the slip's tax too with `recomputeSlipTax`).
    void ShowTotals(bool recomputeSlipTax);
    // The date or the partner changed: every tax worked out again and shown.
    void RecomputeShownTaxes();
    // A line's tax kind set: the row's tax and the totals again.
    void SetTaxKind(int row, int zeiFlag);
    // `count` slots from `first` were filled from elsewhere.
    void SlotsFilled(int first, int count);
    // The totals emptied, for a new slip.
    void clear();

private:
    void SlipTax();
    void showRowTaxes();
    void showTotal(QLabel *label, const QString &text);
    bool partnerChosen() const;

    SlipEntryHost &h_;
    EditedSlip &slip_;
    SlipTotalLabels labels_;
};

}  // namespace zv::slips
