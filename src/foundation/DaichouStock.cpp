#include "foundation/DaichouStock.h"

#include "foundation/Global.h"
#include "platform/db/Recordset.h"

namespace zv::Daichou {

namespace {

bool findMonth(db::Recordset &months, int getudo) {
    return months.findFirst(
        [getudo](const db::Recordset &r) { return r.integer(QStringLiteral("Getudo")) == getudo; });
}

}  // namespace

void ClearStockMonth(StockMonthRec &rec) { rec = StockMonthRec(); }

void PostStockMonth(db::Recordset &head, db::Recordset &months, int month, const StockMonthRec &rec,
                    const Currency &closingQty, int office) {
    Currency previous = closingQty;
    int n = month;
    for (int step = 0; step < 11 && n != gFiscalEndMonth; ++step) {
        n = n % 12 + 1;
        if (findMonth(months, n)) {
            const Currency book =
                previous + months.currency(QStringLiteral("SSuu")) - months.currency(QStringLiteral("USuu"));
            // A month with a count of its own keeps the counted stock: its
            // difference is taken against the new book stock, and the
            // months after it carry on from the count.
            const bool counted = !months.currency(QStringLiteral("KSuu")).isZero();
            const Currency stock = counted ? months.currency(QStringLiteral("TSuu")) : book;
            months.edit();
            months.setValue(QStringLiteral("ZSuu"), book);
            months.setValue(QStringLiteral("TSuu"), stock);
            months.setValue(QStringLiteral("KSuu"), stock - book);
            months.update();
            previous = stock;
        } else {
            months.addNew();
            months.setValue(QStringLiteral("HinCode"), rec.HinCode);
            months.setValue(QStringLiteral("SizCode"), rec.SizCode);
            months.setValue(QStringLiteral("EigCode"), office);
            months.setValue(QStringLiteral("Getudo"), n);
            months.setValue(QStringLiteral("ZSuu"), previous);
            months.setValue(QStringLiteral("TSuu"), previous);
            months.update();
        }
    }
    head.setValue(QStringLiteral("Zan"),
                  findMonth(months, gFiscalEndMonth) ? months.currency(QStringLiteral("TSuu")) : Currency());
}

}  // namespace zv::Daichou
