#pragma once
// Numbers written through a display mask such as "###,###,##0",
// "#,###,##0.00" or "(0#####)", the way every list, slip and screen of
// the system shows amounts and quantities.
//
// Mask characters:
//   #   a digit, or nothing when the number has no digit there
//   0   a digit, or 0 when the number has no digit there
//   ,   thousands separators between the digits of the whole part
//   .   the decimal point; the placeholders after it give the decimals
//   \x  the character x itself;  "text"  the text itself
// Any other character stands for itself before or after the number.
// The value is rounded half away from zero to the decimals the mask
// shows; a negative value gets "-" in front of the whole text.

#include "platform/Currency.h"

#include <QString>

namespace zv::Utility {

// The value written with the mask: FormatMask(1234567, "###,###,##0")
// is "1,234,567"; FormatMask(0, "###") is "" and FormatMask(5,
// "(0#####)") is "(000005)".
QString FormatMask(Currency value, const QString &mask);

// The value written with the mask and right-aligned in as many
// characters as the mask has, so that in a fixed-pitch font the figures
// of a column end under each other. A written value longer than the
// mask is returned whole, never cut to its rightmost characters: the
// caller places it so that it still ends at the column's right edge.
QString RightFormat(Currency value, const QString &mask);

// Whether the written value fits the mask's width.
bool FitsMask(Currency value, const QString &mask);

// The largest value a mask can show, as text ("99.99" for "#0.00").
QString MaskLimitText(const QString &mask);

// The decimals a mask shows ("#,##0.00": 2).
int MaskDecimals(const QString &mask);
// Whether the value has digits beyond that many decimals.
bool HasMoreDecimals(Currency value, int decimals);

}  // namespace zv::Utility
