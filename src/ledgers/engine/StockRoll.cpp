#include "ledgers/engine/StockRoll.h"

namespace zv::ledgers::StockRoll {

Period OfMonth(const Month &month) {
    const Currency opening = Opening(month.closing, month.purchases, month.sales, month.difference);
    return {opening, month.purchases, month.sales, month.difference, month.closing};
}

Period OfDay(const Month &month, const Day &day, bool monthEnd) {
    Period p;
    p.opening = day.opening.value_or(OfMonth(month).opening) + day.before;
    p.purchases = day.purchases;
    p.sales = day.sales;
    p.closing = Book(p.opening, day.purchases, day.sales);
    if (monthEnd && (day.counted || !month.difference.isZero())) {
        const Currency counted = day.closing.value_or(month.closing);
        p.shortage = Difference(counted, p.closing);
        p.closing = counted;
    }
    return p;
}

}  // namespace zv::ledgers::StockRoll
