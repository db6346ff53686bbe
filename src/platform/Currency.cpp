#include "platform/Currency.h"

#include <cmath>
#include <stdexcept>

namespace zv {

namespace {

// Divides n by d (d > 0) and rounds the quotient by mode.
__int128 divRound(__int128 n, __int128 d, RoundMode mode) {
    __int128 q = n / d;
    __int128 r = n % d;
    if (r == 0) return q;
    const bool negative = n < 0;
    const __int128 r2 = (r < 0 ? -r : r) * 2;
    bool away = false;
    switch (mode) {
    case RoundMode::Down: away = false; break;
    case RoundMode::Up: away = true; break;
    case RoundMode::HalfAwayZero: away = r2 >= d; break;
    case RoundMode::HalfEven:
        away = r2 > d || (r2 == d && (q % 2 != 0));
        break;
    }
    if (away) q += negative ? -1 : 1;
    return q;
}

// A result of the arithmetic as a raw value; out of range throws.
int64_t fitted(__int128 raw) {
    if (raw > INT64_MAX || raw < INT64_MIN) throw CurrencyOverflow();
    return int64_t(raw);
}

int64_t pow10(int n) {
    int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

}  // namespace

Currency Currency::fromDouble(double v) {
    // Through the decimal text of six places, so 0.1 becomes exactly
    // 0.1000. A value within a rounding of a whole number k of
    // ten-thousandths, far enough inside the range a double holds
    // exactly (|k| < 2^40, so off by less than 1e-8), has k / 10000 as
    // that text: it is k, without the text.
    Currency c;
    if (!std::isfinite(v)) return c;
    const double scaled = v * Scale;
    if (std::abs(scaled) < 0x1p40 && scaled == std::trunc(scaled)) return fromRaw(int64_t(scaled));
    parse(QString::number(v, 'f', 6), &c);
    return c;
}

bool Currency::parse(const QString &text, Currency *out) {
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        negative = t[i] == '-';
        ++i;
    }
    __int128 whole = 0;
    __int128 frac = 0;
    int fracDigits = 0;
    bool anyDigit = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch == '.' && !point) {
            point = true;
            continue;
        }
        if (ch < '0' || ch > '9') return false;
        anyDigit = true;
        if (!point) {
            whole = whole * 10 + (ch.unicode() - '0');
            if (whole > (__int128(1) << 62)) return false;
        } else if (fracDigits < 18) {
            frac = frac * 10 + (ch.unicode() - '0');
            ++fracDigits;
        }
    }
    if (!anyDigit) return false;
    __int128 raw = whole * Scale;
    if (fracDigits <= 4) {
        raw += frac * pow10(4 - fracDigits);
    } else {
        raw += divRound(frac, pow10(fracDigits - 4), RoundMode::HalfEven);
    }
    if (raw > INT64_MAX) return false;
    *out = fromRaw(int64_t(negative ? -raw : raw));
    return true;
}

Currency Currency::fromVariant(const QVariant &v) {
    if (!v.isValid() || v.isNull()) return {};
    if (v.userType() == qMetaTypeId<Currency>()) return v.value<Currency>();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::Bool:
        return Currency(static_cast<long long>(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(v.toDouble());
    default: {
        Currency c;
        parse(v.toString(), &c);
        return c;
    }
    }
}

QVariant Currency::toVariant() const {
    if (isWhole()) return QVariant(qlonglong(raw_ / Scale));
    return QVariant(toDouble());
}

QString Currency::toString() const {
    // Written from the last digit back: the places without their
    // trailing zeros, the point, the whole part, the sign.
    char text[24];
    char *const end = text + sizeof text;
    char *p = end;
    const bool negative = raw_ < 0;
    const uint64_t a = negative ? uint64_t(-(raw_ + 1)) + 1 : uint64_t(raw_);
    uint64_t places = a % Scale;
    if (places) {
        int digits = 4;
        for (; places % 10 == 0; places /= 10) --digits;
        for (; digits > 0; --digits, places /= 10) *--p = char('0' + places % 10);
        *--p = '.';
    }
    uint64_t whole = a / Scale;
    do {
        *--p = char('0' + whole % 10);
        whole /= 10;
    } while (whole);
    if (negative) *--p = '-';
    return QString::fromLatin1(p, end - p);
}

Currency Currency::rounded(int decimals, RoundMode mode) const {
    if (decimals >= 4) return *this;
    const int64_t unit = pow10(4 - decimals);
    return fromRaw(fitted(divRound(raw_, unit, mode) * unit));
}

int64_t Currency::toLong() const { return int64_t(divRound(raw_, Scale, RoundMode::HalfEven)); }

Currency Currency::operator*(Currency o) const {
    const __int128 p = __int128(raw_) * o.raw_;
    return fromRaw(fitted(divRound(p, Scale, RoundMode::HalfEven)));
}

Currency Currency::operator/(Currency o) const {
    if (o.raw_ == 0) throw std::domain_error("division by zero");
    __int128 n = __int128(raw_) * Scale;
    __int128 d = o.raw_;
    if (d < 0) { n = -n; d = -d; }
    return fromRaw(fitted(divRound(n, d, RoundMode::HalfEven)));
}

}  // namespace zv
