/*
 * Computes the tax on an amount, the net part of an amount that includes tax, and rounded prices.
 * The work is done on Currency's raw scaled integers, with 128-bit intermediates where two raw
 * values are multiplied, so no floating point enters. The caller picks the rate through the
 * afterChange flag, which IsAfterRateChange can supply from a date.
 */
#include "foundation/Tax.h"

#include "foundation/Session.h"

namespace zv {

namespace {

constexpr int64_t Scale = Currency::Scale;

// n / d (d > 0) to the nearest whole number, halves to the even neighbour:
// how a currency value takes an exact quotient.
__int128 divHalfEven(__int128 n, __int128 d) {
    __int128 q = n / d;
    const __int128 r = n % d;
    if (r == 0) return q;
    const __int128 twice = (r < 0 ? -r : r) * 2;
    // C++ division cuts toward zero, so the step goes away from zero: 5 / 2 stays 2, 7 / 2 becomes
    // 4 and -7 / 2 becomes -4.
    if (twice > d || (twice == d && q % 2 != 0)) q += n < 0 ? -1 : 1;
    return q;
}

// The largest whole number not above n / d (d > 0).
__int128 floorDiv(__int128 n, __int128 d) {
    __int128 q = n / d;
    if (n % d != 0 && n < 0) --q;
    return q;
}

Currency rateOf(const CompanyValues &c, bool afterChange) { return afterChange ? c.gTaxRateAfter : c.gTaxRateBefore; }

int64_t unitOf(int unitCode) {
    switch (unitCode) {
    case 2: return 10;
    case 3: return 100;
    case 4: return 1000;
    default: return 1;
    }
}

}  // namespace

namespace tax {

// The change date itself still takes the earlier rate.
bool IsAfterRateChange(const CompanyValues &company, const QDate &date) { return date > company.gTaxChangeDate; }

// The tax is divided by the unit, rounded to a whole number and multiplied back. For 1250 at 10
// percent with unit code 2 and mode 2: 125, 12.5, 13, then 130. Other mode codes skip the
// whole-number rounding.
Currency ZeiGaku(const CompanyValues &company, bool afterChange, const Currency &amount, int unitCode, int modeCode) {
    // amount x rate / 100, held to four decimals
    const __int128 exact = __int128(amount.raw()) * rateOf(company, afterChange).raw();
    Currency t = Currency::fromRaw(int64_t(divHalfEven(exact, __int128(Scale) * 100)));
    const int64_t unit = unitOf(unitCode);
    if (unit > 1) t = Currency::fromRaw(int64_t(divHalfEven(t.raw(), unit)));
    switch (modeCode) {
    case 1: t = t.rounded(0, RoundMode::Down); break;
    case 2: t = t.rounded(0, RoundMode::HalfAwayZero); break;
    case 3: t = t.rounded(0, RoundMode::Up); break;
    default: break;
    }
    if (unit > 1) t = Currency::fromRaw(t.raw() * unit);
    return t;
}

// The unit and mode codes are ignored here. 1100 at 10 percent gives 1000.
Currency NetOfTax2(const CompanyValues &company, bool afterChange, const Currency &amount, int, int) {
    // 100 x amount / (100 + rate), held to four decimals
    const __int128 divisor = (Currency(100) + rateOf(company, afterChange)).raw();
    return Currency::fromRaw(int64_t(divHalfEven(__int128(amount.raw()) * 100 * Scale, divisor)));
}

Currency NetOfTax(const Session &session, bool afterChange, const Currency &amount, int unitCode, int modeCode) {
    const Currency x = NetOfTax2(session, afterChange, amount, unitCode, modeCode);
    if (session.gTwoDecimalAmounts) return x;
    __int128 whole;
    // Modes work along the number line, not by size: -2.5 becomes -2 in modes 2 and 3, and -3
    // otherwise.
    switch (modeCode) {
    case 2: whole = floorDiv(x.raw() + Scale / 2, Scale); break;
    case 3: whole = -floorDiv(-__int128(x.raw()), Scale); break;
    default: whole = floorDiv(x.raw(), Scale); break;
    }
    return Currency(static_cast<long long>(whole));
}

}  // namespace tax

namespace Utility2 {

// Below 150 the price goes to the nearest whole number, halves up. From 150 the fraction is
// dropped and the last digit raised to 5 or 10: 151.8 gives 155, 156 gives 160, and 155.9 gives
// 155.
Currency RoundPrice(const Currency &price) {
    if (price < Currency(150)) return Currency(static_cast<long long>(floorDiv(price.raw() + Scale / 2, Scale)));
    const long long w = static_cast<long long>(floorDiv(price.raw(), Scale));
    const long long d = w % 10;
    if (d >= 1 && d <= 4) return Currency(w - d + 5);
    if (d >= 6) return Currency(w - d + 10);
    return Currency(w);
}

}  // namespace Utility2

}  // namespace zv
