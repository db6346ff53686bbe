#pragma once
// The figures the slip screen shows as its lines change: a line's amounts
// worked out when its quantity or price is entered, and every line's tax,
// as the slip will store it (the engine's rule under the partner's notice
// unit, the settlement and the date), whenever an amount, tax kind or tax
// typed by hand is entered and when the date, partner or settlement
// changes; and the totals under the grid (net, tax, grand total, gross
// profit and its rate). A total that money cannot hold is shown as stars
// and refused by the save.

#include "ledgers/engine/InvoiceTax.h"
#include "platform/Currency.h"

#include <QString>
#include <QVector>
#include <utility>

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
    // The date, partner or settlement changed: every tax worked out again and shown.
    void RecomputeShownTaxes();
    // A line's tax kind set: the row's tax and the totals again.
    void SetTaxKind(int row, int zeiFlag);
    // Slots were filled from elsewhere.
    void SlotsFilled();
    // The net amount and tax of every line, as shown.
    using LineFigures = QVector<std::pair<Currency, Currency>>;
    LineFigures lineFigures() const;
    // Whether the taxes the save works out (with the partner, settlement
    // and date it saves) make other figures than `shown`: the figures are
    // then those the save would store, and shown.
    bool ChangedBySave(const LineFigures &shown);
    // The totals emptied, for a new slip.
    void clear();

private:
    void SlipTax();
    // The terms the taxes shown follow.
    ledgers::SlipTaxTerms taxTerms();
    // Every line's tax by those terms; false (told) when one leaves the
    // range of money, the lines unchanged.
    bool workOutTaxes();
    void showRowTaxes();
    void showTotal(QLabel *label, const QString &text);
    bool partnerChosen() const;

    SlipEntryHost &h_;
    EditedSlip &slip_;
    SlipTotalLabels labels_;
};

}  // namespace zv::slips
