#pragma once
// Posts the gathered sales and purchase lines (lrSales, lrBuy)
// into the product ledger Thi/ThiD, each line into the calendar month of
// its date when it lies within the fiscal period:
//   purchases: SSuu and the purchase amounts by line kind;
//   sales: USuu and the sales amounts by line kind, a set product's lines
//   counting to its components (quantity times quantity per set, by
//   SetComponents.h; the amount spread by SpreadSetAmount);
// a product size met for the first time gets its head from the masters
// and month rows 1 to 13, a known one any month rows it lacks; each
// posted month's closing stock moves by the purchases less the sales
// (its count difference kept) and is carried through the rest of the
// fiscal year, where a later month with a count keeps its counted stock;
// the heads of every size of a posted product take the stock of the
// year's last month.
//
// A month rebuilt (`rebuilt` given) carries the stock of every size of its
// office on from the month before it (from itself when it is the year's
// first), every month keeping its count difference.

namespace zv::ledgers {

struct MonthScope;
struct PostingContext;

void PostProductLedger(const PostingContext &c, const MonthScope *rebuilt = nullptr);

}  // namespace zv::ledgers
