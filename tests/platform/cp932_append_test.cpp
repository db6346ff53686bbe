// Text appended as CP932 bytes piece by piece gives the bytes the
// converter makes of the whole text.

#include "platform/Cp932.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace zv::cp932 {
namespace {

QByteArray appended(const QStringList &pieces) {
    QByteArray bytes("head:");
    for (const QString &piece : pieces) append(bytes, piece);
    return bytes;
}

TEST(Cp932Append, EveryCharacterOfTheBasicPlaneAsTheConverterWritesIt) {
    QString all;
    for (char32_t u = 0; u <= 0xFFFF; ++u)
        if (!QChar::isSurrogate(u)) all.append(QChar(char16_t(u)));
    EXPECT_EQ(appended({all}), "head:" + encode(all));
}

TEST(Cp932Append, MixedTextsPiecesAndCharactersBeyondTheBasicPlane) {
    const QChar high(char16_t(0xD83D)), low(char16_t(0xDE00));
    const QStringList cases{
        QString(),
        QStringLiteral("ABC,123\r\n"),
        QStringLiteral("鉛筆ｴﾝﾋﾟﾂ～－¥\\~㎏①髙"),
        QStringLiteral("x😀y𠮟z"),                     // pairs: one "?" each
        QString(high) + QStringLiteral("a") + low,     // lone halves
        QString(low) + high + low,
        QStringLiteral("end") + high,
    };
    for (const QString &text : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(appended({text}), "head:" + encode(text));
    }
    EXPECT_EQ(appended(cases), "head:" + encode(cases.join(QString())));
    EXPECT_EQ(appended({QStringLiteral("x😀y")}), QByteArray("head:x?y"));
}

}  // namespace
}  // namespace zv::cp932
