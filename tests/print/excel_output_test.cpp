/*
 * Follows finished PDF pages from the office suite's files to a saved PDF or a printer. Small
 * source files are made with a recording surface, turned into a document or drawn on a device, and
 * the result is opened again to see what it holds. Saving must keep text and embedded fonts, and
 * printing must draw the pages instead of placing pictures of them. The tests that need page text,
 * sizes or fonts are built only with Poppler, as those facts are read through it.
 */
#include "platform/print/RecordingSurface.h"
#include "print/ExcelOutput.h"
#include "print/PdfPages.h"
#include "print/PrintDelivery.h"

#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/PdfReading.h"

using namespace zv::print;

namespace {

// Orientation 1 is upright and any other value is across. Sizes are in twips, twenty to a point,
// so 11906 by 16838 is A4. The printable area is the whole sheet, without margins.
PageGeometry a4(int orientation) {
    PageGeometry g;
    g.orientation = orientation;
    g.pageTwips = orientation == 1 ? QSizeF(11906, 16838) : QSizeF(16838, 11906);
    g.printableTwips = QRectF(QPointF(0, 0), g.pageTwips);
    return g;
}

// A PDF as the office suite makes one: text in an embedded font, a page
// upright and a page across.
QString writeSourcePdf(const QString &path, const QString &first, const QString &second) {
    // The first page is upright with a text and a rule, the second is across with a text only.
    // Each beginPage starts a new page, and the font set beforehand serves both.
    RecordingSurface surface;
    surface.setFont(QStringLiteral("IPAGothic"), 12);
    surface.beginPage(a4(1));
    surface.drawText(1440, 1440, first);
    surface.drawLine(1440, 2000, 8000, 2000);
    surface.beginPage(a4(2));
    surface.drawText(1440, 1440, second);
    writePdf(surface.document(), path);
    return path;
}

// What a test wants to know about a finished PDF. Without Poppler only the picture flag is filled
// in, and the lists and counts stay empty.
struct PdfFacts {
    QStringList pageTexts;
    QList<QSizeF> pagePoints;
    int fonts = 0, embeddedFonts = 0;
    bool pictures = false;  // an image anywhere in the file
};

PdfFacts factsOf(const QString &file) {
    PdfFacts facts;
    QFile f(file);
    // Searches the raw bytes for the entry that marks an image object in a PDF. It matches this
    // exact spelling, with one space between the two names.
    if (f.open(QIODevice::ReadOnly)) facts.pictures = f.readAll().contains("/Subtype /Image");
#ifdef ZORVEK_HAVE_POPPLER
    if (const auto doc = zv::test::openPdf(file)) {
        for (int i = 0; i < doc->numPages(); ++i) {
            // Runs of white space are collapsed, so the comparison does not depend on how the text
            // was laid out.
            facts.pageTexts << doc->page(i)->text(QRectF()).simplified();
            facts.pagePoints << doc->page(i)->pageSizeF();
        }
        for (const Poppler::FontInfo &font : doc->fonts()) {
            ++facts.fonts;
            facts.embeddedFonts += font.isEmbedded() ? 1 : 0;
        }
    }
#endif
    return facts;
}

}  // namespace

#ifdef ZORVEK_HAVE_POPPLER
// The PDF entry saves a spreadsheet form's pages as the office suite made
// them: text to search and copy, in its embedded fonts, not pictures.
TEST(ExcelOutput, APdfFileOfAFormKeepsItsTextAndFontsAndJoinsItsFilesInOrder) {
    QTemporaryDir dir;
    const QString a = writeSourcePdf(dir.filePath(QStringLiteral("a.pdf")), QStringLiteral("御請求書"), QStringLiteral("山田商店"));
    const QString b = writeSourcePdf(dir.filePath(QStringLiteral("b.pdf")), QStringLiteral("納品書"), QStringLiteral("佐藤酒店"));
    QString error;
    const RecordedDocument doc = documentFromPdf({a, b}, &error);
    // Two files of two pages each. The ASSERT stops the test here with the reason if either could
    // not be read.
    ASSERT_EQ(doc.pageCount(), 4) << error.toStdString();
    // The document remembers its source files in the order given. Its own pages are whole-page
    // pictures, so text in the saved file cannot come from them.
    EXPECT_EQ(doc.sourcePdfs(), (QStringList{a, b}));

    const QString saved = dir.filePath(QStringLiteral("saved.pdf"));
    writePdf(doc, saved);
    const PdfFacts facts = factsOf(saved);
    // The order shows that all pages of the first file come before those of the second.
    EXPECT_EQ(facts.pageTexts, (QStringList{"御請求書", "山田商店", "納品書", "佐藤酒店"}));
    EXPECT_FALSE(facts.pictures);
    // Needed for the next check, which would also hold with no fonts at all, as 0 equals 0.
    EXPECT_GT(facts.fonts, 0);
    EXPECT_EQ(facts.embeddedFonts, facts.fonts);
    ASSERT_EQ(facts.pagePoints.size(), 4);
    // Page 1 is taller than wide and page 2 wider than tall, so the two orientations survive the
    // joining.
    EXPECT_LT(facts.pagePoints[0].width(), facts.pagePoints[0].height());
    EXPECT_GT(facts.pagePoints[1].width(), facts.pagePoints[1].height()) << "a page across stays across";
}

// A printer gets the pages as drawing: each page on a sheet of its size
// and way up, rules and glyphs drawn, no picture of the page.
TEST(ExcelOutput, APrinterGetsTheFormsPagesAsDrawingOnSheetsOfTheirSize) {
    QTemporaryDir dir;
    const QString source = writeSourcePdf(dir.filePath(QStringLiteral("a.pdf")), QStringLiteral("御請求書"), QStringLiteral("山田商店"));
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    {
        // The inner block ends the writer's life before the file is read back below.
        QPdfWriter device(printed);  // stands for the printer: a page device like it
        device.setResolution(600);
        QString error;
        ASSERT_TRUE(zv::pdf::drawPages({source}, device, &error)) << error.toStdString();
    }
    const PdfFacts facts = factsOf(printed);
    EXPECT_FALSE(facts.pictures) << "drawn, not a picture of the page";
    ASSERT_EQ(facts.pagePoints.size(), 2);
    // The source is 11906 by 16838 twips. Divided by 20 that is about 595 by 842 points, and the
    // page across has the two swapped.
    EXPECT_NEAR(facts.pagePoints[0].width(), 595, 2);
    EXPECT_NEAR(facts.pagePoints[0].height(), 842, 2);
    EXPECT_NEAR(facts.pagePoints[1].width(), 842, 2) << "the page across on a sheet across";
    // The drawing shows what the page shows.
    QString error;
    // Source and print are rendered with the same setting, so their counts of dark dots can be
    // compared.
    const QList<QImage> before = zv::pdf::renderPages({source}, 30, &error);
    const QList<QImage> after = zv::pdf::renderPages({printed}, 30, &error);
    ASSERT_EQ(after.size(), 2) << error.toStdString();
    // Counts the dots darker than middle grey, a simple measure of how much is drawn on a page.
    const auto inked = [](const QImage &image) {
        int dark = 0;
        const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x) dark += grey.constScanLine(y)[x] < 128 ? 1 : 0;
        return dark;
    };
    for (int i = 0; i < 2; ++i) {
        EXPECT_GT(inked(after[i]), 0) << i;
        // Allows a quarter either way plus 2, as line edges may render differently. With 100 dark
        // dots before, 73 to 127 pass. The 2 leaves some room on a nearly empty page.
        EXPECT_NEAR(inked(after[i]), inked(before[i]), inked(before[i]) / 4 + 2) << i;
    }
    // drawPages needs a device it can change, so the writer is made on the heap and dereferenced.
    // It lives until the end of the statement.
    EXPECT_FALSE(zv::pdf::drawPages({dir.filePath(QStringLiteral("missing.pdf"))}, *std::make_unique<QPdfWriter>(dir.filePath(QStringLiteral("x.pdf"))), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing.pdf"))) << error.toStdString();
}
#endif

// Stands outside the Poppler condition, so it is built either way. It checks the document itself,
// before it is saved or printed.
TEST(ExcelOutput, PdfPagesBecomeWholePagePictures) {
    QTemporaryDir dir;
    RecordingSurface surface;
    surface.setFont(QStringLiteral("ＭＳ ゴシック"), 12);
    surface.beginPage(a4(1));
    surface.drawText(1440, 1440, QStringLiteral("請求書"));
    surface.beginPage(a4(2));
    surface.drawText(1440, 1440, QStringLiteral("２頁目"));
    const QString pdf = dir.filePath(QStringLiteral("book.pdf"));
    writePdf(surface.document(), pdf);

    QString error;
    const RecordedDocument doc = documentFromPdf({pdf}, &error);
    ASSERT_EQ(doc.pageCount(), 2) << error.toStdString();
    EXPECT_EQ(doc.page(0).geometry.orientation, 1);
    EXPECT_EQ(doc.page(1).geometry.orientation, 2);
    // The picture covers the sheet, within a dot of rendering.
    EXPECT_NEAR(doc.page(0).geometry.pageTwips.width(), 11906, 10);
    // The ASSERT guards the access to the first item below. Exactly one item means that nothing is
    // recorded beside the picture.
    ASSERT_EQ(doc.page(0).items.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<RecordedPicture>(doc.page(0).items[0]));
}

// A missing file must not end in an exception or a blank page: the caller sees zero pages and
// finds the reason in the error text.
TEST(ExcelOutput, UnreadablePdfGivesNoPagesAndAReason) {
    QTemporaryDir dir;
    QString error;
    const RecordedDocument doc = documentFromPdf({dir.filePath(QStringLiteral("missing.pdf"))}, &error);
    EXPECT_EQ(doc.pageCount(), 0);
    EXPECT_FALSE(error.isEmpty());
}
