/*
 * Makes the decimal mask by keeping the right end of a wide one.
 */
#include "print/QuantityMask.h"

namespace zv::print {

QString QuantityMask(const QString &wholeMask, bool decimalQuantities) {
    if (!decimalQuantities) return wholeMask;
    const QString widest = wholeMask.contains(QLatin1Char(','))
                               ? QStringLiteral("###,###,###,##0.0")
                               : QStringLiteral("##############0.0");
    // "##,###" takes the last six characters, ",##0.0", whose leading comma then becomes a digit
    // place: "###0.0".
    QString mask = widest.right(qMax<qsizetype>(wholeMask.size(), 3));
    if (mask.startsWith(QLatin1Char(','))) mask[0] = QLatin1Char('#');
    return mask;
}

}  // namespace zv::print
