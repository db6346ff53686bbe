#pragma once
// The figures a slip line takes. The line's boxes show their figures
// through these display masks and refuse a typed figure the mask cannot
// show (more decimals, or wider); every path that brings lines in from
// outside (the line import, slip receiving) refuses the same, and takes
// an amount only as the line works it out from quantity and price.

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

}  // namespace zv::slips
