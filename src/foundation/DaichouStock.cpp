#include "foundation/DaichouStock.h"

namespace zv::Daichou {

void ClearStockMonth(StockMonthRec &rec) { rec = StockMonthRec(); }

QVector<int> MonthsAfter(int fiscalEndMonth, int month) {
    QVector<int> after;
    int n = month;
    for (int step = 0; step < 11 && n != fiscalEndMonth; ++step) {
        n = n % 12 + 1;
        after << n;
    }
    return after;
}

void PostStockMonth(int fiscalEndMonth, StockMonthQtys &months, int month, const Currency &closingQty) {
    Currency previous = closingQty;
    for (const int n : MonthsAfter(fiscalEndMonth, month)) {
        StockMonthQty &m = months[n];
        if (m.stored) {
            const Currency book = previous + m.SSuu - m.USuu;
            // A month with a count of its own keeps the counted stock: its
            // difference is taken against the new book stock, and the
            // months after it carry on from the count.
            const Currency stock = m.KSuu.isZero() ? book : m.TSuu;
            m.ZSuu = book;
            m.TSuu = stock;
            m.KSuu = stock - book;
            previous = stock;
        } else {
            m = StockMonthQty();
            m.added = true;
            m.ZSuu = previous;
            m.TSuu = previous;
        }
        m.carried = true;
    }
}

}  // namespace zv::Daichou
