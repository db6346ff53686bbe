#pragma once
// One item size's movements of one month, and the carry of a month's
// closing stock through the rest of the fiscal year.

#include "platform/Currency.h"

#include <QString>
#include <QVector>
#include <array>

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

// The stock columns of one month row of an item size's ledger (ThiD), as
// the carry reads and changes them; a Null reads as 0.
struct StockMonthQty {
    bool stored = false;   // the row is stored
    bool added = false;    // the carry adds the row
    bool carried = false;  // the carry wrote ZSuu, TSuu and KSuu
    Currency SSuu;
    Currency USuu;
    Currency ZSuu;
    Currency TSuu;
    Currency KSuu;
};

// The month rows 1 to 12 of an item size in an office, by month (index 0
// unused).
using StockMonthQtys = std::array<StockMonthQty, 13>;

namespace Daichou {

void ClearStockMonth(StockMonthRec &rec);

// The months after `month` up to the fiscal year's last
// (`fiscalEndMonth`), in their order.
QVector<int> MonthsAfter(int fiscalEndMonth, int month);

// Carries the closing quantity of `month` through the later months of the
// fiscal year by the stock rule: each later month's book and closing stock
// become the previous month's closing stock plus its purchases minus its
// sales, with no count difference (a missing month row is added). A later
// month counted on its own (a difference in KSuu) keeps its counted stock:
// its book stock is rebased and its difference taken again, and the months
// after it carry on from the count. Marks the months it changes as carried.
void PostStockMonth(int fiscalEndMonth, StockMonthQtys &months, int month, const Currency &closingQty);

}  // namespace Daichou

}  // namespace zv
