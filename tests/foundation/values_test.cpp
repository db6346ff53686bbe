/*
 * Pins down how field values, typed text, numbers and item codes are turned into one another,
 * mostly at the edges: Null, empty text, stray signs, halves and values too wide for their place.
 * The tests share no state and need no database. Several functions change the variable they are
 * given as well as returning a result, and the code tests check both.
 */
#include "foundation/Values.h"

#include "support/QtPrint.h"
#include "support/CurrencyText.h"

#include <gtest/gtest.h>

using namespace zv;
using namespace zv::Utility;

namespace {
}  // namespace

TEST(NullSafe, FieldValues) {
    EXPECT_EQ(dbAccess::EmptyToSpace(QString("")).toString(), QStringLiteral(" "));
    EXPECT_EQ(dbAccess::EmptyToSpace(QStringLiteral(" ")).toString(), QStringLiteral(" "));
    // Only empty text becomes a space; Null stays Null.
    EXPECT_TRUE(dbAccess::EmptyToSpace(QVariant()).isNull());
    EXPECT_EQ(dbAccess::EmptyToSpace(QStringLiteral("A")).toString(), QStringLiteral("A"));
    EXPECT_EQ(dbAccess::NullToZero(QVariant()).toInt(), 0);
    EXPECT_EQ(dbAccess::NullToZero(12.5).toDouble(), 12.5);
    // A value that is not Null keeps its type and is not turned into text.
    EXPECT_EQ(dbAccess::NullToEmpty(QVariant(qlonglong(7))).typeId(), QMetaType::LongLong);
    EXPECT_EQ(dbAccess::NullToEmpty(QVariant()).toString(), QString(""));
}

TEST(NumberReading, NumValAndFilters) {
    // Reading drops the thousands commas and stops where the number can't go on: "12-3" gives 12
    // and "1.2.3" gives 1.2. Full-width digits don't count as digits.
    const struct { const char *in; double want; } cases[] = {
        {"1,234", 1234}, {"¥-12.5", -12.5}, {"12-3", 12}, {"1.2.3", 1.2}, {"abc", 0}, {"", 0},
        {"-", 0}, {".", 0}, {"１２", 0}, {" 7 ", 7},
    };
    for (const auto &c : cases) EXPECT_DOUBLE_EQ(NumVal(QString::fromUtf8(c.in)), c.want) << c.in;
    EXPECT_EQ(NumberChars(""), QStringLiteral("0"));
    EXPECT_EQ(NumberChars("abc"), QStringLiteral("0"));
    EXPECT_EQ(DigitChars("12-3.4"), QStringLiteral("1234"));
}

TEST(NumberReading, TextToTypes) {
    EXPECT_EQ(TextToCur("1,234.5"), C("1234.5"));
    EXPECT_EQ(TextToCur(""), Currency(0));
    EXPECT_EQ(TextToCur("-"), Currency(0));
    EXPECT_EQ(TextToInt("0"), 0);
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(TextToInt("2.5"), 2);
    EXPECT_EQ(TextToInt("3.5"), 4);
    EXPECT_EQ(TextToLng("1,234,567"), 1234567);
    bool ok = true;
    EXPECT_EQ(TextToInt("40000", &ok), 0);  // out of a 16-bit range: refused, not wrapped
    EXPECT_FALSE(ok);
    // Stricter than NumVal, which reads 12 from the same text: here the whole text is refused and
    // ok is cleared.
    EXPECT_EQ(TextToLng("12-3", &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(HasValue(QStringLiteral("   ")));
    EXPECT_TRUE(HasValue(QStringLiteral(" a ")));
    EXPECT_FALSE(HasValue(QVariant()));
}

TEST(NumberWriting, TrimStr) {
    EXPECT_EQ(TrimStr(C("0.5")), QStringLiteral(".5"));
    EXPECT_EQ(TrimStr(C("-0.25")), QStringLiteral("-.25"));
    EXPECT_EQ(TrimStr(Currency(-3)), QStringLiteral("-3"));
    EXPECT_EQ(TrimStr(Currency(100)), QStringLiteral("100"));
    EXPECT_EQ(TrimStr(C("1234.5")), QStringLiteral("1234.5"));
    EXPECT_EQ(TrimStr(QVariant(QStringLiteral("007"))), QStringLiteral("7"));
    EXPECT_EQ(TrimStr(QVariant(12)), QStringLiteral("12"));
}

TEST(NumberWriting, MasksKeepEveryDigit) {
    // The result is padded on the left to the mask's length. A # leaves a leading zero out, so 0
    // under "####" is all blanks, while a 0 in the mask always prints a digit. 12.345 becomes
    // 12.35, so this half isn't rounded to even as in TextToInt.
    const struct { const char *v; const char *mask; const char *want; } cases[] = {
        {"5", "##", " 5"},
        {"123", "##", "123"},  // wider than the mask: whole, never cut
        {"1234567", "###,###,##0", "  1,234,567"},
        {"0", "###,###,##0", "          0"},
        {"-1234.5", "##,###,##0.00", "    -1,234.50"},
        {"0", "####", "    "},
        {"12.345", "##0.00", " 12.35"},
        {"-0.5", "#0.0", "-0.5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RightFormat(C(c.v), QString::fromLatin1(c.mask)), QString::fromLatin1(c.want))
            << c.v << " " << c.mask;
    // RightFormat lets a wide number overrun its column, so FitsMask is how to learn beforehand
    // that 100 needs more than two places.
    EXPECT_TRUE(FitsMask(C("99"), "##"));
    EXPECT_FALSE(FitsMask(C("100"), "##"));
}

TEST(Codes, PadAndStrip) {
    // Blanks are taken out and plain digits filled up to 13 places; codes with other characters
    // stay as they are. Of 14 digits the last 13 are kept, so the leading 1 is lost.
    const struct { const char *in; const char *padded; } pads[] = {
        {"1234", "0000000001234"}, {"12 34", "0000000001234"}, {"0012", "0000000000012"},
        {"A-100", "A-100"}, {"１２", "１２"}, {"12345678901234", "2345678901234"},
    };
    for (const auto &c : pads) {
        QString code = QString::fromUtf8(c.in);
        EXPECT_EQ(PadCode13(code), QString::fromUtf8(c.padded)) << c.in;
    }
    QString empty;
    EXPECT_EQ(PadCode13(empty), QStringLiteral("0000000000000"));
    // The argument changes too, and not to the returned value: it becomes "0" while 13 zeros are
    // returned.
    EXPECT_EQ(empty, QStringLiteral("0"));

    QString stored = QStringLiteral("0000000001234");
    EXPECT_EQ(StripLeadingZeros(stored), QStringLiteral("1234"));
    EXPECT_EQ(stored, QStringLiteral("1234"));
    QString zeros = QStringLiteral("000");
    EXPECT_EQ(StripLeadingZeros(zeros), QStringLiteral("0"));
    // For nothing but zeros the two differ again: "0" is returned, but the variable is left empty.
    EXPECT_EQ(zeros, QString());
    QString blankFirst = QStringLiteral(" 0012");
    EXPECT_EQ(StripLeadingZeros(blankFirst), QStringLiteral(" 0012"));
    QString letters = QStringLiteral("A001");
    EXPECT_EQ(StripLeadingZeros(letters), QStringLiteral("A001"));
}

TEST(Codes, Ean13CheckDigit) {
    // Digits weigh 1 and 3 in turn from the left: the sum here is 126, and 4 brings it to 130. A
    // sum already at a multiple of ten, as with all zeros, gives 0 and not 10.
    EXPECT_EQ(Ean13CheckDigit("490123456789"), QStringLiteral("4"));  // 4901234567894
    EXPECT_EQ(Ean13CheckDigit("400638133393"), QStringLiteral("1"));  // 4006381333931
    EXPECT_EQ(Ean13CheckDigit("000000000000"), QStringLiteral("0"));
    // 1 + 2 x 3 = 7, and 3 more makes 10.
    EXPECT_EQ(Ean13CheckDigit("12"), QStringLiteral("3"));  // short codes count missing places as 0
}

TEST(Text, LeftBytes) {
    // Each kana counts two bytes. With 3 bytes the second would be cut in half, so it is left out
    // whole.
    EXPECT_EQ(LeftBytes(QStringLiteral("あいう"), 4), QStringLiteral("あい"));
    EXPECT_EQ(LeftBytes(QStringLiteral("あいう"), 3), QStringLiteral("あ"));
}
