#pragma once
// One item size's movements of one month, and the carry of a month's
// closing stock through the rest of the fiscal year.

#include "platform/Currency.h"

#include <QString>

namespace zv::db {
class Recordset;
}

namespace zv {

// Quantities and amounts of one item size's month, named after the ThiD
// columns they feed.
struct StockMonthRec {
    QString HinCode;
    QString SizCode;
    Currency SSuu;    // purchased quantity
    Currency SGaku;   // purchases
    Currency SHGaku;  // purchase returns
    Currency SNGaku;  // purchase discounts
    Currency SKGaku;  // purchase expenses
    Currency USuu;    // sold quantity
    Currency UGaku;   // sales
    Currency UHGaku;  // sales returns
    Currency UNGaku;  // sales discounts
    Currency UKGaku;  // sales expenses
    Currency TSuu;    // counted closing quantity
};

namespace Daichou {

void ClearStockMonth(StockMonthRec &rec);

// Carries the closing quantity of `month` through the later months of the
// fiscal year by the stock rule: each later month's book and closing stock
// become the previous month's closing stock plus its purchases minus its
// sales, with no count difference (a missing month row is added). A later
// month counted on its own (a difference in KSuu) keeps its counted stock:
// its book stock is rebased and its difference taken again, and the months
// after it carry on from the count. Sets the
// head's Zan to the closing stock of the year's last month; the head is
// open for change and saved by the caller.
void PostStockMonth(db::Recordset &head, db::Recordset &months, int month, const StockMonthRec &rec,
                    const Currency &closingQty, int office);

}  // namespace Daichou

}  // namespace zv
