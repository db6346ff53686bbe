#include "foundation/NumberMask.h"


namespace zv::Utility {

namespace {

bool isNumberChar(QChar c) { return c == '#' || c == '0' || c == ',' || c == '.'; }

// A mask taken apart: literal text before the number, the number's own
// characters (# 0 , .) and literal text after it.
struct MaskParts {
    QString prefix;
    QString number;
    QString suffix;
};

// Reads literal text from `pos` up to the next placeholder (or the end
// when `toEnd`), resolving "\x" and quoted text.
QString readLiteral(const QString &mask, qsizetype &pos, bool toEnd) {
    QString out;
    while (pos < mask.size()) {
        const QChar c = mask[pos];
        if (!toEnd && (c == '#' || c == '0' || c == '.')) break;
        if (c == '\\' && pos + 1 < mask.size()) {
            out += mask[pos + 1];
            pos += 2;
        } else if (c == '"') {
            const qsizetype end = mask.indexOf('"', pos + 1);
            const qsizetype stop = end < 0 ? mask.size() : end;
            out += mask.mid(pos + 1, stop - pos - 1);
            pos = stop + 1;
        } else {
            out += c;
            ++pos;
        }
    }
    return out;
}

MaskParts splitMask(const QString &mask) {
    MaskParts parts;
    qsizetype pos = 0;
    parts.prefix = readLiteral(mask, pos, false);
    while (pos < mask.size() && isNumberChar(mask[pos])) parts.number += mask[pos++];
    parts.suffix = readLiteral(mask, pos, true);
    return parts;
}

// What writing a figure through a mask needs of it, read from the mask once.
struct MaskLayout {
    MaskParts parts;
    bool hasPoint = false;
    QString fracMask;          // the placeholders after the point, without separators
    int decimals = 0;          // the decimals shown, at most 4
    qsizetype minDigits = -1;  // the whole digits always shown (from the first "0"); -1: none asked
    bool grouped = false;      // thousands separators in the whole part
};

MaskLayout layoutOf(const QString &mask) {
    MaskLayout l;
    l.parts = splitMask(mask);
    const QString &number = l.parts.number;
    const qsizetype point = number.indexOf('.');
    l.hasPoint = point >= 0;
    const QString wholeMask = point < 0 ? number : number.left(point);
    if (l.hasPoint) l.fracMask = number.mid(point + 1).remove(',');
    l.decimals = int(qMin<qsizetype>(l.fracMask.size(), 4));
    const qsizetype firstZero = wholeMask.indexOf('0');
    if (firstZero >= 0) l.minDigits = wholeMask.mid(firstZero).remove(',').size();
    l.grouped = wholeMask.contains(',');
    return l;
}

// The layout of `mask`: a screen, list or file writes many figures through
// the same few masks, so the last one read is kept, one per thread.
const MaskLayout &layoutFor(const QString &mask) {
    thread_local QString lastMask;
    thread_local MaskLayout last = layoutOf(QString());
    if (mask != lastMask) {
        last = layoutOf(mask);
        lastMask = mask;
    }
    return last;
}

// "1234567" -> "1,234,567".
QString groupThousands(const QString &digits) {
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

QString FormatMask(Currency value, const QString &mask) {
    const MaskLayout &layout = layoutFor(mask);
    Currency rounded;
    try {
        rounded = value.rounded(layout.decimals, RoundMode::HalfAwayZero);
    } catch (const CurrencyOverflow &) {
        rounded = value.rounded(layout.decimals, RoundMode::Down);  // at the very edge of the range
    }
    const bool negative = rounded.raw() < 0;
    const uint64_t raw = negative ? uint64_t(-(rounded.raw() + 1)) + 1 : uint64_t(rounded.raw());

    // Whole part: as many digits as the number has, at least as many as
    // the placeholders from the first "0" onwards ask for.
    const uint64_t whole = raw / Currency::Scale;
    QString wholeDigits = whole == 0 ? QString() : QString::number(whole);
    if (layout.minDigits >= 0) wholeDigits = wholeDigits.rightJustified(layout.minDigits, '0');
    if (layout.grouped) wholeDigits = groupThousands(wholeDigits);

    // Decimals: "0" always prints, "#" only up to the last digit that is
    // not zero.
    const QString &fracMask = layout.fracMask;
    QString fracDigits;
    if (layout.hasPoint) {
        const QString all = QString::number(raw % Currency::Scale).rightJustified(4, '0').left(fracMask.size());
        fracDigits = all.leftJustified(fracMask.size(), '0');
        qsizetype keep = fracDigits.size();
        while (keep > 0 && fracMask[keep - 1] == '#' && fracDigits[keep - 1] == '0') --keep;
        fracDigits.truncate(keep);
    }

    QString number = wholeDigits;
    // A zero through a mask that asks for no digit before the point shows
    // no digits at all ("###,###.00" as much as "###"), never a bare ".00".
    const bool blankZero = raw == 0 && layout.minDigits < 0;
    if (layout.hasPoint && !blankZero) number += '.' + fracDigits;
    return QString(negative ? "-" : "") + layout.parts.prefix + number + layout.parts.suffix;
}

QString RightFormat(Currency value, const QString &mask) {
    const QString text = FormatMask(value, mask);
    return text.size() >= mask.size() ? text : text.rightJustified(mask.size(), ' ');
}

bool FitsMask(Currency value, const QString &mask) { return FormatMask(value, mask).size() <= mask.size(); }

QString MaskLimitText(const QString &mask) {
    QString out;
    for (QChar c : mask) {
        if (c == '#' || c == '0') out += '9';
        else if (c == ',' || c == '.') out += c;
    }
    return out;
}

int MaskDecimals(const QString &mask) { return layoutFor(mask).decimals; }

bool HasMoreDecimals(Currency value, int decimals) {
    return decimals < 4 && value.rounded(decimals, RoundMode::Down) != value;
}

}  // namespace zv::Utility
