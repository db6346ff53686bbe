#pragma once
// The ledger printed in the layout markup: title, print date and page,
// period and partner, for one partner and one month the eight month
// amounts, then one row per line (45 a page on B4 paper, else 50) with
// the page and running totals of quantity and amount. Receipt and payment
// rows print their amount followed by "*" and stay out of the totals.

#include "ledgers/lists/LedgerView.h"
#include "print/PrintJob.h"

namespace zv::lists {

namespace LedgerPrint {

// The title of a ledger kind's print ("得意先元帳").
QString Title(const QString &kind);
// The paper the ledger is drawn for: B4 turned.
LayoutPaper Paper();

// Builds the pages of the ledger (the lines read afresh, oldest first) as
// `job` (PB::LastDocument(job)); false when the ledger has no lines.
// Throws the print engine's errors.
bool Build(PrintJobState &job, const LedgerView &view);
// The same on a job of its own with the session's print options; the
// pages go to the print log of the work at hand (Services::printed).
bool Build(const LedgerView &view);

}  // namespace LedgerPrint

}  // namespace zv::lists
