/*
 * Issues receipts from month rows and reads back what would have been printed. SetUp moves into a
 * temporary folder and swaps the office program for a script that only copies, so each "PDF"
 * reaching printPdf is still a workbook whose cells can be read. printPdf stores the chosen cells
 * of each one in pages, which the tests compare with the amounts they put in. TearDown has to undo
 * the services and the folder before the base fixture closes.
 */
#include "support/CopyingConverter.h"
#include "InvoiceFixture.h"

#include "billing/invoices/ReceiptIssue.h"
#include "platform/xlsx/XlsxBook.h"
#include "platform/xlsx_fixture.h"
#include "print/ExcelHost.h"
#include "support/TestServices.h"

#include <QFile>
#include <optional>

namespace zv::test {
namespace {


class ReceiptIssueTest : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        // Saved before the first ASSERT, so TearDown can still go back when SetUp stops early.
        previousFolder = QDir::currentPath();
        QDir::setCurrent(folder.path());
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("Prt")));
        const QString converter = folder.filePath(QStringLiteral("soffice"));
        ASSERT_TRUE(writeCopyingConverter(converter));
        Excel::Host h = Excel::ProgramHost();
        h.officeProgram = [converter] { return converter; };
        h.printPdf = [this](const QStringList &pdfs) {
            for (const QString &pdf : pdfs) {
                xlsx::Book book;
                QString error;
                EXPECT_TRUE(book.open(pdf, QStringLiteral("Sheet1"), &error)) << error.toStdString();
                // The name stands on the page twice; the seven amounts share row 23, seven columns
                // apart.
                pages << QStringList{book.value(6, 3).text,  book.value(35, 3).text, book.value(23, 2).text,
                                     book.value(23, 9).text, book.value(23, 16).text, book.value(23, 23).text,
                                     book.value(23, 30).text, book.value(23, 37).text, book.value(23, 44).text};
            }
            return true;
        };
        // Comes last because the host is copied here; later changes to h would not reach the
        // program.
        sheets.emplace(Services{.spreadsheets = std::make_shared<const Excel::Host>(h)});
    }
    void TearDown() override {
        sheets.reset();
        // The folder is deleted only with the fixture object, after TearDown, so the process must
        // have left it by then.
        QDir::setCurrent(previousFolder);
        InvoiceTest::TearDown();
    }
    // Left out of SetUp so that a test can run without the template.
    void withTemplate() { ASSERT_TRUE(makeSampleTemplate(QStringLiteral("Prt/共通領収証.xlsx"))); }

    QTemporaryDir folder;
    QString previousFolder;
    QList<QStringList> pages;
    std::optional<TestServices> sheets;
};

TEST_F(ReceiptIssueTest, CustomersWhoOweSomethingGetOnePageWithTheirAmounts) {
    withTemplate();
    addCustomer(1, 20, QStringLiteral(" 山田商店 "));
    monthRow(1, 0, 6, {10000, 8000, 20000, -1000, -500, 0, 950});
    addCustomer(2, 20, QStringLiteral("佐藤"));  // only a balance: a receipt for it
    monthRow(2, 0, 6, {700});
    addCustomer(3, 20, QStringLiteral("鈴木"));  // settled and nothing bought: none
    // 700 brought forward less 700 received leaves nothing to bill.
    monthRow(3, 0, 6, {700, 700});
    addCustomer(4, 20, QStringLiteral("田中"));  // no month row: none
    EXPECT_EQ(invoices::SelectReceiptCustomers(session(), {6, 20}), 2);
    ASSERT_EQ(pages.size(), 2) << "both receipts go out in one print";
    // The name is trimmed. 10,000 - 8,000 leaves 2,000; the two adjustments -1,000 and -500 share
    // one cell; 2,000 + 20,000 - 1,500 + 950 = 21,450.
    EXPECT_EQ(pages[0], (QStringList{"山田商店", "山田商店", "10,000", "8,000", "2,000", "20,000", "-1,500", "950", "21,450"}));
    EXPECT_EQ(pages[1], (QStringList{"佐藤", "佐藤", "700", "0", "700", "0", "0", "0", "700"}));
}

TEST_F(ReceiptIssueTest, AMissingTemplateStopsTheIssueAndSaysWhichFile) {
    addCustomer(1);
    monthRow(1, 0, 6, {700});
    EXPECT_THROW(invoices::SelectReceiptCustomers(session(), {6, 20}), std::exception);
    EXPECT_TRUE(pages.isEmpty());
    ASSERT_FALSE(messages.isEmpty());
    // The messages are joined because the template's name may stand in any of them.
    EXPECT_TRUE(messages.join("\n").contains(QStringLiteral("共通領収証"))) << messages.join("\n").toStdString();
}

}  // namespace
}  // namespace zv::test
