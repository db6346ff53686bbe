/*
 * Checks how figures are written through number masks and how numbers are read back out of free
 * text. A table of value, mask and expected text covers FormatMask; further tests write one value
 * through changing masks, align results in the mask's width with RightFormat, and read typed text
 * with NumCur. Across them one rule holds: a figure too large for its mask or type is never
 * shortened to a smaller one.
 */
#include "foundation/Values.h"

#include <gtest/gtest.h>
#include <iterator>

using zv::Currency;
using namespace zv::Utility;

namespace {

// A text that does not parse is reported by EXPECT_TRUE and the test goes on, since GoogleTest's
// ASSERT macros cannot be used in a function that returns a value.
Currency cur(const char *text) {
    Currency c;
    EXPECT_TRUE(Currency::parse(QString::fromLatin1(text), &c)) << text;
    return c;
}

struct MaskCase {
    const char *value;
    const char *mask;
    const char *expected;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of MaskCase.
// Without it a case would be printed as the raw bytes of its pointers.
void PrintTo(const MaskCase &c, std::ostream *os) { *os << c.value << " with " << c.mask; }

class FormatMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(FormatMaskTest, WritesTheValueThroughTheMask) {
    const MaskCase &c = GetParam();
    EXPECT_EQ(FormatMask(cur(c.value), QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
        << c.value << " with " << c.mask;
}

// A "0" asks for a digit from its place on, a "#" only takes one that is there. In "(0#####)" the
// 0 opens six places, so 5 becomes 000005, while the seven digits of 1234567 are all kept. A point
// in the mask is written even with no decimals after it: 1234 in "###,###.##" is "1,234.". A
// backslash makes the next character plain text, hence the leading "#" in "#1,234,567", and so do
// quotes around "No.".
INSTANTIATE_TEST_SUITE_P(
    Masks, FormatMaskTest,
    ::testing::Values(
        MaskCase{"1234567", "###,###,##0", "1,234,567"},
        MaskCase{"0", "###,###,##0", "0"},
        MaskCase{"0", "###,###,###", ""},           // all "#": zero prints nothing
        MaskCase{"999", "###,###", "999"},
        MaskCase{"1000", "###,###", "1,000"},
        MaskCase{"-1234", "#,###,##0", "-1,234"},
        MaskCase{"1234.5", "#,###,##0.00", "1,234.50"},
        MaskCase{"0.125", "##0.00", "0.13"},        // half away from zero
        MaskCase{"-0.125", "##0.00", "-0.13"},
        MaskCase{"2.5", "0", "3"},
        MaskCase{"-0.004", "0.00", "0.00"},         // no sign on a value that rounds to zero
        MaskCase{"5", "(0#####)", "(000005)"},
        MaskCase{"1234567", "(0#####)", "(1234567)"},
        MaskCase{"7", "00", "07"},
        MaskCase{"1234.5", "###,###.##", "1,234.5"},
        MaskCase{"1234", "###,###.##", "1,234."},
        MaskCase{"0", "###,###.##", ""},            // no digit asked before the point: zero prints nothing
        MaskCase{"0", "###,###,###.00", ""},
        MaskCase{"0.5", "###,###,###.00", ".50"},
        MaskCase{"12.3456", "###0.0", "12.3"},
        MaskCase{"1234567", "\\###,###,##0", "#1,234,567"},
        MaskCase{"42", "\"No.\"##0", "No.42"},
        MaskCase{"123456789012", "###,###,##0", "123,456,789,012"}));

// A figure written through one mask after another, back and forth, is
// written by each as that mask alone writes it.
TEST(FormatMask, EachMaskWritesAsItselfWhicheverMaskCameBefore) {
    struct Written {
        const char *mask;
        const char *text;
        int decimals;
    };
    // 1234.567 rounds to 1,234.57, 1234.6 or 1235 by the decimals of the mask, and "(0#####)"
    // fills 1235 up to 001235.
    const Written masks[] = {{"#,###,##0.00", "1,234.57", 2}, {"(0#####)", "(001235)", 0}, {"###,###", "1,235", 0},
                             {"##0.0", "1234.6", 1}, {"0", "1235", 0}};
    const Currency value = cur("1234.567");
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < int(std::size(masks)); ++i) {
            // The second round runs from the last mask to the first, so "##0.0" follows "###,###"
            // once and "0" once. Anything kept from the mask before would show in one of them.
            const Written &w = masks[round == 0 ? i : int(std::size(masks)) - 1 - i];
            EXPECT_EQ(FormatMask(value, w.mask), QString::fromLatin1(w.text)) << w.mask;
            EXPECT_EQ(MaskDecimals(w.mask), w.decimals) << w.mask;
        }
}

// The width is the number of characters in the mask. "###,###,##0" has 11 and "1,234" has 5, so
// six blanks go in front; a zero that prints nothing still fills its seven places with blanks.
TEST(RightFormat, AlignsInTheMasksWidth) {
    EXPECT_EQ(RightFormat(Currency(5), "##"), " 5");
    EXPECT_EQ(RightFormat(Currency(1234), "###,###,##0"), "      1,234");
    EXPECT_EQ(RightFormat(Currency(0), "###,###"), "       ");
    EXPECT_EQ(RightFormat(cur("3.1"), "#0.00"), " 3.10");
}

TEST(RightFormat, AValueWiderThanTheMaskKeepsEveryDigit) {
    // Never cut to the rightmost characters: 123 in "##" is 123, not 23.
    EXPECT_EQ(RightFormat(Currency(123), "##"), "123");
    EXPECT_EQ(RightFormat(Currency(1234567890), "###,###,##0"), "1,234,567,890");
}

// Characters before the number and commas within it are skipped. Once digits have begun, a minus
// or a second point ends the number, so "12-3" is 12 and "1.2.3" is 1.2; text without digits is 0.
TEST(NumberInText, ReadsOnlyDigitsPointsAndMinus) {
    const struct {
        const char *text;
        const char *expected;
    } cases[] = {
        {"1,234円", "1234"}, {"  -56.5 ", "-56.5"}, {"12-3", "12"}, {"", "0"},
        {"abc", "0"},        {"A-12", "-12"},       {"1.2.3", "1.2"}, {"(000123)", "123"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumCur(QString::fromUtf8(c.text)), cur(c.expected)) << c.text;
}

// Only the sign and a size beyond a thousand million are fixed here, not the exact figure
// returned.
TEST(NumberInText, ANumberTooLargeIsNotReadAsZero) {
    EXPECT_GT(NumCur("99999999999999999999999"), Currency(1000000000));
    EXPECT_LT(NumCur("-99999999999999999999999"), Currency(-1000000000));
}

}  // namespace
