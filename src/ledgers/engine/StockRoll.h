#pragma once
// The stock rule, defined once over its figures: a period opens on what
// the one before closed on; its book stock is that opening moved by its
// purchases less its sales; it closes on its book stock, or on its count
// where counted, the difference (KSuu) the count less the book stock,
// negative for a shortage. The rule is written over any figure type: the
// lists take it in figures (Currency), the carry through the year and the
// postings in SQL text (sql::Figure, LedgerSql.h), from the same
// definitions.

#include "platform/Currency.h"

#include <optional>

namespace zv::ledgers::StockRoll {

// What a period adds to the stock: its purchases less its sales.
template <typename Figure>
Figure Move(const Figure &purchases, const Figure &sales) {
    return purchases - sales;
}

// The book stock at a period's end: its opening moved by its purchases
// and sales.
template <typename Figure>
Figure Book(const Figure &opening, const Figure &purchases, const Figure &sales) {
    return opening + purchases - sales;
}

// What a count found over the book stock (negative: short).
template <typename Figure>
Figure Difference(const Figure &closing, const Figure &book) {
    return closing - book;
}

// The book stock of a month that closes on `closing` with the count's
// difference `difference`.
template <typename Figure>
Figure BookOf(const Figure &closing, const Figure &difference) {
    return closing - difference;
}

// A counted month's closing stock: the stock at the end of the day counted
// moved by the month's moves less those up to that day (the moves inside
// the count), so by the moves after the day alone.
template <typename Figure>
Figure CountedClosing(const Figure &atDayEnd, const Figure &move, const Figure &inside) {
    return atDayEnd + move - inside;
}

// A month's opening as its row holds it: its book stock taken back by its
// moves.
template <typename Figure>
Figure Opening(const Figure &closing, const Figure &purchases, const Figure &sales, const Figure &difference) {
    return BookOf(closing, difference) - Move(purchases, sales);
}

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
    bool counted = false;             // the month is counted, as the run leaves it
};

// What a list shows of a month or a day: each row adds up as opening +
// purchases - sales + shortage = closing, the shortage column (欠減) being
// the count's difference, negative for a shortage.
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
