#pragma once
// Fixed-point money and quantities: a 64-bit count of ten-thousandths,
// as the system's currency values have always been. Never use double
// arithmetic on money; convert at the edges only.

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <stdexcept>

namespace zv {

enum class RoundMode {
    HalfEven,      // banker's rounding, the engine's rule for CInt/CLng/Round
    HalfAwayZero,  // 四捨五入
    Down,          // 切り捨て: towards zero
    Up,            // 切り上げ: away from zero
};

// Arithmetic whose result lies outside the range of a currency value
// (about ±922,337,203,685,477): never wrapped, always this error. Its
// text is the operator's (UTF-8), wherever a screen passes it on.
inline constexpr const char *CurrencyOverflowText = "金額が計算できる範囲を超えています。";
class CurrencyOverflow : public std::overflow_error {
public:
    CurrencyOverflow() : std::overflow_error(CurrencyOverflowText) {}
};

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    constexpr Currency(int v) : raw_(int64_t(v) * Scale) {}
    constexpr Currency(long long v) : raw_(scaled(v)) {}
    constexpr Currency(long v) : raw_(scaled(v)) {}

    static constexpr Currency fromRaw(int64_t raw) { Currency c; c.raw_ = raw; return c; }
    // Rounds half to even at the fourth decimal, as a currency field does.
    static Currency fromDouble(double v);
    // Exact decimal reading of "-1234.5678"; more than four decimals are
    // rounded half to even. Returns false on text that is no plain number.
    static bool parse(const QString &text, Currency *out);
    // Null, numbers and numeric text; anything unreadable gives 0.
    static Currency fromVariant(const QVariant &v);

    constexpr int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / Scale; }
    // The value for a bound SQL parameter: a whole number when it is one.
    QVariant toVariant() const;
    // Plain decimal text without trailing zeros: "12", "-0.25", "1234.5".
    QString toString() const;

    bool isZero() const { return raw_ == 0; }
    bool isWhole() const { return raw_ % Scale == 0; }
    // Whole part towards zero.
    int64_t truncated() const { return raw_ / Scale; }

    // Round to `decimals` places (may be negative: -1 = tens) by mode.
    Currency rounded(int decimals, RoundMode mode) const;
    // Whole number by the engine's CLng rule (half to even).
    int64_t toLong() const;

    // Every operation throws CurrencyOverflow when its result leaves the range.
    constexpr Currency operator-() const { return Currency() - *this; }
    constexpr Currency operator+(Currency o) const {
        int64_t r = 0;
        if (__builtin_add_overflow(raw_, o.raw_, &r)) throw CurrencyOverflow();
        return fromRaw(r);
    }
    constexpr Currency operator-(Currency o) const {
        int64_t r = 0;
        if (__builtin_sub_overflow(raw_, o.raw_, &r)) throw CurrencyOverflow();
        return fromRaw(r);
    }
    Currency &operator+=(Currency o) { return *this = *this + o; }
    Currency &operator-=(Currency o) { return *this = *this - o; }
    // Products and quotients are rounded half to even to four decimals.
    Currency operator*(Currency o) const;
    Currency operator/(Currency o) const;  // division by zero throws std::domain_error
    Currency abs() const { return raw_ < 0 ? -*this : *this; }

    constexpr auto operator<=>(const Currency &) const = default;
    constexpr bool operator==(const Currency &) const = default;

private:
    static constexpr int64_t scaled(long long v) {
        int64_t r = 0;
        if (__builtin_mul_overflow(int64_t(v), Scale, &r)) throw CurrencyOverflow();
        return r;
    }
    int64_t raw_ = 0;
};

}  // namespace zv

Q_DECLARE_METATYPE(zv::Currency)
