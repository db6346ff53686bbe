#pragma once
// The figures a slip line takes. The line's boxes show their figures
// through these display masks and refuse a typed figure the mask cannot
// show (more decimals, or wider); every path that brings lines in from
// outside (the line import, slip receiving) refuses the same, takes an
// amount only as the line works it out from quantity and price, and a tax
// only as a line can hold it beside its amount.

#include "platform/Currency.h"

#include <QString>
#include <optional>

namespace zv {
struct Session;
}

namespace zv::slips {

// The settings the line's figures follow.
struct LineFigureSettings {
    bool decimalQuantities = false;
    bool twoDecimalAmounts = false;
    static LineFigureSettings of(const Session &session);
};

// Quantity: one decimal with decimal quantities, else whole pieces.
QString quantityMask(bool decimalQuantities);
// Unit and cost prices.
QString priceMask();
// Amounts: two decimals with two-decimal amounts, else whole yen.
QString amountMask(bool twoDecimalAmounts);

// A line's amount: quantity times price rounded half away from zero to
// whole yen (two decimals with two-decimal amounts). Throws
// CurrencyOverflow beyond what money holds.
Currency lineAmount(const Currency &quantity, const Currency &price, bool twoDecimalAmounts);

// Why a given amount is not the one lineAmount makes of quantity and price
// (named by `priceCaption`), or why that is beyond what money holds.
// `caption` names the amount, `shown` is it as given. Empty when it is
// that amount.
// "金額「99999999999」は数量 × 単価の 1 と違います"
QString amountRefusal(const Currency &quantity, const Currency &price, const Currency &amount, bool twoDecimalAmounts,
                      const QString &caption, const QString &priceCaption, const QString &shown);

// Why `tax` may not stand as the tax of a line of tax kind `taxKind` and
// amount `amount` (tax included in it for kind 2), as the slip screen
// holds a line's tax; empty when it may. A tax is a figure of the
// amount's mask (whole yen, or two decimals with two-decimal amounts), of
// the amount's sign (or 0, or beside an amount of 0), none on a
// non-taxable line, and, included, no larger than the amount that
// includes it. `shown` is the tax as given.
// "消費税「-500」は金額 200 と符号が違います"
QString taxRefusal(int taxKind, const Currency &amount, const Currency &tax, bool twoDecimalAmounts, const QString &shown);

}  // namespace zv::slips
