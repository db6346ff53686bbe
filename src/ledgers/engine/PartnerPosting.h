#pragma once
// Posts the gathered lines of one side into the customer ledger Tto/TtoD
// or the supplier ledger Tsi/TsiD, each into the month row of its month
// code (1 to 13) and the ledger of its own office:
//   Gaku, HGaku, NGaku, KGaku   the line amounts by line kind;
//   Zeigaku                     line tax (tax added or typed) of partners
//                               not taxed per invoice, tax contained in
//                               tax-included lines, and the change of the
//                               invoice tax of partners taxed per invoice;
//   Genkin                      slips settled in cash: amount plus tax;
//   Point                       quantity times the product's points;
//   KTotal, NTotal              their totals.
// A customer's total row (delivery place 0) takes the customer's own
// slips and those of its delivery places invoiced through it; a place
// invoiced to itself is an account of its own and stays out of it. New
// keys get their head from the masters and month rows 1 to 13, known keys
// the month rows they lack; then the balances of every posted key are
// carried through the year.
//
// A month rebuilt (`rebuilt` given) also takes the month's receipts or
// payments by payment kind (Genkin to Chousei) and carries the balances
// of every key of its office.

namespace zv::ledgers {

struct LedgerSide;
struct LineStates;
struct MonthScope;
struct PostingContext;

void PostPartnerLedger(const PostingContext &c, const LedgerSide &side, const LineStates &states,
                       const MonthScope *rebuilt = nullptr);

}  // namespace zv::ledgers
