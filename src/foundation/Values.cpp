/*
 * Turns typed or stored values into numbers and codes, and back into text. Number text passes
 * NumberChars, which drops foreign characters, and readableNumber, which stops at the first one
 * out of place; NumCur and NumVal build on that. TextToInt and TextToLng use this lenient reading
 * only to spot zero, then demand a strict one. PadCode13 and StripLeadingZeros leave a code with
 * letters as it is.
 */
#include "foundation/Values.h"

#include "platform/Cp932.h"

#include <limits>

namespace zv::dbAccess {

QVariant NullToEmpty(const QVariant &v) { return v.isNull() ? QVariant(QString("")) : v; }

QVariant NullToZero(const QVariant &v) { return v.isNull() ? QVariant(0) : v; }

QVariant EmptyToSpace(const QVariant &v) {
    if (!v.isNull() && v.typeId() == QMetaType::QString && v.toString().isEmpty()) return QVariant(QStringLiteral(" "));
    return v;
}

}  // namespace zv::dbAccess

namespace zv::Utility {

namespace {
bool isDigit(QChar c) { return c >= '0' && c <= '9'; }

// The readable head of NumberChars: an optional "-", digits, one ".".
QString readableNumber(const QString &text) {
    // 1,200 becomes 1200, 12.5.3 stops at 12.5 and 5-3 stops at 5.
    const QString kept = NumberChars(text);
    QString out;
    bool point = false;
    for (int i = 0; i < kept.size(); ++i) {
        const QChar c = kept[i];
        if (c == '-' && i == 0) {
            out += c;
        } else if (c == '.' && !point) {
            point = true;
            out += c;
        } else if (isDigit(c)) {
            out += c;
        } else {
            break;
        }
    }
    return out;
}
}  // namespace

QString NumberChars(const QString &text) {
    QString out;
    for (QChar c : text)
        if (isDigit(c) || c == '.' || c == '-') out += c;
    return out.isEmpty() ? QStringLiteral("0") : out;
}

QString DigitChars(const QString &text) {
    QString out;
    for (QChar c : text)
        if (isDigit(c)) out += c;
    return out.isEmpty() ? QStringLiteral("0") : out;
}

Currency NumCur(const QString &text) {
    const QString head = readableNumber(text);
    Currency c;
    if (Currency::parse(head, &c)) return c;
    // A head without a digit above 0, such as a lone minus, gives 0. Any other head that does not
    // parse is taken as too large and becomes the lowest or highest Currency, by its sign.
    for (QChar ch : head)
        if (ch >= '1' && ch <= '9')
            return Currency::fromRaw(head.startsWith('-') ? std::numeric_limits<int64_t>::min()
                                                          : std::numeric_limits<int64_t>::max());
    return {};
}

double NumVal(const QString &text) {
    bool ok = false;
    const double v = readableNumber(text).toDouble(&ok);
    return ok ? v : 0.0;
}

Currency TextToCur(const QString &text) {
    if (text.isEmpty() || NumCur(text).isZero()) return {};
    Currency c;
    // The whole kept text is tried first; NumCur's readable head is the fallback.
    if (!Currency::parse(NumberChars(text), &c)) return NumCur(text);
    return c;
}

namespace {
// Whole-number reading of typed text: blanks around, thousands
// separators, an optional fraction rounded half to even.
bool readWhole(const QString &text, qint64 lo, qint64 hi, qint64 *out) {
    QString t = text.trimmed();
    t.remove(',');
    Currency c;
    if (!Currency::parse(t, &c)) return false;
    // The range is tested after rounding, so 32767.4 still passes for TextToInt.
    const qint64 v = c.toLong();
    if (v < lo || v > hi) return false;
    *out = v;
    return true;
}
}  // namespace

int TextToInt(const QString &text, bool *ok) {
    if (ok) *ok = true;
    // Text with no number in it, such as abc, ends here as 0 with *ok true and never meets the
    // strict reading.
    if (NumVal(text) == 0) return 0;
    qint64 v = 0;
    if (!readWhole(text, -32768, 32767, &v)) {
        if (ok) *ok = false;
        return 0;
    }
    return int(v);
}

long TextToLng(const QString &text, bool *ok) {
    if (ok) *ok = true;
    if (NumVal(text) == 0) return 0;
    qint64 v = 0;
    // The 32-bit range holds even where long has 64 bits.
    if (!readWhole(text, -2147483648LL, 2147483647LL, &v)) {
        if (ok) *ok = false;
        return 0;
    }
    return long(v);
}

bool HasValue(const QVariant &v) { return !v.isNull() && !v.toString().trimmed().isEmpty(); }

QString TrimStr(const Currency &v) {
    QString s = v.toString();
    // 0.5 is written .5 and -0.5 is written -.5; a plain 0 keeps its digit.
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0."))) s.remove(1, 1);
    return s;
}

QString TrimStr(const QVariant &v) {
    if (v.typeId() == QMetaType::QString) return TrimStr(NumCur(v.toString()));
    return TrimStr(Currency::fromVariant(v));
}

namespace {
bool digitsAndBlanksOnly(const QString &s) {
    for (QChar c : s)
        if (!isDigit(c) && c != ' ') return false;
    return true;
}
}  // namespace

// The padded code is only returned; the caller's string changes just when it is empty, to 0. Both
// 00123 and "12 3" give 0000000000123, and blanks alone give thirteen zeros.
QString PadCode13(QString &code) {
    if (code.isEmpty()) code = QStringLiteral("0");
    if (!digitsAndBlanksOnly(code)) return code;
    QString digits;
    for (QChar c : code)
        if (isDigit(c)) digits += c;
    while (digits.size() > 1 && digits.startsWith('0')) digits.remove(0, 1);
    if (digits.isEmpty()) digits = QStringLiteral("0");
    if (digits.size() > 13) return digits.right(13);
    return digits.rightJustified(13, '0');
}

QString PaddedCode13(QString code) { return PadCode13(code); }

QString ShownCode(QString code) { return StripLeadingZeros(code); }

// Unlike PadCode13, this strips the caller's own string; from 000 it is left empty while 0 is
// returned. ShownCode works on a copy.
QString StripLeadingZeros(QString &code) {
    if (code.isEmpty()) code = QStringLiteral("0");
    if (!digitsAndBlanksOnly(code)) return code;
    while (code.startsWith('0')) code.remove(0, 1);
    return code.isEmpty() ? QStringLiteral("0") : code;
}

QString Ean13CheckDigit(const QString &code) {
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        // Missing places and non-digits count as 0; characters after the twelfth are ignored.
        const QChar c = i < code.size() ? code[i] : QChar('0');
        const int d = isDigit(c) ? c.unicode() - '0' : 0;
        sum += (i % 2 == 1) ? 3 * d : d;
    }
    // 490123456789 sums to 126, which gives 4. The outer % 10 turns 10 into 0 when the sum ends in
    // 0.
    return QString::number((10 - sum % 10) % 10);
}

QString LeftBytes(const QString &text, int n) { return cp932::leftBytes(text, n); }

}  // namespace zv::Utility
