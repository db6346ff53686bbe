#pragma once
// Item totals: the sales lines (Dud) or purchase lines (Dsd) of an office
// over a date range, optionally of one partner, added up per product and
// size, with the values every column of the window, the print and the
// book shows, and the totals line.
//
// One rule serves all three:
//   粗利益    amount − counter-amount (sales; purchases: counter − amount),
//             0 while the subtracted side is 0
//   リ込粗利  the same difference without the zero rule + quantity × rebate
//   消費税    tax-added lines taxed on their amount at the rate of the end
//             date with the company rounding; tax-included and typed lines
//             the tax they carry; non-taxable lines nothing
// The rebate is the average non-zero rebate of the size's partner prices
// (supplier prices on the sales side, customer prices on the purchase
// side), matched on the line's own codes.

#include "foundation/Session.h"
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <array>

namespace zv::db {
class Database;
}

namespace zv::analysis {

// The company's tax of tax-added lines: its rounding (HsuType, Hsu), and
// its rates with the day they changed.
struct TaxRounding {
    int hsuType = 0;
    int hsu = 0;
    CompanyValues company;
};

struct ItemTotalsRequest {
    bool sales = true;  // "Uri"; purchases "Kai"
    QDate from, to;
    long partner = 0;   // 0: all
    int eigCode = 1;
    TaxRounding rounding = {};
};

struct ItemRow {
    QString hinCode, sizCode;  // stored form
    QString hinNamae, sizNamae;
    QString hinPNamae;              // the product's second name line (print name)
    Currency suu, amount, counter;  // tSuu, tUGaku, tSGaku
    Currency rebate;                // average rebate a unit
    Currency stock;                 // 0 for a product that keeps no stock
    Currency taxAdded;              // amount of the tax-added lines
    Currency taxCarried;            // tax the included and typed lines carry
    long bgr = 0, bum = 0, dai = 0, chu = 0, sho = 0;

    Currency unitPrice() const;
    Currency grossProfit(bool sales) const;
    Currency rebateProfit(bool sales) const;
    Currency tax(const QDate &end, const TaxRounding &rounding) const;
};

}  // namespace zv::analysis

// A row is its texts and numbers: moved in memory as a whole, so the
// year's rows grow without each being moved one by one.
Q_DECLARE_TYPEINFO(zv::analysis::ItemRow, Q_RELOCATABLE_TYPE);

namespace zv::analysis {

// The nine slots of the totals line: quantity, unit price, amount,
// counter-amount, gross profit, rebate, rebate profit, stock, tax.
enum Slot { Quantity, UnitPrice, Amount, Counter, GrossProfit, Rebate, RebateProfit, Stock, Tax, Slots };
using TotalsLine = std::array<Currency, Slots>;

struct ItemTotals {
    QVector<ItemRow> rows;  // by product and size code
    TotalsLine totals{};
    bool hasResult() const { return !rows.isEmpty(); }
};

// The rows and the totals line. Lines whose size the masters no longer
// hold give no row but count in the totals' quantity, amounts and tax.
ItemTotals buildItemTotals(db::Database &db, const ItemTotalsRequest &request);

// " FROM <lines> l WHERE ..." choosing the request's lines (l), its
// values appended to params. A range of a month and a half or more over
// all partners reads the whole table in one pass: the day index would
// cost a random row read for each of most of the year's lines.
QString requestLines(db::Database &db, const ItemTotalsRequest &request, QVariantList &params);

// The tax of an amount's tax-added and carried parts on a date.
Currency taxOf(const Currency &taxAdded, const Currency &taxCarried, const QDate &end, const TaxRounding &rounding);

}  // namespace zv::analysis
