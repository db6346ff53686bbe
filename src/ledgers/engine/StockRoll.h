#pragma once
// The stock rule of a month or a day of it: a period opens on what the
// one before closed on, moves by its purchases less its sales, and closes
// there; a counted month closes on its count, its difference (KSuu) the
// count less the book stock. The carry through the year writes the rule
// in SQL (StockCarry.h); the stock lists take it from here.

#include "platform/Currency.h"

#include <optional>

namespace zv::ledgers::StockRoll {

// What a period adds to the stock: its purchases less its sales.
Currency Move(const Currency &purchases, const Currency &sales);

// A size's month as the product ledger's month row holds it.
struct Month {
    Currency purchases;   // SSuu
    Currency sales;       // USuu
    Currency difference;  // KSuu, the count less the book stock
    Currency closing;     // TSuu
};

// A size's moves in a day of the month, and what the next ledger run
// makes of the month (StockCarry::ForEachAfterRun).
struct Day {
    std::optional<Currency> opening;  // the month's opening as the run leaves it, where it moves it
    Currency before;                  // the moves of the month's days before the day
    Currency purchases, sales;        // the day's
    std::optional<Currency> closing;  // the month's closing stock as the run leaves it, where it moves it
};

// What a list shows of a month or a day.
struct Period {
    Currency opening, purchases, sales, shortage, closing;
};

// The month as its row holds it, opening on its closing stock rolled back.
Period OfMonth(const Month &month);

// One day of the month: the month's opening as the run leaves it (as
// the row holds it where the run does not move it), moved by the days
// before, then the day's own moves. With `monthEnd` (the day
// is the month's last or past it) a counted month closes on its counted
// stock as the run leaves it, the difference shown as the day's shortage.
Period OfDay(const Month &month, const Day &day, bool monthEnd);

}  // namespace zv::ledgers::StockRoll
