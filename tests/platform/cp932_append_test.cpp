// Text appended as CP932 bytes piece by piece gives the bytes the
// converter makes of the whole text.

#include "platform/Cp932.h"

#include <QString>
#include <QStringList>
#include <utility>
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

// append() says whether every character reads back as itself, and
// changes() names each one that does not with what the file gives back:
// the converter's own reading of the bytes written.
TEST(Cp932Append, CharactersThatReadBackAsOthersAreNamedWithWhatComesBack) {
    const struct {
        const char *text;
        QList<std::pair<const char *, const char *>> changed;
    } cases[] = {
        {"鉛筆ｴﾝﾋﾟﾂ～－∥￠￡￢\\~㎏①髙﨑", {}},
        {"山田¥商店", {{"¥", "\\"}}},
        {"〜−‖¢£¬", {{"〜", "～"}, {"−", "－"}, {"‖", "∥"}, {"¢", "￠"}, {"£", "￡"}, {"¬", "￢"}}},
        {"𠮷野家𠮷", {{"𠮷", "?"}}},
        {"x😀¥y¥", {{"😀", "?"}, {"¥", "\\"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        QByteArray bytes;
        EXPECT_EQ(append(bytes, text), c.changed.isEmpty());
        QList<Change> expected;
        for (const auto &[written, back] : c.changed) expected.push_back({QString::fromUtf8(written), QString::fromUtf8(back)});
        const QList<Change> found = changes(text);
        ASSERT_EQ(found.size(), expected.size());
        for (qsizetype i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].written, expected[i].written);
            EXPECT_EQ(found[i].readBack, expected[i].readBack);
        }
        // What comes back is what the file's bytes read as.
        QString back = text;
        for (const Change &k : found) back.replace(k.written, k.readBack);
        EXPECT_EQ(decode(bytes), back);
    }
}

}  // namespace
}  // namespace zv::cp932
