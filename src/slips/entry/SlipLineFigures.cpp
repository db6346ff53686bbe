#include "slips/entry/SlipLineFigures.h"

#include "foundation/NumberRefusals.h"
#include "foundation/Session.h"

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
    return (quantity * price).rounded(twoDecimalAmounts ? 2 : 0, RoundMode::HalfAwayZero);
}

QString amountRefusal(const Currency &quantity, const Currency &price, const Currency &amount, bool twoDecimalAmounts,
                      const QString &caption, const QString &priceCaption, const QString &shown) {
    Currency worked;
    try {
        worked = lineAmount(quantity, price, twoDecimalAmounts);
    } catch (const CurrencyOverflow &) {
        return NumberRefusals::beyondRange(caption, shown);
    }
    if (worked == amount) return {};
    return QStringLiteral("%1「%2」は数量 × %3の %4 と違います").arg(caption, shown, priceCaption, worked.toString());
}

}  // namespace zv::slips
