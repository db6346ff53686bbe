#include "foundation/Fonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace zv;

// The screens' texts are Japanese: the installed Gothic fonts must carry
// their characters, half-width katakana included.
TEST(Fonts, TheScreenFontsHaveJapaneseCharacters) {
    for (const QFont &font : {Fonts::Gothic(9), Fonts::PGothic(12)}) {
        const QFontMetrics metrics(font);
        for (const QChar c : QStringLiteral("業務メニュー対象年度ｺｰﾄﾞ￥"))
            EXPECT_TRUE(metrics.inFont(c)) << QFontInfo(font).family().toStdString() << " lacks U+"
                                           << std::hex << int(c.unicode());
    }
}
