#pragma once
// The stock carry of the product ledger ThiD through the fiscal year, the
// one rule the ledger run, the stock count, the rebuild and the stock
// lists (StockOfMonth.h) take: from the month a key's carry starts from (F0) to the
// year's last, the first month and every counted month (CountedMonths.h,
// and a month with a count difference from an older count) keep their
// closing stock (TSuu), counted; every other month closes on the month
// before's closing stock plus its purchases less its sales. A month's
// book stock (ZSuu) is the month before's closing stock plus its moves
// (StockRoll.h), so a counted month takes its difference (KSuu) again
// against its book stock, and the months after it carry on from the count.
//
// A rebuild carries by the same rule from the month before the rebuilt
// one, the rebuilt month's count taken again from its posted lines; a
// month with a difference and no count of its own keeps its difference,
// so that a damaged quantity is put right. On a ledger the run or a count
// left, the two give the same stock.

#include "platform/Currency.h"

#include <QString>
#include <functional>

namespace zv::ledgers {

struct MonthScope;
struct PostingContext;

namespace StockCarry {

// The sizes a carry writes the stock of: the keys a run posted (a key new
// to the ledger left out, its months written whole) or the sizes a stock
// count counted that keep stock.
enum class CarriedKeys { RunPosted, CountedKeepingStock };

// The carry of those keys over their stored month rows, each from the
// first month it moves (F0): the months after it whose stock figures
// change are written.
void CarryStock(const PostingContext &c, CarriedKeys keys);

// A rebuild: every size of the office carried from the month before the
// rebuilt one (from the year's first month when it is the one rebuilt,
// which keeps its stock: it opened on the year before's). A counted
// rebuilt month closes on its count moved by its posted lines after the
// day counted (the rebuilt lines' moves up to that day,
// ScratchTables::InsideCounts, CountedMonths.h).
void CarryRebuiltStock(const PostingContext &c, const MonthScope &scope);

// The heads whose stock a carry renews: every head of an office, the
// heads of the products a run posted (but those of sizes new to the
// ledger, written with their stock), or those of the sizes a count
// counted that keep stock.
enum class CarriedHeads { Office, RunPosted, CountedKeepingStock };
// SQL true for such a head (on Thi; for Office its parameter the office).
QString HeadsOf(CarriedHeads heads);

// The heads chosen (`office` the office's, for CarriedHeads::Office) take
// the closing stock of the year's last month as their stock (Zan); a head
// without that month row keeps its own.
void HeadStock(const PostingContext &c, CarriedHeads heads, int office = 0);

// What the next ledger run makes of month `month` (1 to 12) of the
// office's sizes whose stock it moves (those with lines waiting for it
// dated in the fiscal year up to that month's end): the carry over their
// stored month rows moved by the waiting lines' stock moves (StockMoves.h),
// as the run posts them. Each size's closing stock of the month before
// (none where the run does not move it: the year's first month, or a month
// before the size's first waiting line) and of the month, as the run
// leaves them.
struct AfterRun {
    QString hinCode, sizCode;
    bool hasBefore = false;
    Currency before;   // the month before's closing stock
    Currency closing;  // the month's
};
void ForEachAfterRun(const PostingContext &c, int office, int month, const std::function<void(const AfterRun &)> &size);

}  // namespace StockCarry

}  // namespace zv::ledgers
