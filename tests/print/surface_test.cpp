// Fonts, the recording surface and the PDF surface.

#include "PdfCharacters.h"

#include "platform/print/PainterSurface.h"
#include "platform/print/PdfTextMaps.h"
#include "platform/print/PrintFont.h"
#include "platform/print/RecordingSurface.h"
#include "foundation/Values.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFontInfo>
#include <QGlyphRun>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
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

PageGeometry a4() {
    PageGeometry g;
    g.pageTwips = QSizeF(11906, 16838);
    g.printableTwips = QRectF(240, 240, 11426, 16358);
    return g;
}

// A PDF's text is what was drawn, character for character, whichever face
// draws a character and wherever in Unicode it lies: characters beyond
// U+FFFF that the IPA fonts hold themselves (𩸽, 𠀋) and that only the
// fallback holds (𠮷, 𫠚), among characters below U+FFFF that only the
// fallback holds (㐅, 䶵), numbered with them in its embedded glyphs;
// again at other sizes and on a later page.
TEST(PdfSurface, ThePdfsTextIsWhatWasDrawnEveryCharacterIncluded) {
    const struct {
        int page;
        const char *font;
        double points;
        const char *text;
    } drawn[] = {
        {0, "ＭＳ 明朝", 12, "𠮷野家"},
        {0, "ＭＳ ゴシック", 10, "𩸽の𠀋焼き"},
        {0, "ＭＳ 明朝", 9, "㐅𠮷䶵𫠚㐅"},
        {1, "ＭＳ 明朝", 20, "𫠚𠮷𩸽"},
        {1, "ＭＳ ゴシック", 10, "髙橋ｶﾀｶﾅ123"},
    };
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("drawn.pdf"));
    QString expected;
    {
        const std::unique_ptr<PrintSurface> surface = makePdfSurface(pdf);
        int page = -1;
        double y = 0;
        for (const auto &d : drawn) {
            if (d.page != page) {
                if (page >= 0) surface->endPage();
                surface->beginPage(a4());
                page = d.page;
                y = 1440;
            }
            surface->setFont(QString::fromUtf8(d.font), d.points);
            surface->drawText(1440, y, QString::fromUtf8(d.text));
            expected += QString::fromUtf8(d.text);
            y += 720;
        }
        surface->endPage();
        surface->finish();
    }
    EXPECT_EQ(test::pdfWords(pdf), expected);
    EXPECT_EQ(test::pdfCharactersWithoutInk(pdf), QString());
}

// The maps are completed only where the writer numbered the glyphs as the
// texts noted say: noted in another order than drawn, the numbers differ,
// and the file is refused as it is rather than given wrong text.
TEST(PdfSurface, AFileNumberedOtherwiseThanTheNotesSayIsRefusedUnchanged) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("drawn.pdf"));
    const QFont font = PrintFont(QStringLiteral("ＭＳ 明朝"), 12).font();
    const QString first = QStringLiteral("㐅"), second = QStringLiteral("𠮷");
    {
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        painter.setFont(font);
        painter.drawText(QPointF(100, 100), first);
        painter.drawText(QPointF(100, 400), second);
    }
    const auto digest = [&] {
        QFile file(pdf);
        return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                              : QByteArray();
    };
    const QByteArray before = digest();

    PdfTextMaps reversed;
    reversed.note(font, second);
    reversed.note(font, first);
    QString error;
    EXPECT_FALSE(reversed.complete(pdf, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("PDFファイルの文字の対応表を作れませんでした。"))) << error.toStdString();
    EXPECT_EQ(digest(), before);

    PdfTextMaps inOrder;
    inOrder.note(font, first);
    inOrder.note(font, second);
    EXPECT_TRUE(inOrder.complete(pdf, &error)) << error.toStdString();
    EXPECT_EQ(test::pdfWords(pdf), first + second);
}

}  // namespace
}  // namespace zv::print
