/*
 * Tests two paths: PDF files rendered into page images, and a filled workbook turned into PDF by
 * the installed LibreOffice program. The fixture tests ask requiredOfficeProgram for the program
 * and skip when it gives nothing back. In the book test the finished PDFs reach the host's
 * printPdf callback when the book closes; the callback gathers texts, images and a joined file,
 * and the checks follow after the close. Reading text back needs poppler, so those checks are
 * compiled only with ZORVEK_HAVE_POPPLER.
 */
#include "excel_fixture.h"
#include "print/Excel.h"
#include "print/ExcelOutput.h"
#include "print/ExcelPdf.h"
#include "print/PdfPages.h"
#include "print/PrintDelivery.h"

#include "platform/print/RecordedDocument.h"
#include "platform/xlsx_fixture.h"
#include "support/PdfReading.h"

#include <QLockFile>
#include <QPainter>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QPdfWriter>

using namespace zv;

namespace {

// Joins the text of the pages in order, with nothing between them; the null rectangle asks poppler
// for the whole page. A file that cannot be opened and a build without poppler both give an empty
// string, so callers compare the text only inside the same #ifdef.
QString pdfText(const QString &file) {
#ifdef ZORVEK_HAVE_POPPLER
    QString text;
    if (const auto doc = zv::test::openPdf(file))
        for (int i = 0; i < doc->numPages(); ++i)
            text += doc->page(i)->text(QRectF());
    return text;
#else
    Q_UNUSED(file);
    return {};
#endif
}

}  // namespace

TEST(PdfPages, RendersEveryPageOfEveryFileInOrderAtTheAskedResolution) {
#ifndef ZORVEK_HAVE_POPPLER
    GTEST_SKIP() << "built without poppler-qt6";
#endif
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.pdf"));
    const QString b = dir.filePath(QStringLiteral("b.pdf"));
    for (const auto &[file, pages] : {std::pair{a, 2}, std::pair{b, 1}}) {
        QPdfWriter writer(file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Declared after the writer, so it is destroyed first and the PDF is complete at the end
        // of each round, before renderPages reads it.
        QPainter painter(&writer);
        for (int i = 0; i < pages; ++i) {
            // The writer already stands on its first page; a newPage for i = 0 would add a blank
            // one and spoil the count of images.
            if (i > 0)
                writer.newPage();
            painter.drawText(QPointF(100, 100), QStringLiteral("page %1").arg(i + 1));
        }
    }
    QString error;
    const QList<QImage> images = pdf::renderPages({a, b}, 50, &error);
    // Two pages of a.pdf and one of b.pdf.
    ASSERT_EQ(images.size(), 3) << error.toStdString();
    for (const QImage &image : images) {
        // 210 mm / 25.4 * 50 is about 413 dots, and 297 mm about 585; the 2 dots of play allow for
        // rounding.
        EXPECT_NEAR(image.width(), 210 / 25.4 * 50, 2);  // A4 at 50 dpi
        EXPECT_NEAR(image.height(), 297 / 25.4 * 50, 2);
        // The image stores dots per metre, about 1969 here; times 0.0254 that is 50 dpi again.
        EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 50, 0.5);
    }

    // One unreadable file empties the whole result, although a.pdf alone would render, and the
    // error names the file at fault.
    EXPECT_TRUE(pdf::renderPages({a, dir.filePath(QStringLiteral("none.pdf"))}, 50, &error).isEmpty());
    EXPECT_TRUE(error.contains(dir.filePath(QStringLiteral("none.pdf")))) << error.toStdString();
}

class ExcelOfficeSuiteTest : public test::ExcelTest {};

// The suite's program; empty (and a failure in CI, whose test command
// installs LibreOffice) when it is not installed.
QString requiredOfficeProgram() {
    const QString program = Excel::findOfficeProgram();
    // ADD_FAILURE does not leave the function: the caller still gets the empty path and skips, but
    // the test counts as failed.
    if (program.isEmpty() && qEnvironmentVariable("CI") == QLatin1String("true"))
        ADD_FAILURE() << "LibreOffice (soffice) is not installed; scripts/install-deps.sh installs it";
    return program;
}

// Each filled page becomes a book's PDF; the PDFs of the books, saved by
// the PDF entry, are one file with every book's pages in order, their
// text (𠮷 included) to search and copy, and sound to any reader (read
// back through qpdf's check).
TEST_F(ExcelOfficeSuiteTest, AFilledBookBecomesAPdfOfItsPage) {
    const QString program = requiredOfficeProgram();
    if (program.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: the conversion to PDF is not tried";
    officeProgram = program;
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Prt"))));
    ASSERT_TRUE(test::makeSampleTemplate(path(QStringLiteral("Prt/共通請求書.xlsx"))));

    QStringList texts;
    QList<QImage> images;
    QString error;
    const QString saved = path(QStringLiteral("saved.pdf"));
    // Runs during book->close(). What the later checks need is taken here, so they do not depend
    // on the handed files still being there.
    host->printPdf = [&](const QStringList &pdfs) {
        for (const QString &pdf : pdfs) {
            QFile f(pdf);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.read(5).startsWith("%PDF-")) << pdf.toStdString();
            texts.append(pdfText(pdf));
        }
        images = pdf::renderPages(pdfs, 30, &error);
        print::writePdf(print::documentFromPdf(pdfs, &error), saved);
        return true;
    };
    const QStringList names{QStringLiteral("山田酒店"), QStringLiteral("佐藤商店"), QStringLiteral("𠮷田商店")};
    const auto book = Excel::TemplateBook::open(QStringLiteral("共通請求書"), options());
    ASSERT_TRUE(book);
    // The same open book is refilled for each name, and each printPage takes the cells as they
    // stand, so page i carries names[i].
    for (const QString &name : names) {
        book->setRange(QStringLiteral("C6"), name);
        book->printPage();
    }
    book->close();

    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u'\n').toStdString();
    ASSERT_EQ(texts.size(), 3);
#ifdef ZORVEK_HAVE_POPPLER
    for (int i = 0; i < names.size(); ++i) EXPECT_TRUE(texts[i].contains(names[i])) << texts[i].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("請求書"))) << "the template's own text is printed";
    EXPECT_TRUE(texts[0].contains(QStringLiteral("控え"))) << "the whole book prints, every sheet";
    ASSERT_EQ(images.size(), 6) << error.toStdString();  // two sheets a book
    EXPECT_GT(images[0].width(), images[0].height()) << "the template's landscape set-up holds";
    EXPECT_LT(images[1].width(), images[1].height());

    const auto joined = test::openPdf(saved);
    ASSERT_TRUE(joined);
    ASSERT_EQ(joined->numPages(), 6);
    for (int i = 0; i < names.size(); ++i) {
        // A book fills two pages, so book i begins at page 2 * i: 0, 2 and 4. Blanks are dropped
        // because text extraction may set them between characters.
        const QString text = joined->page(2 * i)->text(QRectF()).remove(u' ');
        EXPECT_TRUE(text.contains(names[i])) << i << ": " << text.toStdString();
    }
#endif
}

TEST_F(ExcelOfficeSuiteTest, AConversionFindingTheSharedSettingsInUseStillConverts) {
    const QString program = requiredOfficeProgram();
    if (program.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: the conversion to PDF is not tried";
    // Another conversion holds the suite's shared settings folder. The
    // cache is this test's own, so conversions of other tests running at
    // the same time neither hold nor take its lock.
    const QByteArray formerCache = qgetenv("XDG_CACHE_HOME");
    // qgetenv gives an empty value both for an unset variable and for an empty one, so whether it
    // was set is kept apart.
    const bool hadCache = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
    // The environment belongs to the whole process; the guard puts it back even when an ASSERT
    // leaves the test early.
    const auto restoreCache = qScopeGuard([&] {
        if (hadCache)
            qputenv("XDG_CACHE_HOME", formerCache);
        else
            qunsetenv("XDG_CACHE_HOME");
    });
    // Has to come before writableLocation, which reads the variable when called; the ASSERT below
    // proves that the lock will lie in this test's own folder.
    qputenv("XDG_CACHE_HOME", path(QStringLiteral("cache")).toUtf8());
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    ASSERT_EQ(cache, path(QStringLiteral("cache")));
    QDir().mkpath(cache + QStringLiteral("/zorvek"));
    // Stays locked until the test ends, so the conversion below runs while the lock is taken.
    QLockFile held(cache + QStringLiteral("/zorvek/office-profile.lock"));
    ASSERT_TRUE(held.tryLock(0));

    const QString book = path(QStringLiteral("見本.xlsx"));
    ASSERT_TRUE(test::makeSampleTemplate(book));
    QStringList pdfs;
    QString error;
    ASSERT_TRUE(Excel::convertToPdf(program, {book}, path(QStringLiteral(".")), &pdfs, &error)) << error.toStdString();
    ASSERT_EQ(pdfs.size(), 1);
    QFile pdf(pdfs[0]);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
}
