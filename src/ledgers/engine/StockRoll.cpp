/*
 * Turns month rows and day moves into list figures whose columns add up, by the formulas in the
 * header.
 */
#include "ledgers/engine/StockRoll.h"

namespace zv::ledgers::StockRoll {

Period OfMonth(const Month &month) {
    const Currency opening = Opening(month.closing, month.purchases, month.sales, month.difference);
    return {opening, month.purchases, month.sales, month.difference, month.closing};
}

Period OfMonth(const Month &month, const Run &run) {
    Period p;
    p.opening = run.opening.value_or(OfMonth(month).opening);
    p.purchases = month.purchases + run.purchases;
    p.sales = month.sales + run.sales;
    p.closing = run.closing.value_or(month.closing);
    // Worked out last, from the figures as the run leaves them, so the columns still add up.
    p.shortage = Difference(p.closing, Book(p.opening, p.purchases, p.sales));
    return p;
}

// With month opening 100, `before` 20, shortage -5 and sales 10, an earlier count gives 115 to
// 105, one on the day 120 to 105, a later one 120 to 110.
Period OfDay(const Period &month, const Currency &before, const Currency &purchases, const Currency &sales, CountDay count) {
    Period p;
    p.opening = month.opening + before + (count == CountDay::Earlier ? month.shortage : Currency());
    p.purchases = purchases;
    p.sales = sales;
    p.shortage = count == CountDay::TheDay ? month.shortage : Currency();
    p.closing = Book(p.opening, purchases, sales) + p.shortage;
    return p;
}

}  // namespace zv::ledgers::StockRoll
