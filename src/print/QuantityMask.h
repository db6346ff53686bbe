#pragma once
// The mask a printed quantity is written with. With decimal quantities
// on (the setting of the session printing), a quantity prints with its one decimal in the width the layout
// gives its whole figures ("###,###" becomes "#,##0.0"), so 1.5 never
// prints as 2 beside an amount worked from 1.5.

#include <QString>

namespace zv::print {

QString QuantityMask(const QString &wholeMask, bool decimalQuantities);

}  // namespace zv::print
