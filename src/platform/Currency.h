#pragma once
// Fixed-point money and quantities: a 64-bit count of ten-thousandths,
// as the system's currency values have always been. Never use double
// arithmetic on money; convert at the edges only.

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>

namespace zv {

enum class RoundMode {
    HalfEven,      // banker's rounding, the engine's rule for CInt/CLng/Round
    HalfAwayZero,  // 四捨五入
    Down,          // 切り捨て: towards zero
    Up,            // 切り上げ: away from zero
};

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    constexpr Currency(int v) : raw_(int64_t(v) * Scale) {}
    constexpr Currency(long long v) : raw_(int64_t(v) * Scale) {}
    constexpr Currency(long v) : raw_(int64_t(v) * Scale) {}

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
    int64_t toLong() const { return rounded(0, RoundMode::HalfEven).truncated(); }

    constexpr Currency operator-() const { return fromRaw(-raw_); }
    constexpr Currency operator+(Currency o) const { return fromRaw(raw_ + o.raw_); }
    constexpr Currency operator-(Currency o) const { return fromRaw(raw_ - o.raw_); }
    Currency &operator+=(Currency o) { raw_ += o.raw_; return *this; }
    Currency &operator-=(Currency o) { raw_ -= o.raw_; return *this; }
    // Products and quotients are rounded half to even to four decimals.
    Currency operator*(Currency o) const;
    Currency operator/(Currency o) const;  // division by zero throws std::domain_error
    Currency abs() const { return fromRaw(raw_ < 0 ? -raw_ : raw_); }

    constexpr auto operator<=>(const Currency &) const = default;
    constexpr bool operator==(const Currency &) const = default;

private:
    int64_t raw_ = 0;
};

}  // namespace zv

Q_DECLARE_METATYPE(zv::Currency)
