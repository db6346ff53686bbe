#pragma once
// Numbers that other programs hand over (import files, received rows) are
// refused rather than stored as another number: the reasons, in the words
// the lists of refused lines and rows use, naming the field by its caption.

#include "platform/Currency.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace zv::NumberRefusals {

// "数量「NaN」は数値ではありません"
QString notANumber(const QString &caption, const QString &value);
// "数量「1e+300」は扱える範囲を超えています"
QString beyondRange(const QString &caption, const QString &value);
// "納入先コード「1.5」は整数ではありません"
QString notWhole(const QString &caption, const QString &value);
// "数量「1.00005」は小数点以下が 4 桁を超えています"
QString tooManyDecimals(const QString &caption, const QString &value);

// The decimals a money field holds; a figure with more is refused, never
// rounded to another number.
constexpr int MoneyDecimals = 4;

// The text a figure typed on a screen is read from: full-width characters
// as the ones they show (an input method gives them: "１，２００" is
// "1,200"), blanks around and thousands separators dropped.
QString plainTypedText(const QString &typed);

// The figure of a text typed into a box on a screen, by the rule
// figureOfText reads a figure written out by: digits with an optional sign
// and one point, what plainTypedText leaves of the typed text. None for
// text that is no number ("1a2", "12-3", "abc", and blank text) or one
// beyond what money holds; decimals beyond the fourth are left to the box
// to refuse (their count is in the text).
std::optional<Currency> typedFigure(const QString &typed);

// Whether a money value reads back as the same figure once stored: a whole
// value as far as money reaches, a fraction as long as the stored double
// holds it to the ten-thousandth.
bool keepsItsFigure(const Currency &value);

// The money figure of a number written out (digits with an optional sign
// and point, what the reader has left of the item once it took away its
// own marks), or, with the reason, none: text that is no such number, a
// figure with more decimals than money holds, or one beyond what money
// holds or keeps once stored. `shown` is the item as the file gives it,
// for the reason.
std::optional<Currency> figureOfText(const QString &plain, const QString &caption, const QString &shown,
                                     QString *reason);

// Why a figure may not stand in a box shown through `mask` (foundation/
// NumberMask.h), as the screen with that box refuses it when typed: more
// decimals than the mask shows, or wider than it. `shown` is the figure as
// given. Empty when it may stand there.
// "数量「12345.678」は小数点以下が 1 桁を超えています"
// "単価「1000000000」は 999,999,999.99 までです"
QString beyondMask(const Currency &figure, const QString &mask, const QString &caption, const QString &shown);

enum class NumberKind {
    Whole,  // a code or kind: a whole number of 32 bits
    Money,  // a quantity, price or amount: a currency value
};
// Why a value read from the database is no number of its kind (text,
// bytes, not finite, a fraction for a whole number however small, more
// decimals than money holds, beyond its range); empty when it is one or
// missing.
QString refusedNumber(const QVariant &value, NumberKind kind, const QString &caption);

}  // namespace zv::NumberRefusals
