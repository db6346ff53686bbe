// Where finished documents go: PDF files (read back with poppler's
// tools after qpdf's check), the preview window and the printer chosen
// for the run.

#include "PdfCharacters.h"
#include "PrintTestSupport.h"
#include "foundation/WorkAtHand.h"

#include "platform/print/PrintFont.h"
#include "print/FM.h"
#include "print/PrintDelivery.h"
#include "print/PrintError.h"
#include "support/PdfReading.h"
#include "support/PreviewPages.h"
#include "support/ScreenControls.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <optional>

namespace zv::test {
namespace {

QString runTool(const QString &tool, const QStringList &args) {
    QProcess p;
    p.start(tool, args);
    EXPECT_TRUE(p.waitForFinished(20000)) << tool.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class Output : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        pdfOutput.emplace(Services{.pdfFolder = folder.path()});
        dialog::SetDefaultPrinter(print::pdfPrinterName());
    }
    // A three-page list of 12 rows, five a page.
    void listJob(int rows = 12) {
        job.Data = openRows(salesFixture(rows), "SELECT * FROM Uri ORDER BY No");
        PB::BeginJob(job);
        PrintColumn c;
        c.Heading = "品名"; c.Source = "Namae"; c.Kind = "S"; c.Format = "10"; c.Gap = 100;
        PB::AddColumn(job, c);
        c.Heading = "金額"; c.Source = "Gaku"; c.Kind = "N"; c.Format = "###,###,##0"; c.Totalled = true;
        PB::AddColumn(job, c);
        addLines({"<AREA>11000,15000", "<FONT>ＭＳ 明朝", "<SIZE>10", "<FREE>1440,1440,売上一覧表", "<LOCATE>0,2000",
                  "<ZOUBUN>300", "<DTCNT>5", "<DTPOS>"});
    }
    QStringList pdfFiles() const { return pdfFilesIn(folder.path()); }
    QTemporaryDir folder;
    std::optional<TestServices> pdfOutput;  // the PDF prints go to `folder`
};

TEST_F(Output, APrintToPdfHoldsTheJapaneseTextOfEveryPage) {
    listJob();
    printJob();
    const QStringList files = pdfFiles();
    ASSERT_EQ(files.size(), 1);
    const QString path = folder.filePath(files[0]);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(path)));

    QStringList pages = pdfToText(path, {"-layout"}).split('\f');
    if (pages.last().trimmed().isEmpty()) pages.removeLast();
    ASSERT_EQ(pages.size(), 3);
    for (const QString &page : pages) {
        EXPECT_TRUE(page.contains("売上一覧表"));
        EXPECT_TRUE(page.contains("品名"));
        EXPECT_TRUE(page.contains("頁計："));
    }
    EXPECT_TRUE(pages[0].contains("商品5"));
    EXPECT_TRUE(pages[1].contains("商品6"));
    EXPECT_TRUE(pages[2].contains("7,800"));  // the running sum of the last page

    // Fixed-pitch IPA fonts, embedded.
    const QString fonts = runTool("pdffonts", {path});
    EXPECT_TRUE(fonts.contains("IPAMincho")) << fonts.toStdString();
    EXPECT_FALSE(fonts.contains("IPAPMincho"));
}

// A name with a character the IPA fonts lack (𠮷) prints it in the
// fallback font, embedded in the PDF beside them, and in ink: the cell of
// every character on the page (12 pt down and across from the printable
// area's corner, 240 twips in from the sheet's) holds ink.
TEST_F(Output, ANameWithACharacterTheIpaFontsLackPrintsWhole) {
    const QString names = QStringLiteral("𠮷野家髙橋﨑山①番ｶﾀｶﾅｼｮｳﾃﾝ");
    PB::BeginJob(job);
    addLines({"<SIZE>12", "<FONT>ＭＳ 明朝", "<FREE>1440,1440," + names, "<FONT>ＭＳ ゴシック", "<FREE>1440,2880," + names});
    printJob();
    ASSERT_EQ(pdfFiles().size(), 1);
    const QString pdf = folder.filePath(pdfFiles()[0]);
    const QString fonts = runTool("pdffonts", {pdf});
    for (const char *family : {"IPAMincho", "IPAGothic", "IPAmjMincho"}) EXPECT_TRUE(fonts.contains(family)) << fonts.toStdString();
    for (const auto &[font, top] : {std::pair{"ＭＳ 明朝", 1440}, std::pair{"ＭＳ ゴシック", 2880}}) {
        const print::PrintFont f(QString::fromUtf8(font), 12);
        double left = 1440;
        for (const uint ch : names.toUcs4()) {
            const QString character = QString::fromUcs4(reinterpret_cast<const char32_t *>(&ch), 1);
            const QRectF cell(QPointF(240 + left, 240 + top) / 20, QSizeF(f.width(character), f.height()) / 20);
            EXPECT_TRUE(pdfInkIn(pdf, cell.adjusted(1, 1, -1, -1))) << font << " " << character.toStdString();
            left += f.width(character);
        }
    }
    // Searched and copied, the text is the names, 𠮷 included.
    EXPECT_EQ(pdfWords(pdf), names + names);
}

TEST_F(Output, TwipsLandWhereTheyShouldOnThePdfPage) {
    PB::BeginJob(job);
    addLines({"<SIZE>10", "<FREE>1440,2880,基準"});
    printJob();
    ASSERT_EQ(pdfFiles().size(), 1);
    const QString box = pdfToText(folder.filePath(pdfFiles()[0]), {"-bbox"});
    // The printable area starts 240 twips (12 pt) in from the sheet's
    // edges: the word stands at 12 + 72 pt across and 12 + 144 pt down.
    const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">基準</word>)re");
    const auto m = word.match(box);
    ASSERT_TRUE(m.hasMatch()) << box.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 84, 0.5);
    EXPECT_NEAR(m.captured(3).toDouble() - m.captured(1).toDouble(), 20, 0.5);  // two full-width characters of 10 pt
    EXPECT_NEAR(m.captured(2).toDouble(), 156, 2);
}

// The PDF entry's A4 portrait leaves 11426 x 16358 twips to draw on.
TEST_F(Output, WhatWouldBeDrawnBeyondThePrintableAreaIsAskedAboutFirst) {
    const struct {
        QStringList lines;
        bool outside;
    } cases[] = {
        {{"<FREE>1000,1000,収まる"}, false},
        {{"<FREE>11000,1000,はみ出す"}, true},
        {{"<FREE>1000,16300,下"}, true},
        {{"<FREE>-200,1000,左"}, true},
        // An area wider or higher than the paper's printable area is held
        // to it: the rule and the centred title stay on the paper.
        {{"<AREA>20640,16080", "<LOCATE>0,500", "<LINE>", "<CENTER>", "見出し", "<FOOTER>1", "足"}, false},
        {{"<AREA>11400,15000", "<LOCATE>0,500", "<LINE>"}, false},
    };
    int files = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines.join(' ').toStdString());
        questions.clear();
        printAnyway = false;
        resetJob();
        addLines(QStringList{"<SIZE>10"} + c.lines);
        printJob();
        EXPECT_EQ(doc().page(0).drawnOutside(), c.outside);
        EXPECT_EQ(questions.size(), c.outside ? 1 : 0);
        if (c.outside)
            EXPECT_TRUE(questions.value(0).startsWith("1 ページ目の印刷が用紙（A4 縦）の印刷できる範囲からはみ出します。"));
        else
            ++files;
        EXPECT_EQ(pdfFiles().size(), files);  // refused: nothing printed
    }

    // Agreed, it is printed as drawn.
    questions.clear();
    printAnyway = true;
    resetJob();
    addLines({"<SIZE>10", "<FREE>11000,1000,はみ出す"});
    printJob();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(pdfFiles().size(), files + 1);
}

// An error on a later page leaves nothing printed: the document is sent
// only once it is complete.
TEST_F(Output, AFailingPrintSendsNothing) {
    listJob();
    auto db = salesFixture(12);
    db->execute("UPDATE Uri SET Gaku = 'abc' WHERE No = 8");
    job.Data = openRows(db, "SELECT * FROM Uri ORDER BY No");
    try {
        printJob();
        FAIL() << "the print did not fail";
    } catch (const print::PrintError &e) {
        EXPECT_EQ(e.number(), print::printerr::TypeMismatch);
    }
    EXPECT_TRUE(pdfFiles().isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Output, PdfFileNamesNeverOverwrite) {
    const QString first = print::newPdfPath(folder.path());
    QFile f(first);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString second = print::newPdfPath(folder.path());
    EXPECT_NE(first, second);
    EXPECT_TRUE(QFileInfo(second).fileName().startsWith("印刷"));
}

// Links under the names of the next seconds' prints, pointing nowhere: the
// names count as taken, and nothing is made where the links point.
TEST_F(Output, APdfNameTakenByALinkIsPassedOver) {
    QTemporaryDir elsewhere;
    const QDateTime now = QDateTime::currentDateTime();
    for (int second = 0; second < 3; ++second) {
        const QString stamp = now.addSecs(second).toString("yyyyMMddHHmmss");
        ASSERT_TRUE(QFile::link(elsewhere.filePath(stamp), folder.filePath("印刷" + stamp + ".pdf")));
    }
    const QString path = print::newPdfPath(folder.path());
    EXPECT_FALSE(QFileInfo(path).isSymLink()) << path.toStdString();
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{});
}

// Closes the preview once it shows, noting what it showed.
struct PreviewWatch {
    int pages = -1;
    QString label;
    const QWidget *over = nullptr;
    void arm() {
        QTimer::singleShot(0, [this] {
            auto *fm = qobject_cast<FM *>(QApplication::activeModalWidget());
            if (!fm) return;
            pages = previewPages(*fm).count;
            over = fm->parentWidget();
            control<QPushButton>(*fm, "nextButton")->click();
            label = shownText(control(*fm, "pageLabel"));
            fm->close();
        });
    }
};

TEST_F(Output, PreviewShowsEveryPageAndPrintsNothing) {
    session.gPrintPreview = 1;
    listJob();
    PreviewWatch watch;
    watch.arm();
    printJob();
    EXPECT_EQ(watch.pages, 3);
    EXPECT_EQ(watch.label, "2 / 3 ページ");
    EXPECT_TRUE(pdfFiles().isEmpty());
}

// The preview belongs to the window whose key or button asked for the
// print (the work its options were made in), none else.
TEST_F(Output, ThePreviewOpensOverTheWindowThePrintIsMadeFor) {
    session.gPrintPreview = 1;
    QWidget screen, other;
    screen.show();
    other.show();
    for (QWidget *madeFor : {&screen, static_cast<QWidget *>(nullptr)}) {
        listJob();
        {
            const Utility::AtWork work(madeFor);
            job.Options = options();
        }
        const Utility::AtWork sentWhile(&other);
        PreviewWatch watch;
        watch.arm();
        PB::PrintDocument(job);
        EXPECT_EQ(watch.pages, 3);
        EXPECT_EQ(watch.over, madeFor);
    }
}

TEST_F(Output, PreviewTurnsPagesZoomsAndPrints) {
    listJob();
    runJob();
    FM fm(PB::LastDocument(job));
    EXPECT_EQ(fm.windowTitle(), "printTest");
    fm.show();
    fm.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fm));
    EXPECT_EQ(previewPages(fm).count, 3);
    EXPECT_EQ(previewPages(fm).shown, 1);
    EXPECT_FALSE(control(fm, "previousButton")->isEnabled());
    QTest::keyClick(&fm, Qt::Key_PageDown);
    QTest::keyClick(&fm, Qt::Key_PageDown);
    EXPECT_EQ(previewPages(fm).shown, 3);
    EXPECT_FALSE(control(fm, "nextButton")->isEnabled());
    QTest::keyClick(&fm, Qt::Key_PageDown);  // no such page: stays
    EXPECT_EQ(previewPages(fm).shown, 3);

    // The whole sheet at 15 twips to a screen pixel; "200%" from the zoom
    // list doubles it.
    const QSizeF sheet = PB::LastDocument(job).page(2).geometry.pageTwips;
    EXPECT_NEAR(sheet.width(), 11906, 2);  // A4
    QWidget *canvas = control(fm, "Picture1");
    EXPECT_EQ(canvas->size(), (sheet / 15).toSize());
    auto *zoom = control<QComboBox>(fm, "zoomBox");
    QTest::keyClick(zoom, Qt::Key_End);
    EXPECT_EQ(zoom->currentText(), "200%");
    EXPECT_EQ(canvas->size(), (sheet * 2 / 15).toSize());

    // The page paints: some of its pixels are not white.
    for (int i = 0; i < 3; ++i) QTest::keyClick(zoom, Qt::Key_Up);
    EXPECT_EQ(zoom->currentText(), "100%");
    const QImage shot = canvas->grab().toImage();
    int dark = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) dark += qGray(shot.pixel(x, y)) < 128;
    EXPECT_GT(dark, 20);

    control<QPushButton>(fm, "printButton")->click();
    EXPECT_EQ(pdfFiles().size(), 1);
}

TEST_F(Output, ThePrinterOfTheRunGivesThePage) {
    dialog::SetDefaultPrinter("VP-Dot");
    PB::BeginJob(job);
    addLines({"<RIGHT>", "X"});
    runJob();
    const print::PageGeometry &g = doc().page(0).geometry;
    EXPECT_EQ(g.paper, 12);       // its own B4
    EXPECT_EQ(g.orientation, 2);  // landscape
    EXPECT_EQ(at(0, "X").x(), int(g.printableWidth()) - 100);
}

}  // namespace
}  // namespace zv::test
