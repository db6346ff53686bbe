// The partner price list from the price screen's print: the paper hint,
// the printer choice, then the pages filled on the template and handed to
// the printer; a missing template named in the message.

#include "PricesFixture.h"
#include "platform/xlsx/XlsxBook.h"
#include "platform/xlsx_fixture.h"
#include "print/ExcelHost.h"
#include "print/PrintTestSupport.h"
#include "print/Prt_frm.h"
#include "support/PrinterChoice.h"
#include "prices/PriceSheet.h"
#include "support/CopyingConverter.h"
#include "support/FakeDialogs.h"
#include "support/ModalAnswer.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

using namespace zv;
using namespace zv::prices;

namespace {

// Runs the price sheet's print through to the printer without a real printer or office program.
// SetUp takes the program's host and replaces two of its hooks: one names the converter to run,
// the other receives the converted files and records four cells of each page in pages. The working
// directory is a temporary folder, where the tests put the template under Prt. printList then
// drives the print, and the tests read pages and dialogs.alerts.
class PriceSheetPrintTest : public test::PricesFixture {
protected:
    void SetUp() override {
        PricesFixture::SetUp();
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        printers->printers = {test::laserPrinter()};
        printers->systemDefault = test::laserPrinter().name;
        Excel::Host h = Excel::ProgramHost();
        // Reads converter when called, not now, so useConverter can set the path after SetUp has
        // built the services.
        h.officeProgram = [this] { return converter; };
        h.printPdf = [this](const QStringList &pdfs) {
            for (const QString &pdf : pdfs) {
                // The copying converter hands the filled workbook on unchanged, so the "PDF" still
                // opens as a book and its cells can be read.
                xlsx::Book page;
                QString error;
                EXPECT_TRUE(page.open(pdf, QStringLiteral("Sheet1"), &error)) << error.toStdString();
                pages << QStringList{page.value(2, 3).text, page.value(2, 6).text, page.value(6, 4).text,
                                     page.value(7, 4).text};  // size codes D6, D7
            }
            return true;
        };
        services.emplace(Services{.printers = printers, .spreadsheets = std::make_shared<const Excel::Host>(h)});
        addCustomer(10, "山田商店");
        addProduct("100", "清酒");
        // One size more than a page holds: sizes 1 to 67 fill the first page, and 68 stands alone
        // on the second.
        for (int i = 1; i <= 68; ++i) {
            addSize("100", QString::number(i), QStringLiteral("容量%1").arg(i));
            exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Kake, Tanka, IFlag) VALUES (10, ?, ?, 80, 100, 1)",
                 {code("100"), code(QString::number(i))});
        }
    }
    // The services hold hooks that point back to this fixture, so they go first. The old working
    // directory returns before the temporary folder is removed with the members.
    void TearDown() override {
        services.reset();
        QDir::setCurrent(previous);
        PricesFixture::TearDown();
    }
    void useConverter() {
        converter = QDir(folder.path()).filePath(QStringLiteral("soffice"));
        ASSERT_TRUE(test::writeCopyingConverter(converter));
    }
    // Prints customer 10's list, the printer choice answered by `ok`.
    void printList(bool ok) {
        // Must exist before the print starts, because the call below blocks in the printer choice
        // until it is answered.
        test::ModalAnswer answer([ok](QWidget *w) {
            auto *choice = qobject_cast<Prt_frm *>(w);
            ASSERT_NE(choice, nullptr);
            ok ? test::pressOk(*choice) : test::pressCancel(*choice);
        });
        PrintPriceSheet(nullptr, session, PriceKind::of("Tka"), 10);
    }

    QTemporaryDir folder;
    QString previous;
    QString converter;
    std::shared_ptr<test::FakePrinters> printers = std::make_shared<test::FakePrinters>();
    std::optional<test::TestServices> services;
    test::FakeDialogs dialogs;
    QVector<QStringList> pages;
};

TEST_F(PriceSheetPrintTest, PagesOfTheTemplateGoToThePrinter) {
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("Prt")));
    ASSERT_TRUE(test::makeSampleTemplate(QDir(folder.path()).filePath(QStringLiteral("Prt/得意先別単価.xlsx"))));
    useConverter();
    printList(true);
    // The whole list is compared, so any message beyond the paper hint fails the test.
    EXPECT_EQ(dialogs.alerts, QStringList{"Ａ４縦を設定してください。"}) << dialogs.alerts.join('\n').toStdString();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0], (QStringList{"10:山田商店", "1 ページ", "1", "2"}));
    EXPECT_EQ(pages[1], (QStringList{"10:山田商店", "2 ページ", "68", ""}));
}

// Template and converter are both in place, which leaves the cancelled choice as the only reason
// for no pages.
TEST_F(PriceSheetPrintTest, CancelledChoicePrintsNothing) {
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("Prt")));
    ASSERT_TRUE(test::makeSampleTemplate(QDir(folder.path()).filePath(QStringLiteral("Prt/得意先別単価.xlsx"))));
    useConverter();
    printList(false);
    EXPECT_TRUE(pages.isEmpty());
}

TEST_F(PriceSheetPrintTest, MissingTemplateIsNamed) {
    printList(true);
    EXPECT_TRUE(pages.isEmpty());
    // The hint comes before the template is missed; the size is asserted first because both
    // entries are indexed below.
    ASSERT_EQ(dialogs.alerts.size(), 2) << dialogs.alerts.join('\n').toStdString();
    EXPECT_EQ(dialogs.alerts[0], QStringLiteral("Ａ４縦を設定してください。"));
    EXPECT_TRUE(dialogs.alerts[1].contains(QStringLiteral("得意先別単価.xlsx"))) << dialogs.alerts[1].toStdString();
}

}  // namespace
