// The spreadsheet forms filled on the generated templates and turned into
// PDF by the office suite itself.

#include "billing/ScreensFromTheMenu.h"
#include "support/CopyingConverter.h"
#include "billing/invoices/InvoiceFixture.h"
#include "billing/invoices/InvoiceForms.h"

#include "billing/invoices/Seikyu_frm.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipPrinting.h"
#include "slips/print/SlipPrintHandOff.h"
#include "slips/print/SlipSpreadsheets.h"
#include "support/ModalAnswer.h"
#include "support/PdfReading.h"

#include <QLineEdit>
#include <QPushButton>
#include "slips/print/Slip_prn.h"

#include "print/Excel.h"
#include "print/ExcelHost.h"
#include "print/ExcelOutput.h"
#include "print/ExcelPdf.h"
#include "print/dialog.h"

#include "print/PaperNames.h"
#include "print/PdfCharacters.h"
#include "print/PdfLayoutCheck.h"
#include "print/Prt_frm.h"
#include "support/PrinterChoice.h"
#include "support/TestServices.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <set>
#include <optional>

namespace zv::test {
namespace {

QString runProgram(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class SpreadsheetPdfTest : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        previousFolder = QDir::currentPath();
        QDir::setCurrent(folder.path());
        office = Excel::findOfficeProgram();
        ASSERT_FALSE(office.isEmpty()) << "LibreOffice (soffice) is needed: scripts/install-deps.sh installs it";
        const QString generator =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../zorvek-templates"));
        QProcess make;
        make.start(generator, {folder.filePath(QStringLiteral("Prt"))});
        ASSERT_TRUE(make.waitForFinished(30000) && make.exitCode() == 0) << generator.toStdString();
        host->officeProgram = [this] { return office; };
        host->printPdf = [this](const QStringList &pdfs) {
            ++conversions;
            for (const QString &pdf : pdfs) texts << pdfToText(pdf);
            return true;
        };
        sheets.emplace(Services{.spreadsheets = host});
    }
    void TearDown() override {
        sheets.reset();
        QDir::setCurrent(previousFolder);
        InvoiceTest::TearDown();
    }

    // A table of runs pays for one start of the office suite, not one a
    // run: each run's books are copied aside as the printer would get them
    // (the runs still convert once each, through a copier), and
    // convertCollected() turns them all into PDF in one real conversion.
    void collectBooks() {
        const QString copier = folder.filePath(QStringLiteral("copier"));
        ASSERT_TRUE(writeCopyingConverter(copier));
        ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("books"))));
        host->officeProgram = [copier] { return copier; };
        host->printPdf = [this](const QStringList &copies) {
            ++conversions;
            QStringList books;
            for (const QString &copy : copies) {
                const QString book =
                    folder.filePath(QStringLiteral("books/%1.xlsx").arg(collected.size() * 100 + books.size()));
                if (!QFile::copy(copy, book)) return false;
                books << book;
            }
            collected << books;
            return true;
        };
    }
    // The PDF files of each run's books, in the order the runs were made.
    QList<QStringList> convertCollectedToPdf() {
        QStringList all;
        for (const QStringList &books : std::as_const(collected)) all += books;
        QStringList pdfs;
        QString error;
        const QString out = folder.filePath(QStringLiteral("pdf"));
        QDir().mkpath(out);
        EXPECT_TRUE(Excel::convertToPdf(office, all, out, &pdfs, &error)) << error.toStdString();
        QList<QStringList> runs;
        for (const QStringList &books : std::as_const(collected)) {
            QStringList files;
            for (int i = 0; i < books.size() && !pdfs.isEmpty(); ++i) files << pdfs.takeFirst();
            runs << files;
        }
        return runs;
    }
    // The pdftotext of each run's pages, in the order the runs were made.
    QList<QStringList> convertCollected() {
        QList<QStringList> runs = convertCollectedToPdf();
        for (QStringList &files : runs)
            for (QString &file : files) file = pdfToText(file);
        return runs;
    }

    QTemporaryDir folder;
    QString previousFolder;
    // The size of every page of the file, in millimetres.
    static QList<QSizeF> pageSizesOf(const QString &pdf) {
        QList<QSizeF> sizes;
#ifdef ZORVEK_HAVE_POPPLER
        if (const auto doc = openPdf(pdf))
            for (int i = 0; i < doc->numPages(); ++i) sizes << doc->page(i)->pageSizeF() * (25.4 / 72);
#else
        Q_UNUSED(pdf);
#endif
        return sizes;
    }
    QString office;
    QStringList texts;  // pdftotext of every PDF printed
    int conversions = 0;
    // The bridge's desktop the runs print through; a test may replace a call of it.
    std::shared_ptr<Excel::Host> host = std::make_shared<Excel::Host>(Excel::ProgramHost());
    std::optional<TestServices> sheets;
    QList<QStringList> collected;  // the books of each run, by collectBooks()
};

TEST_F(SpreadsheetPdfTest, ARunOfTwoCustomersIsOnePdfWithTheirNamesAndAmounts) {
    addCustomer(1, 20, QStringLiteral("山田商店"));
    monthRow(1, 0, 6, {0, 0, 12000, 0, 0, 0, 1200});
    addSale(501, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(12000)}});
    addCustomer(2, 20, QStringLiteral("佐藤酒店"));
    monthRow(2, 0, 6, {5000, 0, 0, 0, 0, 0, 0});

    invoices::RunInput in = input();
    in.choice.commonSheet = true;
    const invoices::RunResult r = invoices::InvoiceRun(session(), in).SelectInvoiceCustomers();
    ASSERT_FALSE(r.failed) << r.error.toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(conversions, 1) << "the run's pages go out together";
    const QString all = texts.join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("山田商店"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("13,200"))) << "the first customer's billed amount";
    EXPECT_TRUE(all.contains(QStringLiteral("佐藤酒店")));
    EXPECT_TRUE(all.contains(QStringLiteral("5,000")));
    EXPECT_TRUE(all.contains(QStringLiteral("今回御請求額"))) << all.toStdString();
}

TEST_F(SpreadsheetPdfTest, TheCommonDeliveryNoteShowsItsCustomerAndTotalInBothCopies) {
    addCustomer(1, 20, QStringLiteral("山田商店"));
    addSale(501, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(12345)}});
    SlipSpreadsheets::Run(SlipSpreadsheets::Form::Common, session(), {501});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(conversions, 1);
    const QString all = texts.join(u'\n');
    EXPECT_EQ(all.count(QStringLiteral("山田商店")), 2) << all.toStdString();
    EXPECT_GE(all.count(QStringLiteral("12,345")), 2);
    EXPECT_TRUE(all.contains(QStringLiteral("No.501")));
}

// A name with a character beyond the common kanji set (𠮷) prints whole
// on a spreadsheet form: the office suite sets it in the fallback font,
// which holds it and travels embedded in the file, and gives it back as
// text, in ink.
TEST_F(SpreadsheetPdfTest, ANameBeyondTheCommonKanjiPrintsInAnEmbeddedFontThatHasIt) {
    const QString name = QStringLiteral("𠮷野家商店");
    addCustomer(1, 20, name);
    monthRow(1, 0, 6, {0, 0, 12000, 0, 0, 0, 1200});
    addSale(501, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(12000)}});
    QStringList pdfs;
    host->printPdf = [&](const QStringList &pages) {
        for (const QString &page : pages) {
            pdfs << folder.filePath(QStringLiteral("page-%1.pdf").arg(pdfs.size()));
            if (!QFile::copy(page, pdfs.last())) return false;
        }
        return true;
    };
    invoices::RunInput in = input();
    in.choice.commonSheet = true;
    const invoices::RunResult r = invoices::InvoiceRun(session(), in).SelectInvoiceCustomers();
    ASSERT_FALSE(r.failed) << r.error.toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    ASSERT_EQ(pdfs.size(), 1);

    const QString text = pdfToText(pdfs[0]);
    EXPECT_TRUE(text.contains(name)) << text.toStdString();
    EXPECT_EQ(pdfCharactersWithoutInk(pdfs[0]), QString());
    // pdffonts: name, type, encoding, then emb sub uni and the object's
    // number and generation. Of the installed fonts only IPAmj Mincho has 𠮷.
    const QStringList fonts = runProgram(QStringLiteral("pdffonts"), {pdfs[0]}).split(u'\n');
    const auto fallback = std::find_if(fonts.begin(), fonts.end(), [](const QString &line) {
        return line.section(u' ', 0, 0).endsWith(QStringLiteral("+IPAmjMincho"));
    });
    ASSERT_NE(fallback, fonts.end()) << fonts.join(u'\n').toStdString();
    const QStringList columns = fallback->split(u' ', Qt::SkipEmptyParts);
    ASSERT_GE(columns.size(), 5);
    EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes")) << "embedded: " << fallback->toStdString();
}

// Text of the PDFs without blanks: an amount one digit a box reads as
// its digits.
QString squeezed(const QStringList &texts) {
    QString all = texts.join(QString());
    all.remove(QRegularExpression(QStringLiteral("\\s")));
    return all;
}

struct InvoiceCase {
    int layout;
    const char *billed;  // as the form shows the amount billed
};

TEST_F(SpreadsheetPdfTest, EveryInvoiceLayoutShowsItsCustomerAndAmountBilled) {
    addCustomer(1, 20, QStringLiteral("山田商店"));
    monthRow(1, 0, 6, {10000, 4000, 20000, 0, 0, 0, 2000});
    addSale(501, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(12345)}, {0, Currency(7655)}});
    s.gTaxRateAfter = Currency(10);
    const InvoiceCase cases[] = {{5, "28,000"}, {11, "28,000"}, {12, "20,000"}, {16, "28,000"}};
    collectBooks();
    for (const InvoiceCase &c : cases) {
        conversions = 0;
        const std::optional<LayoutPaper> paper = invoices::InvoiceRun::PaperOf(input(6, 20, c.layout).choice);
        ASSERT_TRUE(paper.has_value());
        dialog::SetPaper(paper->paper, paper->orientation);  // as the printer choice opens
        const invoices::RunResult r = invoices::InvoiceRun(session(), input(6, 20, c.layout)).SelectInvoiceCustomers();
        ASSERT_FALSE(r.failed) << r.error.toStdString();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
        EXPECT_EQ(conversions, 1) << c.layout;
    }
    const QList<QStringList> runs = convertCollected();
    ASSERT_EQ(runs.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QString all = squeezed(runs[int(i)]);
        EXPECT_TRUE(all.contains(QStringLiteral("山田商店"))) << cases[i].layout << all.toStdString();
        EXPECT_TRUE(all.contains(QString::fromUtf8(cases[i].billed))) << cases[i].layout << all.toStdString();
    }
}

// The printer choice of a spreadsheet invoice shows the paper its pages
// come out on: A4, the way up its template is set up for.
TEST_F(SpreadsheetPdfTest, EverySpreadsheetInvoiceComesOutOnThePaperItsPrinterChoiceShows) {
#ifndef ZORVEK_HAVE_POPPLER
    GTEST_SKIP() << "built without poppler-qt6";
#endif
    addCustomer(1, 20, QStringLiteral("山田商店"));
    monthRow(1, 0, 6, {10000, 4000, 20000, 0, 0, 0, 2000});
    addSale(501, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(12345)}, {0, Currency(7655)}});
    dialog::SetPaper(12, LayoutPaper::Landscape);  // what a markup invoice printed before left
    const struct {
        int layout;
        bool common, detail;
        const char *orientation;
    } cases[] = {{0, true, false, "縦"}, {5, false, false, "縦"}, {11, false, false, "縦"}, {12, false, false, "横"},
                 {16, false, true, "縦"}};
    QStringList shown;  // the orientation each printer choice opened on
    collectBooks();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        invoices::RunInput in = input(6, 20, c.layout);
        in.choice.commonSheet = c.common;
        in.choice.detailBox = c.detail;
        Prt_frm choice(nullptr, invoices::InvoiceRun::PrintName(in.choice), invoices::InvoiceRun::PaperOf(in.choice));
        const QStringList paper = shownPaperAndOrientation(choice);
        EXPECT_EQ(paper, (QStringList{print::paperName(LayoutPaper::A4), QString::fromUtf8(c.orientation)}));
        shown << paper.last();
        pressOk(choice);
        const invoices::RunResult r = invoices::InvoiceRun(session(), in).SelectInvoiceCustomers();
        ASSERT_FALSE(r.failed) << r.error.toStdString();
    }
    const QList<QStringList> runs = convertCollectedToPdf();
    ASSERT_EQ(runs.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].layout);
        const QSizeF a4 = shown[int(i)] == QStringLiteral("横") ? QSizeF(297, 210) : QSizeF(210, 297);
        QList<QSizeF> sizes;
        for (const QString &pdf : runs[int(i)]) sizes << pageSizesOf(pdf);
        ASSERT_FALSE(sizes.isEmpty());
        for (const QSizeF &page : sizes) {
            EXPECT_NEAR(page.width(), a4.width(), 1.5);
            EXPECT_NEAR(page.height(), a4.height(), 1.5);
        }
    }
}

// What a reader finds in a saved PDF file: each page's text and size in
// millimetres, and the fonts (all embedded where the file keeps its text).
struct SavedPdf {
    QStringList pageTexts;
    QList<QSizeF> pageSizes;
    int fonts = 0, embeddedFonts = 0;
};

SavedPdf readSavedPdf(const QString &file) {
    SavedPdf pdf;
#ifdef ZORVEK_HAVE_POPPLER
    if (const auto doc = openPdf(file)) {
        for (int i = 0; i < doc->numPages(); ++i) {
            pdf.pageTexts << doc->page(i)->text(QRectF());
            pdf.pageSizes << doc->page(i)->pageSizeF() * (25.4 / 72);
        }
        for (const Poppler::FontInfo &font : doc->fonts()) {
            ++pdf.fonts;
            pdf.embeddedFonts += font.isEmbedded() ? 1 : 0;
        }
    }
#else
    Q_UNUSED(file);
#endif
    return pdf;
}

// The paper the printer choice shows, in millimetres the way it lies
// ("A4、210 x 297 mm", "横").
QSizeF shownPaper(const QWidget &choice) {
    static const QRegularExpression size(QStringLiteral("(\\d+) x (\\d+) mm"));
    const QStringList paper = shownPaperAndOrientation(choice);
    const QRegularExpressionMatch m = size.match(paper.first());
    const QSizeF upright(m.captured(1).toDouble(), m.captured(2).toDouble());
    return paper.last() == QStringLiteral("横") ? upright.transposed() : upright;
}

// Whether the template of that name is drawn across.
bool drawnAcross(const QString &templateName) {
    const std::optional<LayoutPaper> paper = Excel::TemplatePaper(templateName);
    return paper && paper->orientation == LayoutPaper::Landscape;
}

// Every spreadsheet form, printed through its own routine after its
// printer choice was confirmed, is saved by the PDF entry as the office
// suite made it: the form's text in embedded fonts, every page on the
// paper the choice shows, also where the operator chose another paper
// than the template's, the way up its own sheet is drawn (the detail
// sheet of an upright invoice comes out across). (All forms are converted
// in one start of the office suite; each run's pages then go through the
// program's own output.)
TEST_F(SpreadsheetPdfTest, EverySpreadsheetFormSavesItsTextInEmbeddedFontsOnThePaperTheChoiceShows) {
#ifndef ZORVEK_HAVE_POPPLER
    GTEST_SKIP() << "built without poppler-qt6";
#endif
    addCustomer(1, 20, QStringLiteral("山田商店"));
    monthRow(1, 0, 6, {10000, 4000, 20000, 0, 0, 0, 2000});
    addSale(501, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(12345)}, {0, Currency(7655)}});
    s.gTaxRateAfter = Currency(10);
    dialog::SetPaper(LayoutPaper::B4, LayoutPaper::Landscape);  // what a markup print before left
    const auto invoice = [this](int layout, bool common, bool detail) {
        return [this, layout, common, detail] {
            invoices::RunInput in = input(6, 20, layout);
            in.choice.commonSheet = common;
            in.choice.detailBox = detail;
            const invoices::RunResult r = invoices::InvoiceRun(session(), in).SelectInvoiceCustomers();
            EXPECT_FALSE(r.failed) << r.error.toStdString();
        };
    };
    const auto invoicePaper = [](int layout, bool common, bool detail) {
        invoices::RunInput in = input(6, 20, layout);
        in.choice.commonSheet = common;
        in.choice.detailBox = detail;
        return invoices::InvoiceRun::PaperOf(in.choice);
    };
    // The templates of the sheets the run prints.
    const auto invoiceSheets = [](int layout, bool common, bool detail) {
        invoices::RunInput in = input(6, 20, layout);
        in.choice.commonSheet = common;
        in.choice.detailBox = detail;
        QStringList sheets;
        for (const invoices::InvoiceForm form : invoices::FormsOf(in.choice))
            sheets << invoices::InvoiceForms::SheetOf(form);
        return sheets;
    };
    const auto noteSheet = [](SlipSpreadsheets::Form form) { return QStringList{SlipSpreadsheets::TemplateOf(form)}; };
    const auto note = [this](SlipSpreadsheets::Form form) {
        return [this, form] {
            if (form == SlipSpreadsheets::Form::Invoice) Slip_prn(session()).FillMeiFromSlip(501);
            SlipSpreadsheets::Run(form, session(), {501});
        };
    };
    const struct {
        const char *name;
        std::optional<LayoutPaper> drawnFor;  // what the choice opens on
        std::optional<LayoutPaper> chosen;    // another paper the operator picks
        std::function<void()> print;
        QStringList sheets;  // the templates it prints on
    } forms[] = {
        {"invoice 0, common sheet", invoicePaper(0, true, false), {}, invoice(0, true, false), invoiceSheets(0, true, false)},
        {"invoice 5 with its detail sheet", invoicePaper(5, false, true), {}, invoice(5, false, true),
         invoiceSheets(5, false, true)},
        {"invoice 11", invoicePaper(11, false, false), {}, invoice(11, false, false), invoiceSheets(11, false, false)},
        {"invoice 12", invoicePaper(12, false, false), {}, invoice(12, false, false), invoiceSheets(12, false, false)},
        {"invoice 16 with its statement", invoicePaper(16, false, true), {}, invoice(16, false, true),
         invoiceSheets(16, false, true)},
        {"note 7", Slip_prn::ChoicePaperOf(7), {}, note(SlipSpreadsheets::Form::Type7), noteSheet(SlipSpreadsheets::Form::Type7)},
        {"note 7 on B4 across", Slip_prn::ChoicePaperOf(7), LayoutPaper{LayoutPaper::B4, LayoutPaper::Landscape},
         note(SlipSpreadsheets::Form::Type7), noteSheet(SlipSpreadsheets::Form::Type7)},
        {"note 8", Slip_prn::ChoicePaperOf(8), {}, note(SlipSpreadsheets::Form::Common), noteSheet(SlipSpreadsheets::Form::Common)},
        {"note 14", Slip_prn::ChoicePaperOf(14), {}, note(SlipSpreadsheets::Form::Type14), noteSheet(SlipSpreadsheets::Form::Type14)},
        {"note 16", Slip_prn::ChoicePaperOf(16), {}, note(SlipSpreadsheets::Form::Type16), noteSheet(SlipSpreadsheets::Form::Type16)},
        {"slip as invoice", Slip_prn::InvoicePaper(), {},
         note(SlipSpreadsheets::Form::Invoice), noteSheet(SlipSpreadsheets::Form::Invoice)},
    };
    QList<QSizeF> shown;
    collectBooks();
    for (const auto &form : forms) {
        SCOPED_TRACE(form.name);
        ASSERT_TRUE(form.drawnFor.has_value()) << "the choice opens on the form's own paper";
        Prt_frm choice(nullptr, QString::fromUtf8(form.name), form.drawnFor);
        if (form.chosen) choosePaperInPageSetup(choice, form.chosen->paper, form.chosen->orientation == LayoutPaper::Landscape);
        pressOk(choice);
        shown << shownPaper(choice);
        form.print();
    }
    const QList<QStringList> runs = convertCollectedToPdf();
    ASSERT_EQ(runs.size(), std::size(forms));

    // Each run's pages go out as the program sends them, to the PDF entry.
    dialog::SetDefaultPrinter(print::pdfPrinterName());
    for (size_t i = 0; i < std::size(forms); ++i) {
        SCOPED_TRACE(forms[i].name);
        const QStringList before = QDir(pdfFolder.path()).entryList(QDir::Files);
        ASSERT_TRUE(print::printPdfPages(runs[int(i)]));
        QStringList saved = QDir(pdfFolder.path()).entryList(QDir::Files);
        for (const QString &file : before) saved.removeOne(file);
        ASSERT_EQ(saved.size(), 1) << "one file of the run's pages";
        const SavedPdf pdf = readSavedPdf(QDir(pdfFolder.path()).filePath(saved[0]));
        ASSERT_FALSE(pdf.pageSizes.isEmpty());
        QString text = pdf.pageTexts.join(QString());
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        EXPECT_TRUE(text.contains(QStringLiteral("山田商店"))) << "text to search and copy: " << text.toStdString();
        EXPECT_GT(pdf.fonts, 0);
        EXPECT_EQ(pdf.embeddedFonts, pdf.fonts) << "every font travels with the file";
        // The paper shown, turned the way each sheet is drawn: every page
        // on it one of those ways, each way on a page.
        const QSizeF upright = shown[int(i)].width() > shown[int(i)].height() ? shown[int(i)].transposed() : shown[int(i)];
        std::set<bool> across, seen;
        for (const QString &sheet : forms[i].sheets) across.insert(drawnAcross(sheet));
        for (const QSizeF &page : pdf.pageSizes) {
            const bool pageAcross = page.width() > page.height();
            const QSizeF expected = pageAcross ? upright.transposed() : upright;
            EXPECT_TRUE(across.count(pageAcross)) << "a page " << (pageAcross ? "across" : "upright");
            EXPECT_NEAR(page.width(), expected.width(), 1.5);
            EXPECT_NEAR(page.height(), expected.height(), 1.5);
            seen.insert(pageAcross);
        }
        EXPECT_EQ(seen, across) << "each sheet comes out the way it is drawn";
    }
}

// Layout 5's foot adds the slips' amounts and the month's tax: the month's
// purchases, not the amount the sheet bills (a balance brought forward
// of 26,444 makes that 33,044).
TEST_F(SpreadsheetPdfTest, Layout5CaptionsItsFootAsTheMonthsPurchases) {
    addCustomer(1, 20, QStringLiteral("山田商店"));
    monthRow(1, 0, 6, {26444, 0, 6000, 0, 0, 0, 600});
    addSale(501, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(6000)}});
    invoices::RunInput in = input(6, 20, 5);
    in.choice.detailBox = false;
    const invoices::RunResult r = invoices::InvoiceRun(session(), in).SelectInvoiceCustomers();
    ASSERT_FALSE(r.failed) << r.error.toStdString();
    ASSERT_EQ(texts.size(), 1);
    const QString sheet = texts[0];
    EXPECT_TRUE(sheet.contains(QStringLiteral("33,044"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("6,600")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("今回御買上計")));
    EXPECT_EQ(sheet.count(QStringLiteral("御請求額")),
              sheet.count(QStringLiteral("今回御請求額")) + sheet.count(QStringLiteral("前回御請求額")))
        << "御請求額 captions only the amounts billed\n" << sheet.toStdString();
}

// Ten-digit balances and amounts stand inside their boxes on the
// spreadsheet invoices that print them (layout 11's seven digit boxes
// refuse them), the slips' lines as wide as the forms' digit boxes take.
TEST_F(SpreadsheetPdfTest, EverySpreadsheetInvoiceHoldsItsFiguresInsideTheirBoxes) {
#ifndef ZORVEK_HAVE_POPPLER
    GTEST_SKIP() << "built without poppler-qt6";
#endif
    addCustomer(1, 20, QStringLiteral("山田商店"));
    monthRow(1, 0, 6, {Currency(1234567890), Currency(1111111111), Currency(9999999), 0, 0, 0, Currency(999999)});
    QList<QPair<int, Currency>> lines;
    for (int i = 0; i < 9; ++i) lines << qMakePair(0, Currency(1111111));
    addSale(501, 1, 0, QDate(2024, 6, 3), 6, lines);
    s.gTaxRateAfter = Currency(10);
    // Layout 12 shows the unit price of a line whole, shrunk to its column.
    const struct {
        int layout;
        bool common;
        const char *whole = nullptr;  // a figure shown uncut
    } cases[] = {{0, true}, {5, false}, {12, false, "1,111,111.00"}, {16, false}};
    collectBooks();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        invoices::RunInput in = input(6, 20, c.layout);
        in.choice.commonSheet = c.common;
        const std::optional<LayoutPaper> paper = invoices::InvoiceRun::PaperOf(in.choice);
        ASSERT_TRUE(paper.has_value());
        dialog::SetPaper(paper->paper, paper->orientation);  // as the printer choice opens
        const invoices::RunResult r = invoices::InvoiceRun(session(), in).SelectInvoiceCustomers();
        ASSERT_FALSE(r.failed) << r.error.toStdString();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    }
    const QList<QStringList> runs = convertCollectedToPdf();
    ASSERT_EQ(runs.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].layout);
        ASSERT_FALSE(runs[int(i)].isEmpty());
        QStringList faults;
        QString text;
        for (const QString &pdf : runs[int(i)]) {
            faults << pdfLayoutFaults(pdf);
            text += pdfToText(pdf);
        }
        if (cases[i].whole) {
            EXPECT_TRUE(text.contains(QString::fromLatin1(cases[i].whole))) << text.toStdString();
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.mid(0, 12).join(u'\n').toStdString();
    }
}

struct SlipCase {
    SlipSpreadsheets::Form form;
    const char *total;  // the slip's total as the form shows it
};

TEST_F(SpreadsheetPdfTest, EverySlipFormShowsItsCustomerAndTotal) {
    addCustomer(1, 20, QStringLiteral("山田商店"));
    addSale(501, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(12345)}, {0, Currency(7655)}});
    const SlipCase cases[] = {{SlipSpreadsheets::Form::Type7, "22,000"},
                              {SlipSpreadsheets::Form::Type14, "22,000"},
                              {SlipSpreadsheets::Form::Type16, "20000"},
                              {SlipSpreadsheets::Form::Invoice, "20,000"}};
    collectBooks();
    for (const SlipCase &c : cases) {
        conversions = 0;
        // The printer choice holds the form's own paper, as it opens on it.
        const std::optional<LayoutPaper> paper = Excel::TemplatePaper(SlipSpreadsheets::TemplateOf(c.form));
        ASSERT_TRUE(paper.has_value());
        dialog::SetPaper(paper->paper, paper->orientation);
        if (c.form == SlipSpreadsheets::Form::Invoice) Slip_prn(session()).FillMeiFromSlip(501);
        SlipSpreadsheets::Run(c.form, session(), {501});
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
        EXPECT_EQ(conversions, 1) << SlipSpreadsheets::FormName(c.form).toStdString();
    }
    const QList<QStringList> runs = convertCollected();
    ASSERT_EQ(runs.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QString form = SlipSpreadsheets::FormName(cases[i].form);
        const QString all = squeezed(runs[int(i)]);
        EXPECT_TRUE(all.contains(QStringLiteral("山田商店"))) << form.toStdString() << all.toStdString();
        EXPECT_TRUE(all.contains(QString::fromUtf8(cases[i].total))) << form.toStdString() << all.toStdString();
    }
}

// From the menu and the slip screen, as a user prints them.
class SpreadsheetPdfFromScreens : public ScreensFromTheMenu<SpreadsheetPdfTest> {
protected:
    // The program's slip printing, its printer choice answered at once.
    static std::shared_ptr<const slips::SlipPrintServices> printingWithoutChoice() {
        auto handOffs = std::make_shared<slips::SlipPrintServices>(*slipprint::SlipPrintHandOffs());
        handOffs->choosePrinter = [](QWidget *, const slips::DeliveryLayout &) { return std::optional<slips::PrinterChoice>(slips::PrinterChoice{}); };
        return handOffs;
    }
};

TEST_F(SpreadsheetPdfFromScreens, F9OnASalesSlipUnderLayout8GivesTheCommonNote) {
    addCustomer(1, 20, QStringLiteral("山田商店"));
    addSale(501, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(12345)}});
    s.gSlipLayout = 8;
    const TestServices printing({.slipPrinting = printingWithoutChoice()});
    const QString why = slips::PrintSlipAfterSave(session(), *slips::SlipKind::of(QStringLiteral("Dur")), 501, false, nullptr);
    EXPECT_TRUE(why.isEmpty()) << why.toStdString();
    EXPECT_EQ(conversions, 1);
    const QString all = texts.join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("山田商店"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("12,345")));
    EXPECT_TRUE(all.contains(QStringLiteral("納")) && all.contains(QStringLiteral("品")));
}

TEST_F(SpreadsheetPdfFromScreens, ARangeOfCommonNotesIsOneConversionInSlipOrder) {
    addCustomer(1, 20, QStringLiteral("山田商店"));
    addCustomer(2, 20, QStringLiteral("佐藤酒店"));
    addSale(501, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(12345)}});
    addSale(502, 2, 0, QDate(2024, 6, 4), 6, {{0, Currency(54321)}});
    s.gSlipLayout = 8;
    const TestServices printing({.slipPrinting = printingWithoutChoice()});
    const slips::RangePrintResult result = slips::PrintSlipRange(session(), 501, 502, false, nullptr);
    EXPECT_TRUE(result.message.isEmpty()) << result.message.toStdString();
    EXPECT_EQ(conversions, 1) << "the range's notes go out in one conversion and one print job";
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("山田商店"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].contains(QStringLiteral("佐藤酒店"))) << texts[1].toStdString();
}

TEST_F(SpreadsheetPdfFromScreens, TheMenusInvoiceRunUnderLayout0WithTheCommonSettingsPrintsTheCommonInvoice) {
    addCustomer(1, 20, QStringLiteral("山田商店"));
    monthRow(1, 0, 6, {0, 0, 12000, 0, 0, 0, 1200});
    addSale(501, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(12000)}});
    s.gInvoiceLayout = 0;
    s.gCommonExcelInvoice1 = s.gCommonExcelInvoice2 = s.gCommonExcelInvoice3 = 1;
    invoices::Seikyu_frm *form = open<invoices::Seikyu_frm>(QStringLiteral("請求書 発行"));
    ASSERT_NE(form, nullptr);
    form->ebox[0]->setText("6");
    form->ebox[1]->setText("20");
    {
        ModalAnswer printer({QStringLiteral("OK")});
        form->Command->click();
    }
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(dialogs.alerts[0], QStringLiteral("請求書を 1 枚発行しました。\n請求書番号：100"));
    EXPECT_EQ(conversions, 1);
    const QString all = texts.join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("山田商店"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("13,200")));
    EXPECT_TRUE(all.contains(QStringLiteral("今回御請求額")));
}

}  // namespace
}  // namespace zv::test
