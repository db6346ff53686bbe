/*
 * Decides whether a value can be taken as a number without changing it, and words the refusal when
 * it cannot. refusedNumber sorts database values by their type, and its text branch goes through
 * figureOfText, which screen input shares only in its pattern for written numbers. An empty text
 * means accepted throughout, while the readers that return a figure give none on refusal.
 */
#include "foundation/NumberRefusals.h"

#include "foundation/NumberMask.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace zv::NumberRefusals {

QString notANumber(const QString &caption, const QString &value) {
    return QStringLiteral("%1「%2」は数値ではありません").arg(caption, value);
}

QString beyondRange(const QString &caption, const QString &value) {
    return QStringLiteral("%1「%2」は扱える範囲を超えています").arg(caption, value);
}

QString notWhole(const QString &caption, const QString &value) {
    return QStringLiteral("%1「%2」は整数ではありません").arg(caption, value);
}

QString tooManyDecimals(const QString &caption, const QString &value) {
    return QStringLiteral("%1「%2」は小数点以下が %3 桁を超えています").arg(caption, value).arg(MoneyDecimals);
}

QString beyondMask(const Currency &figure, const QString &mask, const QString &caption, const QString &shown) {
    const int decimals = Utility::MaskDecimals(mask);
    // Decimals are checked before width because FitsMask looks at the value already rounded to the
    // mask, where surplus decimals no longer show.
    if (Utility::HasMoreDecimals(figure, decimals))
        return decimals == 0 ? notWhole(caption, shown)
                             : QStringLiteral("%1「%2」は小数点以下が %3 桁を超えています").arg(caption, shown).arg(decimals);
    if (!Utility::FitsMask(figure, mask))
        return QStringLiteral("%1「%2」は %3 までです").arg(caption, shown, Utility::MaskLimitText(mask));
    return {};
}

bool keepsItsFigure(const Currency &value) { return Currency::fromVariant(value.toVariant()) == value; }

namespace {

// A number written out: digits with an optional sign and point.
bool isWrittenNumber(const QString &plain) {
    // Accepts "5", "-5.", "+.5" and "1.50"; refuses a lone "." or sign, exponents such as "1e3",
    // and separators.
    static const QRegularExpression writtenNumber(QStringLiteral("^[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    return writtenNumber.match(plain.trimmed()).hasMatch();
}

}  // namespace

QString plainTypedText(const QString &typed) {
    // Normalising comes first so that a full-width comma has become a plain one when the
    // separators are removed. Commas go wherever they stand: "1,2" reads as 12.
    QString plain = typed.normalized(QString::NormalizationForm_KC).trimmed();
    plain.remove(u',');
    return plain;
}

std::optional<Currency> typedFigure(const QString &typed) {
    const QString plain = plainTypedText(typed);
    Currency figure;
    if (!isWrittenNumber(plain) || !Currency::parse(plain, &figure)) return std::nullopt;
    return figure;
}

namespace {

// The decimals of a number written out, trailing zeros not counted.
int decimalsOf(const QString &plain) {
    // Counts characters after the first point without checking that they are digits: "1.500" gives
    // 1, "2.00" gives 0, but "1.5x" gives 2. Callers therefore need isWrittenNumber before they
    // blame the decimals.
    const QString t = plain.trimmed();
    const qsizetype point = t.indexOf(u'.');
    if (point < 0) return 0;
    qsizetype end = t.size();
    while (end > point + 1 && t[end - 1] == u'0') --end;
    return int(end - point - 1);
}

}  // namespace

std::optional<Currency> figureOfText(const QString &plain, const QString &caption, const QString &shown,
                                     QString *reason) {
    // Counted on the text before parsing, so that a fifth decimal is refused whatever parse would
    // make of it. "1.50000" passes, as its trailing zeros do not count.
    const bool fraction = decimalsOf(plain) > MoneyDecimals;
    Currency figure;
    if (!fraction && Currency::parse(plain, &figure) && keepsItsFigure(figure)) return figure;
    // Malformed text is named first: "1.234567x" also counts as having too many decimals, yet is
    // reported as no number. What is left is well formed, so it has either too many decimals or
    // too large a figure.
    if (!isWrittenNumber(plain))
        *reason = notANumber(caption, shown);
    else
        *reason = fraction ? tooManyDecimals(caption, shown) : beyondRange(caption, shown);
    return std::nullopt;
}

namespace {

// Whether a figure fits its kind: a whole number (a code) of 32 bits.
QString refusedFigure(const Currency &figure, NumberKind kind, const QString &caption, const QString &shown) {
    if (kind == NumberKind::Money) return {};
    // Truncating loses nothing for a code, because refusedNumber has turned fractions away before
    // it gets here.
    const int64_t whole = figure.truncated();
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        return beyondRange(caption, shown);
    return {};
}

}  // namespace

QString refusedNumber(const QVariant &value, NumberKind kind, const QString &caption) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::QByteArray: return notANumber(caption, QStringLiteral("バイナリデータ"));
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        const QString shortest = QString::number(d, 'g', QLocale::FloatingPointShortest);
        if (!std::isfinite(d)) return notANumber(caption, shortest);
        // Stops huge values while they are still in short form; written out in plain decimals
        // below, 1e+300 would put some 300 digits into the message.
        if (std::abs(d) >= 1e16) return beyondRange(caption, shortest);
        // Every digit the value holds, in plain decimals: a fraction of a
        // code, or a fifth decimal of money, however small, is refused.
        const QString shown = QString::number(d, 'f', QLocale::FloatingPointShortest);
        // Must precede the decimals check: 1.00005 as a code is refused for not being whole, not
        // for its fifth decimal.
        if (kind == NumberKind::Whole && d != std::trunc(d)) return notWhole(caption, shown);
        if (decimalsOf(shown) > MoneyDecimals) return tooManyDecimals(caption, shown);
        Currency figure;
        if (!Currency::parse(shown, &figure)) return beyondRange(caption, shown);
        return refusedFigure(figure, kind, caption, shown);
    }
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) return {};
        // "5.00" passes as a whole number, since trailing zeros do not count. Text such as "a.5"
        // falls through to figureOfText, which reports it as no number.
        if (kind == NumberKind::Whole && decimalsOf(text) > 0 && isWrittenNumber(text))
            return notWhole(caption, value.toString());
        QString reason;
        const std::optional<Currency> figure = figureOfText(text, caption, value.toString(), &reason);
        return figure ? refusedFigure(*figure, kind, caption, value.toString()) : reason;
    }
    default: {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        if (!ok) return notANumber(caption, value.toString());
        const QString shown = QString::number(n);
        // Currency holds its value multiplied by Scale in 64 bits, so the bound is tested by
        // division before Currency(n) is built; multiplying first could overflow.
        if (n > std::numeric_limits<int64_t>::max() / Currency::Scale || n < -(std::numeric_limits<int64_t>::max() / Currency::Scale))
            return beyondRange(caption, shown);
        return refusedFigure(Currency(n), kind, caption, shown);
    }
    }
}

}  // namespace zv::NumberRefusals
