/*
 * Checks how CP932 text is measured, cut and converted: ASCII and half-width katakana take one
 * byte, kanji take two, and a character outside the code page is written as "?".
 */
#include "platform/Cp932.h"

#include <gtest/gtest.h>

using namespace zv;

TEST(Cp932, ByteWidths) {
    EXPECT_EQ(cp932::byteLength(QStringLiteral("ABC")), 3);
    EXPECT_EQ(cp932::byteLength(QStringLiteral("ｶﾅ")), 2);   // half-width katakana
    EXPECT_EQ(cp932::byteLength(QStringLiteral("漢字")), 4);
    EXPECT_EQ(cp932::encode(QStringLiteral("A漢ｶ")).size(), 4);
}

TEST(Cp932, LeftBytesNeverSplitsACharacter) {
    EXPECT_EQ(cp932::leftBytes(QStringLiteral("漢字漢"), 4), QStringLiteral("漢字"));
    // The fifth byte would be the first half of the third kanji, so the cut falls back to four
    // bytes.
    EXPECT_EQ(cp932::leftBytes(QStringLiteral("漢字漢"), 5), QStringLiteral("漢字"));
    EXPECT_EQ(cp932::leftBytes(QStringLiteral("A漢"), 2), QStringLiteral("A"));
    EXPECT_EQ(cp932::leftBytes(QStringLiteral("AB"), 10), QStringLiteral("AB"));
    EXPECT_EQ(cp932::leftBytes(QStringLiteral("AB"), 0), QString());
}

TEST(Cp932, RoundTripAndUnmappable) {
    const QString text = QStringLiteral("株式会社ｿﾞﾙﾍﾞｸ ①");
    EXPECT_EQ(cp932::decode(cp932::encode(text)), text);
    EXPECT_EQ(cp932::encode(QStringLiteral("a😀b")), QByteArray("a?b"));
}
