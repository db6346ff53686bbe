// Prints as objects of their own: two jobs built side by side, their
// lines and columns added in turn, each sent whole to its own PDF file.

#include "PrintTestSupport.h"
#include "support/PdfReading.h"
#include "support/TestServices.h"

#include <QDir>
#include <QTemporaryDir>
#include <optional>

namespace zv::test {
namespace {

// Drives the print engine through its job objects and checks that one job takes nothing from
// another. The fixture sends PDF prints to a temporary folder and makes the PDF entry the default
// printer, so each document sent becomes a file there, which is read back as one text per page.
// The first test works on those files and on the jobs' recorded documents; the second reads only
// recorded documents, where font name and size can be compared directly. Splitting at form feeds
// leaves an empty piece after the last one, "a\fb\f" giving three pieces for two pages, and that
// piece is dropped.
QStringList pdfPages(const QString &path) {
    QStringList pages = pdfToText(path, {QStringLiteral("-layout")}).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

class PrintJobs : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        // The folder must exist before its path goes into the services; a failure here also keeps
        // the test body from running.
        ASSERT_TRUE(folder.isValid());
        pdfOutput.emplace(Services{.pdfFolder = folder.path()});
        dialog::SetDefaultPrinter(print::pdfPrinterName());
    }
    // The pages of every PDF file written, by file (in the order written).
    QList<QStringList> printedFiles() const {
        QList<QStringList> files;
        const QDir dir(folder.path());
        // Qt's Time order puts the newest file first, so Reversed gives the oldest first and index
        // 0 is the first job printed.
        for (const QString &name : pdfFilesIn(dir.path(), QDir::Time | QDir::Reversed))
            files << pdfPages(dir.filePath(name));
        return files;
    }
    static PrintColumn column(const char *heading, const char *source, const char *kind, const char *format,
                              bool totalled = false) {
        PrintColumn c;
        PB::ClearColumn(c);
        // Headings are Japanese and need UTF-8; source, kind and format are plain ASCII.
        c.Heading = QString::fromUtf8(heading);
        c.Source = QString::fromLatin1(source);
        c.Kind = QString::fromLatin1(kind);
        c.Format = QString::fromLatin1(format);
        c.Gap = 100;
        c.Totalled = totalled;
        return c;
    }
    QTemporaryDir folder;
    // Declared after the folder, so it is destroyed before the folder is removed.
    std::optional<TestServices> pdfOutput;  // the PDF prints go to `folder`
};

TEST_F(PrintJobs, AnInvoiceAndAListBuiltSideBySideComeOutWholeAndApart) {
    // Four rows to a customer: TorCode 2 owns rows 5 to 8 of the 12, with amounts of 100 times the
    // row number.
    const db::DatabasePtr sales = salesFixture(12, 4);
    PrintJobState invoice;
    PrintJobState list;
    PB::BeginJob(invoice);
    PB::BeginJob(list);
    invoice.Data = openRows(sales, "SELECT * FROM Uri WHERE TorCode = 2 ORDER BY No");
    list.Data = openRows(sales, "SELECT * FROM Uri ORDER BY No");

    // Every step of the one build followed by the same step of the other.
    PB::AddColumn(invoice, column("品名", "Namae", "S", "10"));
    PB::AddColumn(list, column("品名", "Namae", "S", "10"));
    PB::AddColumn(invoice, column("請求金額", "Gaku", "N", "###,###,##0", true));
    PB::AddColumn(list, column("金額", "Gaku", "N", "###,###,##0", true));
    const QStringList invoiceLines{"<AREA>11000,15000", "<FONT>ＭＳ 明朝", "<SIZE>10", "<FREE>1440,1000,請求書",
                                   "<FREE>1440,1440,得意先２御中", "<LOCATE>0,2400", "<ZOUBUN>300", "<DTCNT>10",
                                   "<DTPOS>"};
    const QStringList listLines{"<AREA>11000,15000", "<FONT>ＭＳ 明朝", "<SIZE>10", "<FREE>1440,1440,売上一覧表",
                                "<LOCATE>0,2000", "<ZOUBUN>300", "<DTCNT>5", "<DTPOS>"};
    // The invoice has nine lines and the list eight, so the last pass adds only the invoice's
    // <DTPOS>.
    for (qsizetype i = 0; i < qMax(invoiceLines.size(), listLines.size()); ++i) {
        if (i < invoiceLines.size()) PB::AddLine(invoice, invoiceLines[i]);
        if (i < listLines.size()) PB::AddLine(list, listLines[i]);
    }

    // The order of these two calls decides which file is files[0] below.
    PB::PrintDocument(invoice);
    PB::PrintDocument(list);

    const QList<QStringList> files = printedFiles();
    ASSERT_EQ(files.size(), 2);
    const QStringList &invoicePages = files[0];
    const QStringList &listPages = files[1];

    // Four rows fit within the invoice's <DTCNT> of 10.
    ASSERT_EQ(invoicePages.size(), 1);
    EXPECT_TRUE(invoicePages[0].contains("請求書"));
    EXPECT_TRUE(invoicePages[0].contains("得意先２御中"));
    EXPECT_TRUE(invoicePages[0].contains("請求金額"));
    EXPECT_FALSE(invoicePages[0].contains("売上一覧表"));
    for (int n = 5; n <= 8; ++n) EXPECT_TRUE(invoicePages[0].contains(QStringLiteral("商品%1").arg(n))) << n;
    // Row 4 is the last one of the customer before.
    EXPECT_FALSE(invoicePages[0].contains("商品4"));
    EXPECT_TRUE(invoicePages[0].contains("2,600"));  // 500 + 600 + 700 + 800

    // Twelve rows at five a page fill pages of 5, 5 and 2.
    ASSERT_EQ(listPages.size(), 3);
    for (const QString &page : listPages) {
        EXPECT_TRUE(page.contains("売上一覧表"));
        EXPECT_FALSE(page.contains("請求書"));
        // The list's own heading 金額 is part of 請求金額, so only the longer text tells the two apart.
        EXPECT_FALSE(page.contains("請求金額"));
    }
    EXPECT_TRUE(listPages[0].contains("商品1"));
    EXPECT_TRUE(listPages[2].contains("商品12"));
    EXPECT_TRUE(listPages[2].contains("7,800"));  // the running sum of every row

    // Each job keeps the pages of its own run.
    EXPECT_EQ(PB::LastDocument(invoice).pageCount(), 1);
    // Both are asked after both prints, so pages held in common would give the same count twice.
    EXPECT_EQ(PB::LastDocument(list).pageCount(), 3);
}

// A print that names no font of its own starts on the printer's font and
// size, whatever font and size the print before it ended on.
TEST_F(PrintJobs, APrintStartsOnThePrintersOwnFontWhateverThePrintBeforeLeft) {
    // Each call builds a fresh job that ends with the call, so a font carried over could only come
    // from outside the job.
    const auto textOfRun = [](const QStringList &lines, const QString &text) {
        PrintJobState job;
        PB::BeginJob(job);
        for (const QString &line : lines) PB::AddLine(job, line);
        PB::RunJob(job);
        return PB::LastDocument(job).find(0, text);
    };
    const QStringList plain{"<FREE>1440,1440,売上一覧表"};
    const std::optional<print::RecordedDocument::Text> alone = textOfRun(plain, "売上一覧表");
    ASSERT_TRUE(alone.has_value());

    // The two entries differ in both font and size, so at least one differs from the printer's own
    // in each, whatever those are.
    const struct { const char *font; int size; } before[] = {{"ＭＳ ゴシック", 20}, {"ＭＳ 明朝", 6}};
    for (const auto &b : before) {
        const QStringList styled{QStringLiteral("<FONT>%1").arg(QString::fromUtf8(b.font)),
                                 QStringLiteral("<SIZE>%1").arg(b.size), "<FREE>1440,1440,請求書"};
        const std::optional<print::RecordedDocument::Text> styledText = textOfRun(styled, "請求書");
        ASSERT_TRUE(styledText.has_value());
        // Without this, a style that never took effect would let the comparisons below pass
        // without testing anything.
        ASSERT_EQ(styledText->fontSize, b.size) << "the print before ends on its own size";

        const std::optional<print::RecordedDocument::Text> after = textOfRun(plain, "売上一覧表");
        ASSERT_TRUE(after.has_value()) << b.font;
        EXPECT_EQ(after->fontName, alone->fontName) << b.font;
        EXPECT_EQ(after->fontSize, alone->fontSize) << b.font;
    }
}

}  // namespace
}  // namespace zv::test
