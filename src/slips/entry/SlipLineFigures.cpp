/*
 * Computes and checks the figures of one slip line from its arguments alone. The two settings
 * choose the display mask and the number of decimals kept. The refusal functions return an empty
 * text when a figure may stand and the sentence to show when it may not. amountRefusal works the
 * amount out again through lineAmount, so a given amount is held to the same rounding as a
 * computed one.
 */
#include "slips/entry/SlipLineFigures.h"

#include "foundation/NumberRefusals.h"
#include "foundation/Session.h"
#include "slips/entry/SlipKind.h"

namespace zv::slips {

LineFigureSettings LineFigureSettings::of(const Session &session) {
    return {session.gDecimalQuantities != 0, session.gTwoDecimalAmounts != 0};
}

QString quantityMask(bool decimalQuantities) {
    return decimalQuantities ? QStringLiteral("###0.0") : QStringLiteral("######");
}

QString priceMask() { return QStringLiteral("###,###,##0.00"); }

QString amountMask(bool twoDecimalAmounts) {
    return twoDecimalAmounts ? QStringLiteral("###,###,##0.00") : QStringLiteral("###,###,##0");
}

Currency lineAmount(const Currency &quantity, const Currency &price, bool twoDecimalAmounts) {
    // 3 × 33.50 = 100.50 becomes 101 in whole yen and -100.50 becomes -101; with two decimals both
    // stay as they are.
    return (quantity * price).rounded(twoDecimalAmounts ? 2 : 0, RoundMode::HalfAwayZero);
}

QString amountRefusal(const Currency &quantity, const Currency &price, const Currency &amount, bool twoDecimalAmounts,
                      const QString &caption, const QString &priceCaption, const QString &shown) {
    Currency worked;
    try {
        worked = lineAmount(quantity, price, twoDecimalAmounts);
    } catch (const CurrencyOverflow &) {
        // An overflow turns into a refusal text here, so callers of this function need no handler
        // for it.
        return NumberRefusals::beyondRange(caption, shown);
    }
    if (worked == amount) return {};
    return QStringLiteral("%1「%2」は数量 × %3の %4 と違います").arg(caption, shown, priceCaption, worked.toString());
}

QString taxRefusal(int taxKind, const Currency &amount, const Currency &tax, bool twoDecimalAmounts, const QString &shown) {
    const QString caption = QStringLiteral("消費税");
    if (QString why = NumberRefusals::beyondMask(tax, amountMask(twoDecimalAmounts), caption, shown); !why.isEmpty())
        return why;
    // Zero leaves before the kind and sign tests, so a non-taxable line may carry a tax of 0.
    if (tax.isZero()) return {};
    if (taxKind == NonTaxable) return QStringLiteral("%1「%2」は非課税の行にはつけられません").arg(caption, shown);
    if ((tax.raw() < 0 && amount.raw() > 0) || (tax.raw() > 0 && amount.raw() < 0))
        return QStringLiteral("%1「%2」は金額 %3 と符号が違います").arg(caption, shown, amount.toString());
    // Compared without sign, so a return line with tax -80 in -1080 passes. Beside an included
    // amount of 0 only a zero tax does.
    if (taxKind == TaxIncluded && tax.abs() > amount.abs())
        return QStringLiteral("%1「%2」は税込の金額 %3 を超えています").arg(caption, shown, amount.toString());
    return {};
}

}  // namespace zv::slips
