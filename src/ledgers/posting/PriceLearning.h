#pragma once
// Remembers the unit prices of the posted lines per partner, product and
// size (Tka for customers, Ska for suppliers), from the gathered lines of
// positive slip numbers (negated copies take no part), every office and
// line kind alike:
//   a learned row (IFlag 0) rises to the highest price of its customer's
//   lines, or falls to the lowest price of its supplier's lines;
//   a group without a price row whose size is in the masters gets a
//   learned one at that price (a customer's highest, a supplier's lowest),
//   its rate against the list price and its tax kind from its first line;
//   every row counts the lines that used it (ICnt).
// A unit price of 0 or below creates and moves no price, but counts. A
// row kept by hand (IFlag 1) only counts.

namespace zv::ledgers {

struct LedgerSide;
struct PostingContext;

void LearnUnitPrices(const PostingContext &c, const LedgerSide &side);

}  // namespace zv::ledgers
