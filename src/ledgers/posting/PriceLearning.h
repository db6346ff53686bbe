#pragma once
// Remembers the unit prices of the posted lines per partner, product and
// size (Tka for customers, Ska for suppliers), from the gathered lines of
// positive slip numbers (negated copies take no part), every office and
// line kind alike:
//   a group without a price row whose size is in the masters gets a
//   learned one (IFlag 0) at its highest price, its rate against the list
//   price and its tax kind from its first line;
//   a learned row then rises to the highest price of its customer's lines,
//   or falls to the lowest price of its supplier's lines (so a new supplier
//   row ends at the group's lowest price);
//   every row counts the lines that used it (ICnt).
// A unit price of 0 or below creates and moves no price, but counts. A
// row kept by hand (IFlag 1) only counts.

namespace zv::ledgers {

struct LedgerSide;
struct PostingContext;

void LearnUnitPrices(const PostingContext &c, const LedgerSide &side);

}  // namespace zv::ledgers
