/*
 * Checks money held as a 64-bit count of ten-thousandths, from text and doubles through arithmetic
 * and rounding back to text and variants. Expected values are mostly written as decimal text
 * through C(), so parsing underlies the other tests. Parsing and multiplying settle a tie on the
 * even ten-thousandth, while rounded() takes its mode from the caller. Leaving the 64-bit range
 * throws instead of wrapping.
 */
#include "platform/Currency.h"
#include "support/CurrencyText.h"

#include <cmath>
#include <functional>
#include <random>
#include <vector>
#include <gtest/gtest.h>

using zv::Currency;
using zv::RoundMode;
using zv::C;

namespace {
}  // namespace

TEST(Currency, ParseAndPrint) {
    // Places beyond the fourth are rounded half to even: "-7.12345" is 71234.5 ten-thousandths,
    // which goes to the even 71234, while "0.00015" is 1.5 and goes to 2.
    const struct { const char *in; const char *out; } cases[] = {
        {"0", "0"}, {"12", "12"}, {"-0.25", "-0.25"}, {"1234.5", "1234.5"},
        {"0.00005", "0"}, {"0.00015", "0.0002"}, {"-7.12345", "-7.1234"}, {"+3", "3"},
        {"922337203685477.5807", "922337203685477.5807"}, {"-0.0001", "-0.0001"}, {"10.01", "10.01"},
        {"100", "100"},
    };
    for (const auto &c : cases) EXPECT_EQ(C(c.in).toString(), QString::fromLatin1(c.out)) << c.in;
    // The lowest value has no positive counterpart in 64 bits, so printing must not depend on
    // negating it.
    EXPECT_EQ(Currency::fromRaw(INT64_MIN).toString(), QStringLiteral("-922337203685477.5808"));
    Currency out;
    for (const char *bad : {"", "-", ".", "1.2.3", "12a", "1,000"})
        EXPECT_FALSE(Currency::parse(QString::fromLatin1(bad), &out)) << bad;
}

TEST(Currency, ArithmeticIsExact) {
    EXPECT_EQ(C("0.1") + C("0.2"), C("0.3"));
    EXPECT_EQ(C("19.99") * Currency(3), C("59.97"));
    EXPECT_EQ(C("100") / Currency(3), C("33.3333"));
    EXPECT_EQ(C("1.00005") * Currency(1), C("1.0000"));  // parsed half to even already
    EXPECT_EQ(C("0.0001") * C("0.5"), C("0"));    // 0.00005 -> even 0
    EXPECT_EQ(C("0.0003") * C("0.5"), C("0.0002")); // 0.00015 -> even 0.0002
    EXPECT_THROW(C("1") / Currency(0), std::domain_error);
}

TEST(Currency, RoundingModesOnBothSigns) {
    // A negative number of places rounds left of the decimal point: -1251 at -2 goes Up to -1300.
    // Up means away from zero and Down towards it, on both signs, and a value already whole stays
    // as it is.
    const struct { const char *v; int dec; RoundMode m; const char *want; } cases[] = {
        {"2.5", 0, RoundMode::HalfEven, "2"},     {"3.5", 0, RoundMode::HalfEven, "4"},
        {"-2.5", 0, RoundMode::HalfEven, "-2"},   {"2.5", 0, RoundMode::HalfAwayZero, "3"},
        {"-2.5", 0, RoundMode::HalfAwayZero, "-3"}, {"2.4", 0, RoundMode::HalfAwayZero, "2"},
        {"2.1", 0, RoundMode::Up, "3"},           {"-2.1", 0, RoundMode::Up, "-3"},
        {"2.9", 0, RoundMode::Down, "2"},         {"-2.9", 0, RoundMode::Down, "-2"},
        {"1234", -1, RoundMode::Down, "1230"},    {"1235", -1, RoundMode::HalfAwayZero, "1240"},
        {"-1251", -2, RoundMode::Up, "-1300"},    {"1.005", 2, RoundMode::HalfAwayZero, "1.01"},
        {"7", 0, RoundMode::Up, "7"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(C(c.v).rounded(c.dec, c.m), C(c.want)) << c.v << " dec " << c.dec;
}

// A double becomes the money its decimal text of six places says,
// however near the value lies to a whole number of ten-thousandths.
TEST(Currency, FromDoubleIsItsDecimalTextOfSixPlaces) {
    std::vector<double> values{0.0,     -0.0,       0.1,          1200.5,        -3,         12.3456,
                               12.34565, 12.34575,  0.00005,      0.00015,       -7.12345,   99999999.9999,
                               1e8,      1.1e8,     109951162.7776, 1e12 + 0.5,  -1e11,      1.0 / 3,
                               2.675,    1.005,     0.1 + 0.2,    123456.78905, 4.35 * 100, -1e-9};
    // The fixed seed gives the same values on every run. Magnitudes run from 1e-4 to 1e14, and
    // 1e14 is 1e18 ten-thousandths, still inside the 64-bit range of about 9.2e18.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const double magnitude = std::pow(10.0, double(random() % 19) - 4);
        const double v = (double(random() % 2000001) - 1000000) / 1000000 * magnitude;
        values.push_back(v);
        values.push_back(std::round(v * 10000) / 10000);  // whole ten-thousandths as stored prices are
    }
    for (double v : values) {
        Currency byText;
        // Rounding happens twice, to six places in the text and then half to even to four:
        // 12.34565 gives 12.3456 and 12.34575 gives 12.3458. fromDouble() must agree with both
        // steps.
        ASSERT_TRUE(Currency::parse(QString::number(v, 'f', 6), &byText));
        EXPECT_EQ(Currency::fromDouble(v), byText) << QString::number(v, 'g', 17).toStdString();
    }
    EXPECT_EQ(Currency::fromDouble(1200.5).toString(), QStringLiteral("1200.5"));
    EXPECT_EQ(Currency::fromDouble(std::nan("")), Currency(0));
}

TEST(Currency, FromVariantAndToVariant) {
    EXPECT_EQ(Currency::fromVariant(QVariant()), Currency(0));
    EXPECT_EQ(Currency::fromVariant(QVariant(0.1)), C("0.1"));
    EXPECT_EQ(Currency::fromVariant(QVariant(qlonglong(42))), Currency(42));
    EXPECT_EQ(Currency::fromVariant(QVariant(QStringLiteral("12.5"))), C("12.5"));
    EXPECT_EQ(Currency(5).toVariant().typeId(), QMetaType::LongLong);
    EXPECT_EQ(C("5.5").toVariant().typeId(), QMetaType::Double);
    // A tie going to the even whole number, not a cut: the largest value, which ends in 477.5807,
    // gives 478 in the range test below.
    EXPECT_EQ(C("2.5").toLong(), 2);
}

// Results beyond the range are an error, never a wrapped value; results
// at the edge of the range are still exact.
TEST(Currency, ArithmeticLeavingTheRangeThrows) {
    const Currency max = Currency::fromRaw(INT64_MAX);
    const Currency min = Currency::fromRaw(INT64_MIN);
    // Each calculation sits in a function so that its exception is thrown inside EXPECT_THROW and
    // not while the table is being built.
    const struct {
        const char *what;
        std::function<Currency()> run;
    } overflowing[] = {
        {"999,999 x 99,999,999,999", [] { return Currency(999999) * Currency(99999999999LL); }},
        {"max + 0.0001", [&] { return max + Currency::fromRaw(1); }},
        {"min - 0.0001", [&] { return min - Currency::fromRaw(1); }},
        {"-min", [&] { return -min; }},
        {"abs(min)", [&] { return min.abs(); }},
        {"max / 0.5", [&] { return max / C("0.5"); }},
        {"max rounded up", [&] { return max.rounded(0, RoundMode::Up); }},
        {"whole number beyond the range", [] { return Currency(1000000000000000LL); }},
        {"sum of two halves of the range", [] {
             Currency total = C("500000000000000");
             total += C("500000000000000");
             return total;
         }},
    };
    for (const auto &c : overflowing) EXPECT_THROW(c.run(), zv::CurrencyOverflow) << c.what;

    // The raw factors multiply to about 9.2e22, far beyond 64 bits, before the scale of 10,000 is
    // divided out again. The check for overflow must therefore look at the final result, which
    // fits, and not at the product on the way.
    EXPECT_EQ(Currency(999999) * Currency(922337203LL), C("922336280662797"));  // just inside
    EXPECT_EQ(max - Currency::fromRaw(1) + Currency::fromRaw(1), max);
    EXPECT_EQ(-max, Currency::fromRaw(-INT64_MAX));
    // Down moves towards zero, so even the lowest value can be rounded this way without leaving
    // the range.
    EXPECT_EQ(min.rounded(0, RoundMode::Down), C("-922337203685477"));
    EXPECT_EQ(max.toLong(), 922337203685478);  // a whole number holds any value
}
