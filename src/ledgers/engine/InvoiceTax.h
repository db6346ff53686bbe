#pragma once
// Consumption tax of partners taxed per invoice (Zeituuchi 1): computed
// on the month's sum of their tax-added lines on account, one sum for the
// lines dated up to the tax change day at the old rate and one for the
// later lines at the new rate, each rounded by the partner's unit and
// mode. A posting that changes such a month adds the tax of the sums as
// they now stand less the tax of the sums as they stood, both taken from
// the stored lines, so a month posted in several runs ends with the tax
// of one run over all its lines.

#include <QString>

namespace zv::ledgers {

struct LedgerSide;
struct PostingContext;

// SQL giving each stored line (aliased l) its weight in a state of the
// ledger: 1 counted, -1 counted negated (a negated copy stands for the old
// figures it takes back), 0 not counted.
struct LineStates {
    QString before;
    QString after;
    // The same weights for the side's gathered lines (on the copy aliased
    // l) when they are every line the table stores, else empty: the
    // months' sums are then taken from the gathered copy, read once from
    // end to end, instead of each month's lines fetched again one by one.
    QString gatheredBefore;
    QString gatheredAfter;
};

// The weights of the ledger before and after a run posting `mark`;
// `everyLineGathered` when the run gathered every line of the side's table
// (a year's first run).
LineStates RunStates(int mark, bool everyLineGathered = false);

// SQL true for a line (aliased l) on account with tax added: the lines
// whose month sums carry the invoice tax.
QString InvoiceTaxedLine();

// For every partner, delivery place, office and month code among the
// side's gathered lines that holds lines taxed per invoice, adds the
// change of the month's invoice tax to the scratch table lrPartRaw (P, N,
// E, G, Zeigaku). The line sums by the slip header's partner are in
// lrPartRaw already, their Invoiced 1 where a group holds such lines.
// Only the lines of those months are read, found by the partner every
// line carries with its slip's.
void AddInvoiceTaxChanges(const PostingContext &c, const LedgerSide &side, const LineStates &states);

}  // namespace zv::ledgers
