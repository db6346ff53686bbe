#pragma once
// Readings are kept in half-width katakana. Where the system once opened
// the input method in half-width katakana, typed readings are turned into
// that form instead: hiragana and full-width katakana become half-width
// katakana (voiced sounds as two characters), full-width letters, digits
// and blanks become their half-width forms.

#include <QString>

namespace zv {

QString toHalfWidthKana(const QString &text);

}  // namespace zv
