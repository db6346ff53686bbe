#pragma once
// Brings the product ledger of one item size in one office up to a counted
// stock (single-item stocktaking).

#include <QString>

namespace zv {
struct StockMonthRec;
}

namespace zv::SysFunc {

// Adds the record's movements to the month row `month` (1 to 12) of the
// item size in the office; for an item that keeps stock, sets the month's
// closing stock to the record's TSuu (with the difference to the book
// stock in KSuu, or as the opening stock of a new ledger) and carries it
// to the year's end; copies the shelves of the office. A new ledger head
// takes the item's names and classes from the masters and the staff given.
// All in one transaction. Throws std::invalid_argument for a month outside
// 1 to 12, before anything is written.
void RebuildHinLedger(const StockMonthRec &rec, int month, int office, int tanCode, const QString &tanName);

}  // namespace zv::SysFunc
