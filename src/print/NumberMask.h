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

namespace zv::print {

// The value written with the mask: formatMask(1234567, "###,###,##0")
// is "1,234,567"; formatMask(0, "###") is "" and formatMask(5,
// "(0#####)") is "(000005)".
QString formatMask(Currency value, const QString &mask);

// The value written with the mask and right-aligned in as many
// characters as the mask has, so that in a fixed-pitch font the figures
// of a column end under each other. A written value longer than the
// mask is returned whole, never cut to its rightmost characters: the
// caller places it so that it still ends at the column's right edge.
QString rightFormat(Currency value, const QString &mask);

// The number a text holds, read as the system reads typed numbers: only
// the characters 0-9, "." and "-" count, kept in their order; the number
// is read from the start of what is left and reading stops at the first
// character that does not fit ("1,234円" is 1234, "12-3" is 12). A text
// without such a number gives 0; a number too large for a currency value
// gives the largest (or smallest) one.
Currency numberInText(const QString &text);

}  // namespace zv::print
