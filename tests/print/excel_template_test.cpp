/*
 * Fills templates through Excel::TemplateBook and checks what reaches the printer, the preview,
 * the disk and the user. A test sets the fixture's choices (converter, paper, copy, clock), opens
 * a book with options(), writes cells with setRange and takes pages with printPage. The pages go
 * out when the book closes or is destroyed, or, if it was opened with a TemplateRun, when that run
 * ends. With test::copyingConverter the files handed over as PDFs are still workbooks, so the host
 * callbacks can read their cells and page set-up back.
 */
#include "excel_fixture.h"
#include "print/Excel.h"

#include "foundation/WorkAtHand.h"
#include "platform/xlsx/XlsxBook.h"
#include "platform/xlsx_fixture.h"
#include "support/CellFormats.h"
#include "support/CopyingConverter.h"

#include <QWidget>

using namespace zv;
using Kind = xlsx::CellValue::Kind;

namespace {

// Prints its reason to standard output and exits with 1; the test looks for that text in the
// alert.
const char *const failingConverter = "#!/bin/sh\necho 'Error: source file could not be loaded'\nexit 1\n";

// Puts a sample template under Prt before each test and keeps its bytes, so that a test can show
// printing left the file as it was.
class ExcelTemplateTest : public test::ExcelTest {
protected:
    // The override replaces the base class's SetUp, so that one is called by hand. A failed ASSERT
    // here keeps the test body from running.
    void SetUp() override {
        ExcelTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Prt"))));
        templateFile = path(QStringLiteral("Prt/共通請求書.xlsx"));
        ASSERT_TRUE(test::makeSampleTemplate(templateFile));
        templateBytes = contentOf(templateFile);
    }

    // A file that cannot be opened reads as empty, so a missing file and an empty one look alike
    // to the caller.
    static QByteArray contentOf(const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Writes the script as the program "soffice" in a folder apart from the one files() lists, so
    // it does not turn up in the listings the tests compare.
    void useConverter(const char *script) {
        officeProgram = tools.filePath(QStringLiteral("soffice"));
        ASSERT_TRUE(test::writeExecutable(officeProgram, script));
    }

    static xlsx::Book read(const QString &file) {
        xlsx::Book book;
        QString error;
        // ASSERT cannot be used in a function that returns a value: a failed open is recorded and
        // the book is returned all the same.
        EXPECT_TRUE(book.open(file, QStringLiteral("Sheet1"), &error)) << error.toStdString();
        return book;
    }

    // The text of a cell on each page handed to the printer or preview.
    static QStringList cellOfPages(const QStringList &pages, int row, int column) {
        // Rows and columns count from 1: B3 is (3, 2) and I1 is (1, 9). The files are opened here,
        // so callers do this inside the host callback and keep only the texts.
        QStringList texts;
        for (const QString &page : pages)
            texts.append(read(page).value(row, column).text);
        return texts;
    }

    // Two pages: B3 "1,000" then "2,000", with a block filled on both.
    void printTwoPages() {
        const auto book = Excel::TemplateBook::open(QStringLiteral("共通請求書"), options());
        ASSERT_TRUE(book);
        EXPECT_TRUE(book->setRange(QStringLiteral("B3"), QStringLiteral("1,000")));
        // One text goes into all six cells of the block.
        EXPECT_TRUE(book->setRange(QStringLiteral("A17:C18"), QStringLiteral("明細")));
        EXPECT_TRUE(book->printPage());
        // Only B3 is written anew; the block stays filled from the first page and so appears on
        // the second too.
        EXPECT_TRUE(book->setRange(QStringLiteral("B3"), QStringLiteral("2,000")));
        EXPECT_TRUE(book->printPage());
        // The pages are sent or saved here, so callbacks and alerts are judged only after this
        // helper returns.
        book->close();
    }

    QTemporaryDir tools;
    QString templateFile;
    QByteArray templateBytes;
};

}  // namespace

TEST_F(ExcelTemplateTest, WithoutTheOfficeSuiteFilledPagesAreSavedAndTheUserToldWhere) {
    printTwoPages();
    // The name is the template's, followed by the fixture's clock as year to second; the second
    // page has the same stamp and is told apart by _2.
    const QString page1 = path(QStringLiteral("共通請求書20040305090702.xlsx"));
    const QString page2 = path(QStringLiteral("共通請求書20040305090702_2.xlsx"));
    EXPECT_EQ(files(), (QStringList{QStringLiteral("Prt/共通請求書.xlsx"), QStringLiteral("共通請求書20040305090702.xlsx"),
                                    QStringLiteral("共通請求書20040305090702_2.xlsx")}));
    // One message covers both pages.
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].startsWith(QStringLiteral("エクセルがインストールされていません。")));
    EXPECT_TRUE(alerts[0].contains(page1) && alerts[0].contains(page2)) << alerts[0].toStdString();

    // The first page still holds "1,000" although B3 was overwritten before the book closed:
    // printPage keeps the cells as they were when it was called.
    const xlsx::Book first = read(page1);
    EXPECT_EQ(first.value(3, 2).text, QStringLiteral("1,000"));
    EXPECT_EQ(zv::test::numberFormat(first, 3, 2), QStringLiteral("#,##0.00")) << "the template's format stays";
    EXPECT_EQ(first.value(1, 1).text, QStringLiteral("請求書")) << "untouched cells stay";
    EXPECT_EQ(first.value(7, 5).text, QStringLiteral("御中"));
    // C18 is the last corner of the block A17:C18, so the whole range was walked.
    EXPECT_EQ(first.value(18, 3).text, QStringLiteral("明細"));
    const xlsx::Book second = read(page2);
    EXPECT_EQ(second.value(3, 2).text, QStringLiteral("2,000"));
    // A17 was not written again for this page; it carries over from the first.
    EXPECT_EQ(second.value(17, 1).text, QStringLiteral("明細"));

    EXPECT_EQ(contentOf(templateFile), templateBytes) << "the template is never changed";
}

// The preview opens over the window the print was made for: the one
// whose work made its options, whatever window is at work when the pages
// go out.
TEST_F(ExcelTemplateTest, PagesGoToThePrinterOrWhilePreviewIsOnToThePreviewOverTheWindowOfThePrint) {
    useConverter(test::copyingConverter);
    QWidget screen, other;
    screen.show();
    other.show();
    // 0 sends the pages to the printer, -1 to the preview. In the expectations below, -1 counts as
    // true.
    for (int preview : {0, -1}) {
        // Fresh in each round, so the list of the callback that must not run stays empty.
        QStringList printed, previewed;
        QWidget *previewParent = nullptr;
        host->printPdf = [&](const QStringList &pdfs) {
            printed = cellOfPages(pdfs, 3, 2);
            return true;
        };
        host->previewPdf = [&](const QStringList &pdfs, QWidget *parent) {
            previewed = cellOfPages(pdfs, 3, 2);
            previewParent = parent;
        };
        session.gPrintPreview = preview;
        // Declared outside the block so that the book outlives the work of the window it was
        // opened for.
        std::unique_ptr<Excel::TemplateBook> book;
        {
            // At work only while options() is called and the book opened; this is the window the
            // preview must get.
            const Utility::AtWork forScreen(&screen);
            book = Excel::TemplateBook::open(QStringLiteral("共通請求書"), options());
        }
        ASSERT_TRUE(book);
        for (const QString &amount : {QStringLiteral("1,000"), QStringLiteral("2,000")}) {
            book->setRange(QStringLiteral("B3"), amount);
            book->printPage();
        }
        // A different window is at work when the pages go out, and it must not become the
        // preview's parent.
        const Utility::AtWork forOther(&other);
        book->close();
        const QStringList pages{QStringLiteral("1,000"), QStringLiteral("2,000")};
        EXPECT_EQ(printed, preview ? QStringList() : pages) << preview;
        EXPECT_EQ(previewed, preview ? pages : QStringList()) << preview;
        EXPECT_EQ(previewParent, preview ? &screen : nullptr) << preview;
    }
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u'\n').toStdString();
    EXPECT_EQ(files(), QStringList{QStringLiteral("Prt/共通請求書.xlsx")}) << "nothing is left in the folders";
    // The notice was put up during the print, and none is left showing after it.
    EXPECT_TRUE(notices.contains(QStringLiteral("印刷の準備をしています。")));
    EXPECT_EQ(noticesShown, 0);
}

TEST_F(ExcelTemplateTest, WithoutAPrinterConnectedThePdfFilesAreSavedAndTheUserToldWhere) {
    useConverter(test::copyingConverter);
    // This test connects no printPdf, so the converted pages are kept on disk; the listing shows
    // that the workbooks they came from are not.
    printTwoPages();
    EXPECT_EQ(files(), (QStringList{QStringLiteral("Prt/共通請求書.xlsx"), QStringLiteral("共通請求書20040305090702.pdf"),
                                    QStringLiteral("共通請求書20040305090702_2.pdf")}));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].contains(path(QStringLiteral("共通請求書20040305090702_2.pdf")))) << alerts[0].toStdString();
}

TEST_F(ExcelTemplateTest, AFailedConversionSaysSoAndKeepsTheFilledPages) {
    useConverter(failingConverter);
    bool printed = false;
    // Sets the flag and returns it in one step; after a failed conversion it must not be called at
    // all.
    host->printPdf = [&](const QStringList &) { return printed = true; };
    printTwoPages();
    EXPECT_FALSE(printed);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].startsWith(QStringLiteral("印刷用のPDFを作成できませんでした。"))) << alerts[0].toStdString();
    // The converter's own words are passed on to the user.
    EXPECT_TRUE(alerts[0].contains(QStringLiteral("could not be loaded")));
    // The template and the two filled pages, which are kept because no PDF could be made.
    EXPECT_EQ(files().size(), 3);
}

TEST_F(ExcelTemplateTest, AMissingOrDamagedTemplateIsNamedAndNothingIsWritten) {
    EXPECT_FALSE(Excel::TemplateBook::open(QStringLiteral("ない"), options()));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].startsWith(QStringLiteral("テンプレートファイルが見つかりません。"))) << alerts[0].toStdString();
    // The template's name becomes a path under Prt with .xlsx added, and the alert shows the full
    // path.
    EXPECT_TRUE(alerts[0].contains(path(QStringLiteral("Prt/ない.xlsx")))) << alerts[0].toStdString();

    // Begins with the signature of a zip file, as a real workbook does, but holds no archive. The
    // blank after \x04 ends the escape; without it the "b" would be read as one more hexadecimal
    // digit.
    writeFile(QStringLiteral("Prt/壊れた.xlsx"), "PK\x03\x04 broken");
    EXPECT_FALSE(Excel::TemplateBook::open(QStringLiteral("壊れた"), options()));
    // Alerts add up within a test, so the second template's message is alerts[1].
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_TRUE(alerts[1].contains(QStringLiteral("読み込めません")));
    EXPECT_TRUE(alerts[1].contains(path(QStringLiteral("Prt/壊れた.xlsx"))));
    EXPECT_EQ(files(), (QStringList{QStringLiteral("Prt/共通請求書.xlsx"), QStringLiteral("Prt/壊れた.xlsx")}));
}

TEST_F(ExcelTemplateTest, AnAddressThatNamesNoCellIsToldOnce) {
    const auto book = Excel::TemplateBook::open(QStringLiteral("共通請求書"), options());
    ASSERT_TRUE(book);
    // Rows begin at 1, so A0 names no cell. Both bad addresses are refused, but only this first
    // one is told to the user.
    EXPECT_FALSE(book->setRange(QStringLiteral("A0"), QStringLiteral("x")));
    EXPECT_FALSE(book->setRange(QStringLiteral("請求"), QStringLiteral("x")));
    // The dollar signs are accepted and mean plain B3; a bad address before it does not stop later
    // cells from being written.
    EXPECT_TRUE(book->setRange(QStringLiteral("$B$3"), QStringLiteral("'007")));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].contains(QStringLiteral("A0")));
    // Put in place only after the book was opened, and still the converter that has to be used for
    // its pages.
    useConverter(test::copyingConverter);
    QStringList printed;
    host->printPdf = [&](const QStringList &pdfs) {
        printed = cellOfPages(pdfs, 3, 2);
        return true;
    };
    EXPECT_TRUE(book->printPage());
    book->close();
    EXPECT_EQ(printed, QStringList{QStringLiteral("007")}) << "a leading apostrophe only marks text";
}

// Two prints fill their books side by side: each keeps its own cells, its
// own paper (the printer choice's when it was opened) and its own pages,
// which go out when that book closes.
TEST_F(ExcelTemplateTest, TwoBooksOpenAtOnceKeepTheirOwnCellsPaperAndPages) {
    ASSERT_TRUE(QFile::copy(templateFile, path(QStringLiteral("Prt/共通領収証.xlsx"))));
    useConverter(test::copyingConverter);
    // What one call of printPdf was handed: the text of B3 and the page set-up, page by page in
    // the same order.
    struct Job {
        QStringList cells;
        std::vector<xlsx::PageSetup> setups;
    };
    std::vector<Job> jobs;
    host->printPdf = [&](const QStringList &pdfs) {
        Job job{cellOfPages(pdfs, 3, 2), {}};
        for (const QString &pdf : pdfs) job.setups.push_back(read(pdf).pageSetup().value_or(xlsx::PageSetup{}));
        jobs.push_back(job);
        return true;
    };
    // Set before each options() call, so the two books open under different paper choices.
    chosenPaper = {LayoutPaper::B4, LayoutPaper::Landscape};
    const auto invoice = Excel::TemplateBook::open(QStringLiteral("共通請求書"), options());
    chosenPaper = {LayoutPaper::A3, LayoutPaper::Portrait};
    const auto receipt = Excel::TemplateBook::open(QStringLiteral("共通領収証"), options());
    ASSERT_TRUE(invoice && receipt);

    EXPECT_TRUE(invoice->setRange(QStringLiteral("B3"), QStringLiteral("請求 1")));
    EXPECT_TRUE(receipt->setRange(QStringLiteral("B3"), QStringLiteral("領収")));
    EXPECT_TRUE(invoice->printPage());
    EXPECT_TRUE(receipt->printPage());
    // Written after the receipt's page was taken, to show that the two books do not share cells or
    // pages.
    EXPECT_TRUE(invoice->setRange(QStringLiteral("B3"), QStringLiteral("請求 2")));
    EXPECT_TRUE(invoice->printPage());

    // The book opened last closes first; the order of sending follows the closing, not the
    // opening.
    receipt->close();
    ASSERT_EQ(jobs.size(), 1u) << "the invoice still open sends nothing";
    EXPECT_EQ(jobs[0].cells, QStringList{QStringLiteral("領収")});
    EXPECT_EQ(jobs[0].setups[0].paper, LayoutPaper::A3);
    EXPECT_TRUE(jobs[0].setups[0].landscape) << "the way up its template is drawn";
    EXPECT_FALSE(receipt->setRange(QStringLiteral("B3"), QStringLiteral("x"))) << "a closed book takes nothing";
    EXPECT_FALSE(receipt->printPage());

    invoice->close();
    ASSERT_EQ(jobs.size(), 2u);
    // Both invoice pages arrive in one call, in the order they were taken.
    EXPECT_EQ(jobs[1].cells, (QStringList{QStringLiteral("請求 1"), QStringLiteral("請求 2")}));
    for (const xlsx::PageSetup &setup : jobs[1].setups) {
        // B4 still, although the choice has stood at A3 since the receipt was opened.
        EXPECT_EQ(setup.paper, LayoutPaper::B4);
        EXPECT_TRUE(setup.landscape);
    }
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u'\n').toStdString();
}

// A print stopped by an error drops its book: the pages it took go out.
TEST_F(ExcelTemplateTest, ABookDroppedWithoutClosingSendsThePagesItTook) {
    useConverter(test::copyingConverter);
    QStringList printed;
    host->printPdf = [&](const QStringList &pdfs) {
        printed = cellOfPages(pdfs, 3, 2);
        return true;
    };
    {
        const auto book = Excel::TemplateBook::open(QStringLiteral("共通請求書"), options());
        ASSERT_TRUE(book);
        book->setRange(QStringLiteral("B3"), QStringLiteral("1,000"));
        book->printPage();
        // No printPage follows, so this text belongs to no page and must not go out.
        book->setRange(QStringLiteral("B3"), QStringLiteral("half filled"));
        // The book is still alive; its pages leave only when the block ends and destroys it.
        EXPECT_TRUE(printed.isEmpty());
    }
    EXPECT_EQ(printed, QStringList{QStringLiteral("1,000")});
}

namespace {

// The two conditions, and whether a copy is expected: only a copy that was asked for together with
// layout 7 is made.
struct CopyCase {
    bool asked;
    int layout;
    bool copied;
};

// GoogleTest finds this function by its argument's type and uses it to describe a case in its
// messages, so it has to stay in the namespace of CopyCase.
void PrintTo(const CopyCase &c, std::ostream *os) {
    *os << "copy " << (c.asked ? "asked" : "not asked") << ", layout " << c.layout;
}

// WithParamInterface adds GetParam without a second Test base, which the fixture already brings.
class DeliveryNoteCopyTest : public ExcelTemplateTest, public ::testing::WithParamInterface<CopyCase> {};

}  // namespace

// The printer choice offers the copy to the slip screen alone (see the
// printer choice's tests); what it answered travels with the print.
TEST_P(DeliveryNoteCopyTest, IsMadeWithLayout7WhenThePrinterChoiceAskedForIt) {
    const CopyCase c = GetParam();
    // The copies go into this folder; what happens without it is the subject of a test of its own
    // below.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Excel"))));
    slipCopyAsked = c.asked;
    session.gSlipLayout = c.layout;
    // An afternoon time, to show the 24-hour clock in the name: 15:04:09 ends it in 15-04-09, the
    // hour set straight after the day.
    now = QDateTime(QDate(2004, 3, 5), QTime(15, 4, 9));
    useConverter(test::copyingConverter);
    QStringList headings;
    host->printPdf = [&](const QStringList &pdfs) {
        // I1, the cell that carries the heading in the kept copy.
        headings = cellOfPages(pdfs, 1, 9);
        return true;
    };
    printTwoPages();

    const QStringList copies = QDir(path(QStringLiteral("Excel"))).entryList(QDir::Files, QDir::Name);
    if (!c.copied) {
        EXPECT_TRUE(copies.isEmpty());
        // Two empty texts, not an empty list: both pages were still printed.
        EXPECT_EQ(headings, (QStringList{QString(), QString()}));
        return;
    }
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u'\n').toStdString();
    ASSERT_EQ(copies, (QStringList{QStringLiteral("納品書2004030515-04-09.xlsx"),
                                   QStringLiteral("納品書2004030515-04-09_2.xlsx")}));
    // The kept copy is the filled page with the heading added, not a bare template.
    const xlsx::Book copy = read(path(QStringLiteral("Excel/納品書2004030515-04-09.xlsx")));
    EXPECT_EQ(copy.value(1, 9).text, QStringLiteral("納  品  書"));
    EXPECT_EQ(copy.value(3, 2).text, QStringLiteral("1,000"));
    EXPECT_EQ(copy.value(1, 1).text, QStringLiteral("請求書"));
    // The heading stands in the kept file only: every printed page shows
    // the template's own I1, and the title beside it is not cut by it.
    EXPECT_EQ(headings, (QStringList{QString(), QString()}));
}

INSTANTIATE_TEST_SUITE_P(Cases, DeliveryNoteCopyTest,
                         ::testing::Values(CopyCase{true, 7, true}, CopyCase{false, 7, false}, CopyCase{true, 8, false},
                                           CopyCase{false, 8, false}));

TEST_F(ExcelTemplateTest, AMissingCopyFolderIsToldAndThePagesStillPrint) {
    // Both conditions for a copy hold, but the Excel folder is not made.
    slipCopyAsked = true;
    session.gSlipLayout = 7;
    useConverter(test::copyingConverter);
    int pages = 0;
    host->printPdf = [&](const QStringList &pdfs) {
        pages = int(pdfs.size());
        return true;
    };
    printTwoPages();
    EXPECT_EQ(pages, 2);
    // One message for each page whose copy could not be saved.
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_TRUE(alerts[0].contains(path(QStringLiteral("Excel/納品書2004030509-07-02.xlsx")))) << alerts[0].toStdString();
    // The missing folder is not created on the way, and no page is left behind.
    EXPECT_EQ(files(), QStringList{QStringLiteral("Prt/共通請求書.xlsx")});
}

TEST_F(ExcelTemplateTest, ARunSendsThePagesOfAllItsBooksTogetherAtItsEnd) {
    ASSERT_TRUE(QFile::copy(templateFile, path(QStringLiteral("Prt/共通領収証.xlsx"))));
    useConverter(test::copyingConverter);
    std::vector<QStringList> jobs;
    host->printPdf = [&](const QStringList &pdfs) {
        jobs.push_back(cellOfPages(pdfs, 3, 2));
        return true;
    };
    {
        // Lives in a block of its own, because its destruction sends the pages and the last checks
        // need that to have happened.
        Excel::TemplateRun run;
        for (const char *customer : {"山田", "佐藤"}) {
            const auto book = Excel::TemplateBook::open(QStringLiteral("共通領収証"), options(), &run);
            ASSERT_TRUE(book);
            book->setRange(QStringLiteral("B3"), QString::fromUtf8(customer));
            book->printPage();
            // With a run, closing only leaves the page to it; the same template is opened anew for
            // the next customer.
            book->close();
        }
        const auto book = Excel::TemplateBook::open(QStringLiteral("共通請求書"), options(), &run);
        ASSERT_TRUE(book);
        book->setRange(QStringLiteral("B3"), QStringLiteral("請求"));
        book->printPage();
        book->close();
        EXPECT_TRUE(jobs.empty()) << "nothing of the run goes out while it lasts";

        // Another print meanwhile, of no run, goes out alone when it closes.
        const auto alone = Excel::TemplateBook::open(QStringLiteral("共通請求書"), options());
        ASSERT_TRUE(alone);
        alone->setRange(QStringLiteral("B3"), QStringLiteral("単独"));
        alone->printPage();
        alone->close();
        // The lone print overtakes the run, which was begun earlier and still holds three pages.
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_EQ(jobs[0], QStringList{QStringLiteral("単独")});
    }
    ASSERT_EQ(jobs.size(), 2u);
    // One job for books of two templates, in the order their pages were taken.
    EXPECT_EQ(jobs[1], (QStringList{QStringLiteral("山田"), QStringLiteral("佐藤"), QStringLiteral("請求")}));
}

TEST_F(ExcelTemplateTest, WithoutTheOfficeSuiteARunSavesEachPageUnderItsTemplatesName) {
    ASSERT_TRUE(QFile::copy(templateFile, path(QStringLiteral("Prt/共通領収証.xlsx"))));
    {
        Excel::TemplateRun run;
        for (const char *name : {"共通領収証", "共通請求書"}) {
            const auto book = Excel::TemplateBook::open(QString::fromUtf8(name), options(), &run);
            ASSERT_TRUE(book);
            // Nothing was filled in; an untouched template can be taken as a page too.
            book->printPage();
            book->close();
        }
    }
    // The run tells the user once, not once for each book.
    EXPECT_EQ(alerts.size(), 1);
    // Both pages have the same time stamp, but their template names differ, so neither needs a _2.
    EXPECT_EQ(files(), (QStringList{QStringLiteral("Prt/共通請求書.xlsx"), QStringLiteral("Prt/共通領収証.xlsx"),
                                    QStringLiteral("共通請求書20040305090702.xlsx"),
                                    QStringLiteral("共通領収証20040305090702.xlsx")}));
}

// Every page goes out on the paper the printer choice holds when it is
// taken, the way up its template is drawn (a landscape sheet turned
// upright would only print smaller); the template file keeps its own.
TEST_F(ExcelTemplateTest, APageIsSetUpForThePaperThePrinterChoiceHolds) {
    useConverter(test::copyingConverter);
    QStringList handed;
    host->printPdf = [&](const QStringList &pdfs) {
        for (const QString &pdf : pdfs) {
            // The handed files are not there to read after the print, so each is copied out. The
            // running count gives page0, page1 and page2.
            const QString kept = tools.filePath(QStringLiteral("page%1.xlsx").arg(handed.size()));
            EXPECT_TRUE(QFile::copy(pdf, kept));
            handed << kept;
        }
        return true;
    };
    // The numbers are the paper codes expected in the workbook: 12 for B4, 9 for A4, 8 for A3.
    // Landscape is expected even where portrait is chosen.
    const struct { LayoutPaper chosen; int paper; bool landscape; } cases[] = {
        {{LayoutPaper::B4, LayoutPaper::Landscape}, 12, true},
        {{LayoutPaper::A4, LayoutPaper::Portrait}, 9, true},
        {{LayoutPaper::A3, LayoutPaper::Portrait}, 8, true},
    };
    {
        Excel::TemplateRun run;
        for (const auto &c : cases) {
            // Changed between books of the same run: the paper belongs to each book, not to the
            // run.
            chosenPaper = c.chosen;
            const auto book = Excel::TemplateBook::open(QStringLiteral("共通請求書"), options(), &run);
            ASSERT_TRUE(book);
            EXPECT_TRUE(book->printPage());
            book->close();
        }
    }
    // One page for each case in the same order, so the index i below matches file and case.
    ASSERT_EQ(handed.size(), int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::optional<xlsx::PageSetup> setup = read(handed[int(i)]).pageSetup();
        ASSERT_TRUE(setup.has_value()) << i;
        EXPECT_EQ(setup->paper, cases[i].paper) << i;
        EXPECT_EQ(setup->landscape, cases[i].landscape) << i;
    }
    EXPECT_EQ(contentOf(templateFile), templateBytes) << "the template itself is never changed";
    // Reads the paper from the template by its name, with no book open.
    const std::optional<LayoutPaper> own = Excel::TemplatePaper(QStringLiteral("共通請求書"));
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->orientation, LayoutPaper::Landscape);
}
