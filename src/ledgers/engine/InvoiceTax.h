#pragma once
// Consumption tax of partners taxed per invoice (Zeituuchi 1): computed
// on the month's sum of their tax-added lines on account, one sum for the
// lines dated up to the tax change day at the old rate and one for the
// later lines at the new rate, each rounded by the partner's unit and
// mode. A posting that changes such a month adds the tax of the sums as
// they now stand less the tax of the sums as they stood, both taken from
// the stored lines, so a month posted in several runs ends with the tax
// of one run over all its lines.

#include "platform/Currency.h"

#include <QString>

namespace zv {
struct CompanyValues;
}

namespace zv::ledgers {

// Which lines carry the tax of a partner taxed per invoice, one rule for
// every figure that holds it: the ledger's month rows (and the invoices
// printed from them), the running period's row 101, the accounting months
// and the journal file.
//   - A tax-added line (TaxKind 1) of a slip on account: its amount goes
//     into one sum for the lines dated up to the tax change day and one
//     for the later lines; each sum is taxed at its rate and rounded by
//     the partner's unit and mode. The tax the line stores is not used.
//   - A tax-included line (TaxKind 2), on account or cash: the tax it
//     stores, which its price holds.
//   - A line with tax added or typed by hand (TaxKind 1, 4) of a
//     cash-settled slip: the tax it stores. A cash slip is taxed per slip
//     at the counter, its amount with that tax is taken as cash received,
//     and so the tax is owed too: left out, the account would end in
//     credit by the tax of every cash sale.
//   - Tax typed by hand on a slip on account and a non-taxable line
//     (TaxKind 4, 3): none.
// A partner taxed otherwise owes the tax its lines store (TaxKind 1, 2, 4).
// The figures differ only in the lines they read, which the callers name:
// the ledger takes a month code's posted lines and dates the change by
// the line, the accounting months a period's lines by the line's date and
// date the change by the slip, row 101 the slips listed for the running
// period, and the journal a closing period's slips by the slip's date.

// Where a caller's query holds a line's figures: SQL expressions of its
// tax kind, settlement (0 on account, 1 cash), amount and stored tax.
struct InvoiceTaxColumns {
    QString zeiFlag;
    QString settle;
    QString amount;
    QString tax;
};

// SQL: the amount a line adds to the sums taxed at the invoice's rate, 0
// for a line outside them.
QString InvoiceTaxedAmount(const InvoiceTaxColumns &line);
// SQL: the tax a line of a partner taxed per invoice brings as it stores
// it (included tax, and the tax of a cash-settled slip).
QString InvoiceStoredTax(const InvoiceTaxColumns &line);
// SQL: the tax a line of a partner taxed otherwise brings.
QString LineStoredTax(const InvoiceTaxColumns &line);

// A per-invoice account's sums over the lines the rule names.
struct InvoiceTaxSums {
    Currency taxedBefore;  // tax-added amounts on account up to the change day
    Currency taxedAfter;   // the same after it
    Currency stored;       // the tax the lines bring as they store it
};

// The tax the sums owe: each taxed sum at its rate rounded by the
// partner's unit and mode, plus the stored tax.
Currency InvoiceTaxOf(const CompanyValues &company, const InvoiceTaxSums &sums, int unit, int mode);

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

// SQL true for a posted line (aliased l) on account with tax added: the
// lines whose month sums carry the invoice tax.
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
