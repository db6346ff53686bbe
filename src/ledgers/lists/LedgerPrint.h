#pragma once
// The ledger printed in the layout markup: title, print date and page,
// period and partner, for one partner and one month the eight month
// amounts, then one row per line (45 a page on B4 paper, else 50) with
// the page and running totals of quantity and amount. Receipt and payment
// rows print their amount followed by "*" and stay out of the totals.

#include "ledgers/lists/LedgerView.h"
#include "platform/print/RecordingSurface.h"

namespace zv::lists {

namespace LedgerPrint {

// Builds the pages of the ledger (the lines read afresh, oldest first)
// into PB::LastDocument; false when the ledger has no lines. Throws the
// print engine's errors.
bool Build(const LedgerView &view);

}  // namespace LedgerPrint

// Pages of several prints sent as one job (the closing-day run), or of
// one print: to the preview while PrintPreview is on, else to the printer
// chosen for the run.
class PageBatch {
public:
    void take(const print::RecordedDocument &doc);
    int pageCount() const { return pages_.document().pageCount(); }
    void send();

private:
    print::RecordingSurface pages_;
};

}  // namespace zv::lists
