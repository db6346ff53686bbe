// Fonts and the recording surface.

#include "platform/print/PrintFont.h"
#include "platform/print/RecordingSurface.h"
#include "foundation/Values.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace zv::print {
namespace {

TEST(PrintFonts, LayoutFontsPrintInTheFixedPitchIpaFonts) {
    const struct {
        const char *layoutName;
        const char *family;
    } cases[] = {
        {"ＭＳ 明朝", "IPAMincho"},
        {"ＭＳ Ｐ明朝", "IPAMincho"},
        {"ＭＳ ゴシック", "IPAGothic"},
        {"ＭＳ Ｐゴシック", "IPAGothic"},  // never the proportional IPAPGothic
        {"HG丸ｺﾞｼｯｸM-PRO", "IPAGothic"},
    };
    for (const auto &c : cases) {
        const PrintFont f(QString::fromUtf8(c.layoutName), 10);
        EXPECT_EQ(QFontInfo(f.font()).family(), QString::fromLatin1(c.family)) << c.layoutName;
        // Every character a number column prints is half an em wide.
        for (const QString ch : {" ", "0", "1", "7", ",", ".", "-"})
            EXPECT_DOUBLE_EQ(f.width(ch), 100) << c.layoutName << " '" << ch.toStdString() << "'";
        EXPECT_DOUBLE_EQ(f.width("金額"), 400) << c.layoutName;
    }
}

// The characters of Japanese names that fonts differ in: 𠮷 (in no IPA
// font), 髙 and 﨑 (IBM extensions), ①, half-width kana. Each has a glyph
// of its own in every print font, none the empty box of a missing one.
TEST(PrintFonts, EveryCharacterOfANameHasAGlyph) {
    const QString names = QStringLiteral("𠮷野家髙橋﨑山①番ｶﾀｶﾅｼｮｳﾃﾝ");
    for (const char *layoutName : {"ＭＳ 明朝", "ＭＳ ゴシック"}) {
        QTextLayout layout(names, PrintFont(QString::fromUtf8(layoutName), 10).font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QString missing;
        qsizetype glyphs = 0;
        for (const QGlyphRun &run : layout.glyphRuns()) {
            const QList<quint32> indexes = run.glyphIndexes();
            glyphs += indexes.size();
            for (qsizetype i = 0; i < indexes.size(); ++i)
                if (indexes[i] == 0) missing += QStringLiteral("(%1 in %2)").arg(i).arg(run.rawFont().familyName());
        }
        EXPECT_EQ(glyphs, names.toUcs4().size()) << layoutName;
        EXPECT_EQ(missing, QString()) << layoutName;
    }
}

TEST(PrintFonts, RightFormattedFiguresEndUnderEachOther) {
    const PrintFont f("ＭＳ 明朝", 11);
    const QString mask = "###,###,##0";
    for (int v : {0, 7, 1234, 987654321})
        EXPECT_DOUBLE_EQ(f.width(Utility::RightFormat(Currency(v), mask)), f.width(mask)) << v;
}

TEST(RecordingSurface, KeepsWhatWasDrawnPageByPageAndReplaysIt) {
    RecordingSurface rec;
    PageGeometry g;
    g.pageTwips = QSizeF(11906, 16838);
    g.printableTwips = QRectF(240, 240, 11426, 16358);
    rec.beginPage(g);
    rec.setFont("ＭＳ 明朝", 12);
    rec.drawText(100, 200, "一頁");
    rec.setDrawWidth(3);
    rec.Line(0, 500, 9000, 500);
    rec.endPage();
    rec.beginPage(g);
    rec.setFont("ＭＳ ゴシック", 9);
    rec.drawText(300, 400, "二頁");
    rec.endPage();

    const RecordedDocument &doc = rec.document();
    ASSERT_EQ(doc.pageCount(), 2);
    const auto first = doc.find(0, "一頁");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->fontName, "ＭＳ 明朝");
    EXPECT_EQ(first->fontSize, 12);
    EXPECT_EQ(doc.lines(0).at(0).width, 3);
    EXPECT_FALSE(doc.find(1, "一頁"));

    RecordingSurface copy;
    doc.replay(copy);
    ASSERT_EQ(copy.document().pageCount(), 2);
    const auto again = copy.document().find(1, "二頁");
    ASSERT_TRUE(again);
    EXPECT_EQ(QPointF(again->x, again->y), QPointF(300, 400));
    EXPECT_EQ(again->fontSize, 9);
    EXPECT_EQ(copy.document().lines(0).at(0).width, 3);
}

}  // namespace
}  // namespace zv::print
