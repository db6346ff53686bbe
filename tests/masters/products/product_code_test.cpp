/*
 * Checks how a product code moves between what is typed, stored and shown, and what is read from a
 * bar code. storedCode pads a number with zeros to thirteen digits and shownCode takes them off
 * again, while the codes with letters or signs pass unchanged. Further tests cover width, check
 * digits and the next size code.
 */
#include "masters/products/ProductCode.h"

#include "support/QtPrint.h"

#include <gtest/gtest.h>

using namespace zv::products;

TEST(ProductCode, StoredAndShownForms) {
    const struct { const char *typed, *stored, *shown; } cases[] = {
        {"123", "0000000000123", "123"},
        {"12 34", "0000000001234", "1234"},
        {"", "0000000000000", "0"},
        {" 0 ", "0000000000000", "0"},
        {"A-1", "A-1", "A-1"},
        {"12345*", "12345*", "12345*"},
        {"4901234567894", "4901234567894", "4901234567894"},
        {"0000000000123", "0000000000123", "123"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(storedCode(QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(shownCode(storedCode(QString::fromUtf8(c.typed))), QString::fromUtf8(c.shown)) << c.typed;
    }
}

TEST(ProductCode, CodesWiderThanThirteenAreRefusedNotCut) {
    EXPECT_TRUE(codeProblem(QStringLiteral("4901234567894")).isEmpty());
    EXPECT_TRUE(codeProblem(QStringLiteral(" ABC-123 ")).isEmpty());
    EXPECT_FALSE(codeProblem(QStringLiteral("49012345678941")).isEmpty());
    // Seven full-width characters take fourteen bytes.
    EXPECT_FALSE(codeProblem(QStringLiteral("ＡＢＣＤＥＦＧ")).isEmpty());
    // Only all-digit text counts as a number: the A in front keeps the last one out, though it has
    // fourteen characters too.
    EXPECT_TRUE(isOverlongNumber(QStringLiteral("12345678901234")));
    EXPECT_FALSE(isOverlongNumber(QStringLiteral("0001234567890123")));  // 13 digits after the zeros
    EXPECT_FALSE(isOverlongNumber(QStringLiteral("A2345678901234")));
}

TEST(ProductCode, CheckDigitCompletionAndMakerOfJan) {
    EXPECT_EQ(completeCheckDigit(QStringLiteral("490123456789*")), QStringLiteral("4901234567894"));
    EXPECT_EQ(completeCheckDigit(QStringLiteral(" 12345* ")), QStringLiteral("12345*"));  // not 13 long
    // Digits three to seven hold the maker: 01234 in 4901234567894 gives 1234. A letter among them
    // or a shorter code gives no maker.
    EXPECT_EQ(makerCodeOfJan(QStringLiteral("4901234567894")), 1234L);
    EXPECT_EQ(makerCodeOfJan(QStringLiteral("49A1234567894")), std::nullopt);
    EXPECT_EQ(makerCodeOfJan(QStringLiteral("12345")), std::nullopt);
}

// A bar code steps its first twelve digits and gets a new check digit: 490123456789 becomes
// 490123456790, whose check digit is 0. Twelve nines leave no next code.
TEST(ProductCode, NextSizeCodeProposal) {
    const struct { const char *saved, *next; } cases[] = {
        {"4901234567894", "4901234567900"},
        {"12", "13"},
        {"AB", "1"},
        {"", "1"},
        // A bar code with leading zeros stays a bar code of 13 characters.
        {"0012345678905", "0012345678912"},
        {"ABCDEFGHIJKL7", "8"},
        {"9999999999994", ""},
    };
    for (const auto &c : cases) EXPECT_EQ(nextSizeCode(QString::fromUtf8(c.saved)), QString::fromUtf8(c.next)) << c.saved;
}
