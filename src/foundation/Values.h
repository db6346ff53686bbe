#pragma once
// Null-safe field access, number reading and writing, product codes and
// byte-limited text: the small conversions every screen and report uses.

#include "foundation/NumberMask.h"
#include "platform/Currency.h"

#include <QString>
#include <QVariant>

class QLineEdit;

namespace zv::dbAccess {

// The value itself; "" when it is Null.
QVariant NullToEmpty(const QVariant &v);
// The value itself; the number 0 when it is Null.
QVariant NullToZero(const QVariant &v);
// One blank for the empty text; anything else (Null too) unchanged.
QVariant EmptyToSpace(const QVariant &v);

}  // namespace zv::dbAccess

namespace zv::Utility {

// The readings below are for texts the program keeps (settings, codes of
// lookups, stored rows); what an operator types into a figure box is read
// by one rule (FigureBox.h, NumberRefusals::typedFigure), never by these.

// The digits, "." and "-" of the text in order; "0" when none is left.
QString NumberChars(const QString &text);
// The digits of the text in order; "0" when none is left.
QString DigitChars(const QString &text);
// The number read from the start of NumberChars(text); 0 when unreadable.
double NumVal(const QString &text);
// The same reading, exact to four decimals; a number too large for a
// currency value gives the largest (or smallest) one, so range checks
// refuse it instead of reading 0.
Currency NumCur(const QString &text);
// Currency of the text; 0 for empty text or when NumVal is 0.
Currency TextToCur(const QString &text);
// Whole numbers of the text: thousands separators allowed, a fraction
// rounded half to even. Text that is no number, or is out of range,
// gives 0 and sets *ok to false (when given).
int TextToInt(const QString &text, bool *ok = nullptr);
long TextToLng(const QString &text, bool *ok = nullptr);
// Not Null and not blank.
bool HasValue(const QVariant &v);

// Plain decimal text for SQL and captions: "-.25", "12", "1234.5".
QString TrimStr(const Currency &v);
QString TrimStr(const QVariant &v);

// Stored form of a product or size code: digit-only codes zero-padded to
// 13. An empty code becomes "0" in the caller's variable first.
QString PadCode13(QString &code);
// Shown form of a stored code: leading zeros of a digit-only code removed.
QString StripLeadingZeros(QString &code);
// The same two on a copy, for a value the caller keeps as it is.
QString PaddedCode13(QString code);
QString ShownCode(QString code);
// EAN-13 check digit of the first 12 characters.
QString Ean13CheckDigit(const QString &code);

// The first n bytes of the text in the Japanese code page, never half a
// character.
QString LeftBytes(const QString &text, int n);

}  // namespace zv::Utility
