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

// What the next ledger run makes of a size's month (StockCarry::ForEachAfterRun,
// StockMoves.h): the month before's closing stock and the month's as it
// leaves them, where it moves them, and the purchases and sales its
// waiting lines add to the month.
struct Run {
    std::optional<Currency> opening;  // the month before's closing stock
    std::optional<Currency> closing;
    Currency purchases, sales;
};

// What a list shows of a month or a day: each row adds up as opening +
// purchases - sales + shortage = closing, the shortage column (欠減) being
// the count's difference, negative for a shortage.
struct Period {
    Currency opening, purchases, sales, shortage, closing;
};

// The month as its row holds it, opening on its closing stock rolled back.
Period OfMonth(const Month &month);
// The month as its row holds it once the next run has posted: opening and
// closing where the run moves them, its purchases and sales with those of
// the waiting lines, the difference its closing stock less its book stock.
Period OfMonth(const Month &month, const Run &run);

// Where a month's count stands against a day of the month: on an earlier
// day, on the day, or on a later one (a month without a count has no
// difference, wherever it is taken).
enum class CountDay { Earlier, TheDay, Later };

// One day of a month (`month` as the run leaves it): the stock at the end
// of the day before (the month's opening moved by the days before the day,
// and by the count's difference where the count stands on an earlier
// day), moved by the day's purchases and sales; a count stands on its own
// day, its difference the day's shortage, so that the month's last day
// closes on the month's closing stock.
Period OfDay(const Period &month, const Currency &before, const Currency &purchases, const Currency &sales, CountDay count);

}  // namespace zv::ledgers::StockRoll
