/*
 * Checks the consumption tax arithmetic: the tax on an amount, the net within a tax-included
 * amount, and the rounding of prices. IsAfterRateChange turns a date into a flag, and the flag
 * picks one of the two rates in Session for the calculation that follows. The fixture fills a new
 * Session before each test, so a test may change a rate or setting without touching the others.
 * Amounts are compared as exact decimals, with no tolerance.
 */
#include "foundation/Tax.h"

#include "foundation/Session.h"
#include "support/CurrencyText.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

// 8% up to 2019-09-30, 10% after.
class TaxTest : public ::testing::Test {
protected:
    Session s;
    void SetUp() override {
        s.gTaxRateBefore = Currency(8);
        s.gTaxRateAfter = Currency(10);
        // The last day of the old rate, not the first of the new one.
        s.gTaxChangeDate = QDate(2019, 9, 30);
        s.gTwoDecimalAmounts = 0;
    }
};

}  // namespace

TEST_F(TaxTest, RateChangesTheDayAfterTheChangeDate) {
    EXPECT_FALSE(tax::IsAfterRateChange(s, QDate(2019, 9, 30)));
    EXPECT_TRUE(tax::IsAfterRateChange(s, QDate(2019, 10, 1)));
    EXPECT_FALSE(tax::IsAfterRateChange(s, QDate(2019, 1, 1)));
    // The flag carries the date into the calculation: 1000 gives 80 at 8% on the change date and
    // 100 at 10% a day later.
    EXPECT_EQ(tax::ZeiGaku(s, tax::IsAfterRateChange(s, QDate(2019, 9, 30)), Currency(1000), 1, 1), Currency(80));
    EXPECT_EQ(tax::ZeiGaku(s, tax::IsAfterRateChange(s, QDate(2019, 10, 1)), Currency(1000), 1, 1), Currency(100));
}

TEST_F(TaxTest, ZeiGakuByUnitAndMode) {
    // Units 1 to 4 round to 1, 10, 100 and 1000 yen. Mode 1 cuts towards zero, 2 rounds to the
    // nearest with halves away from zero, 3 rounds away from zero, and 0 leaves the tax unrounded.
    // For 1234 in unit 4 the quotient is 98.72 / 1000 = 0.0987, so modes 1 and 2 give 0 and mode 3
    // gives 1000.
    struct Case {
        const char *amount;
        int unit, mode;
        const char *want;
    } const cases[] = {
        // 1234 at 8% is 98.72
        {"1234", 1, 1, "98"},    {"1234", 1, 2, "99"},    {"1234", 1, 3, "99"},   {"1234", 1, 0, "98.72"},
        {"1234", 2, 1, "90"},    {"1234", 2, 2, "100"},   {"1234", 2, 3, "100"},
        {"1234", 3, 1, "0"},     {"1234", 3, 2, "100"},   {"1234", 3, 3, "100"},
        {"1234", 4, 1, "0"},     {"1234", 4, 2, "0"},     {"1234", 4, 3, "1000"},
        {"1234", 9, 1, "98"},  // an unknown unit is one yen
        // negative amounts round symmetrically
        {"-1234", 1, 1, "-98"},  {"-1234", 1, 2, "-99"},  {"-1234", 1, 3, "-99"}, {"-1234", 1, 0, "-98.72"},
        {"-1234", 2, 1, "-90"},  {"-1234", 2, 2, "-100"}, {"-1234", 2, 3, "-100"},
        {"-1234", 3, 1, "0"},    {"-1234", 3, 2, "-100"}, {"-1234", 3, 3, "-100"},
        {"-1234", 4, 1, "0"},    {"-1234", 4, 2, "0"},    {"-1234", 4, 3, "-1000"},
        // exact tax stays in every mode
        {"1250", 1, 1, "100"},   {"1250", 1, 2, "100"},   {"1250", 1, 3, "100"},  {"1250", 4, 3, "1000"},
        {"0", 1, 1, "0"},        {"0", 1, 2, "0"},        {"0", 1, 3, "0"},       {"0", 4, 3, "0"},
        // halves: 1231.25 x 8% = 98.5
        {"1231.25", 1, 1, "98"}, {"1231.25", 1, 2, "99"}, {"-1231.25", 1, 2, "-99"}, {"-1231.25", 1, 1, "-98"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tax::ZeiGaku(s, false, C(c.amount), c.unit, c.mode), C(c.want))
            << c.amount << " unit " << c.unit << " mode " << c.mode;
}

// Mode 1 cuts 2.0000 to 2 and gives 2000. Cutting the unheld 1.99995 would give 1, and so 1000:
// the quotient has to be brought to four decimals before it is cut.
TEST_F(TaxTest, ZeiGakuHoldsTheUnitQuotientToFourDecimals) {
    s.gTaxRateBefore = Currency(5);
    // 39999 x 5% = 1999.95; / 1000 = 1.99995, held as 2.0000
    EXPECT_EQ(tax::ZeiGaku(s, false, Currency(39999), 4, 1), Currency(2000));
    EXPECT_EQ(tax::ZeiGaku(s, false, Currency(-39999), 4, 1), Currency(-2000));
}

TEST_F(TaxTest, NetOfTaxIsWholeYenWhateverTheUnit) {
    // Here mode 1 rounds down and mode 3 up on the number line, unlike ZeiGaku, which treats both
    // signs alike: -1142.5926 becomes -1143 in mode 1 and -1142 in mode 3.
    struct Case {
        const char *amount;
        int mode;
        const char *want;
    } const cases[] = {
        // 1234 / 1.08 = 1142.5926
        {"1234", 1, "1142"},   {"1234", 2, "1143"},   {"1234", 3, "1143"},   {"1234", 0, "1142"},
        {"-1234", 1, "-1143"}, {"-1234", 2, "-1143"}, {"-1234", 3, "-1142"},
        {"1107", 1, "1025"},   {"1107", 2, "1025"},   {"1107", 3, "1025"},   // exactly 1025
        {"1080", 2, "1000"},   {"0", 3, "0"},
    };
    for (const Case &c : cases)
        for (int unit = 1; unit <= 4; ++unit)
            EXPECT_EQ(tax::NetOfTax(s, false, C(c.amount), unit, c.mode), C(c.want))
                << c.amount << " unit " << unit << " mode " << c.mode;
}

TEST_F(TaxTest, TwoDecimalAmountsKeepTheNetUnrounded) {
    // A value other than the 0 of SetUp switches the rounding to whole yen off. The net then keeps
    // four decimals in each of the modes 0 to 3.
    s.gTwoDecimalAmounts = -1;
    for (int mode = 0; mode <= 3; ++mode) EXPECT_EQ(tax::NetOfTax(s, false, Currency(1234), 1, mode), C("1142.5926"));
    EXPECT_EQ(tax::NetOfTax2(s, false, Currency(1234), 1, 1), C("1142.5926"));
    // The flag selects 10% here: 1234 / 1.10 = 1121.8182.
    EXPECT_EQ(tax::NetOfTax2(s, true, Currency(1234), 1, 1), C("1121.8182"));
}

TEST_F(TaxTest, TaxAddedAndTaxIncludedLines) {
    // Each line as the slip screens compute it: kind 1 adds ZeiGaku, kind 2
    // splits the amount into NetOfTax and the rest.
    struct Case {
        QDate date;
        int taxKind;
        const char *amount;
        int unit, mode;
        const char *net, *tax;
    } const cases[] = {
        {QDate(2019, 9, 30), 1, "1234", 1, 1, "1234", "98"},
        {QDate(2019, 10, 1), 1, "1234", 1, 1, "1234", "123"},
        {QDate(2019, 10, 1), 1, "1234", 1, 2, "1234", "123"},
        {QDate(2019, 10, 1), 1, "1235", 1, 2, "1235", "124"},
        {QDate(2019, 10, 1), 1, "-1235", 1, 2, "-1235", "-124"},
        {QDate(2019, 9, 30), 2, "1234", 1, 1, "1142", "92"},
        {QDate(2019, 10, 1), 2, "1100", 1, 1, "1000", "100"},
        {QDate(2019, 10, 1), 2, "1234", 3, 3, "1122", "112"},
        {QDate(2019, 10, 1), 2, "-1234", 1, 1, "-1122", "-112"},
    };
    for (const Case &c : cases) {
        const bool after = tax::IsAfterRateChange(s, c.date);
        const Currency amount = C(c.amount);
        Currency net = amount;
        Currency t;
        if (c.taxKind == 1) {
            t = tax::ZeiGaku(s, after, amount, c.unit, c.mode);
        } else {
            net = tax::NetOfTax(s, after, amount, c.unit, c.mode);
            // Taking the tax as the rest keeps net plus tax equal to the amount. For 1234 at 8%
            // the net is 1142 and the tax 92; cutting the tax of 91.41 by itself would give 91 and
            // lose a yen.
            t = amount - net;
        }
        EXPECT_EQ(net, C(c.net)) << c.amount << " kind " << c.taxKind;
        EXPECT_EQ(t, C(c.tax)) << c.amount << " kind " << c.taxKind;
    }
}

TEST_F(TaxTest, RoundPriceEndsInZeroOrFive) {
    // Below 150 the cases go to the nearest whole number, not to a five: 149.4 gives 149. From 150
    // on the fraction is dropped first and the whole part then raised to the next multiple of
    // five, so 155.5 gives 155 but 156 gives 160.
    struct Case {
        const char *price, *want;
    } const cases[] = {
        {"149.4", "149"}, {"149.5", "150"}, {"150", "150"},   {"150.9", "150"}, {"151", "155"},
        {"154.99", "155"}, {"155.5", "155"}, {"156", "160"},  {"199", "200"},   {"1203", "1205"},
        {"1208", "1210"}, {"1200", "1200"}, {"-10.5", "-10"}, {"-10.6", "-11"}, {"0", "0"},
    };
    for (const Case &c : cases) EXPECT_EQ(Utility2::RoundPrice(C(c.price)), C(c.want)) << c.price;
}
