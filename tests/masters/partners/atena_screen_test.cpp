// The address printing screen as the menu opens it.
#include "masters/partners/AtenaPrt_frm.h"

#include "shell/Dispatcher.h"
#include "support/MenuSessionTest.h"
#include "support/ModalAnswer.h"
#include "support/PdfReading.h"
#include "support/TestServices.h"
#include "platform/print/PrinterCatalog.h"
#include "print/PrintTestSupport.h"
#include "print/dialog.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zv;

namespace {

class AtenaScreenTest : public test::MenuSessionTest {
protected:
    void SetUp() override {
        MenuSessionTest::SetUp();
        running().gPrintPreview = -1;
        running().db().execute("INSERT INTO Tor (Code, TbnCode, Namae, Tenmei, Yubin, Addr1, Addr2, KeishoCode) VALUES "
                          "(10, 1, '山田酒店', '', '422-0001', '静岡県A市B町３－１２', '', 1), "
                          "(11, 1, '丸一商事', '駅前店', '4220002', '静岡県A市C町', '', 2), "
                          "(12, 1, '無番地商店', '', '', '静岡県A市D町', '', 1)");
        running().db().execute("INSERT INTO Zip7 (Code, Addr) VALUES (4220009, '静岡県A市E町')");
        session.dispatcher().DispatchMenu(QStringLiteral("宛名発行"));
        screen = dynamic_cast<AtenaPrt_frm *>(session.workForms().find("AtenaPrt_frm", ""));
        ASSERT_NE(screen, nullptr);
        screen->setSheetPrinter([this](const QStringList &lines) { sheets << lines; });
    }
    void enterCode(const QString &code) {
        screen->ebox[0]->setText(code);
        QTest::keyClick(screen->ebox[0], Qt::Key_Return);
    }
    // The texts of the sheet's FREE lines.
    static QStringList texts(const QStringList &lines) {
        QStringList out;
        for (const QString &line : lines)
            if (line.startsWith("<FREE>")) out << line.section(',', 2);
        return out;
    }
    AtenaPrt_frm *screen = nullptr;
    QList<QStringList> sheets;
};

}  // namespace

TEST_F(AtenaScreenTest, ACustomersAddressIsIssuedOnAnEnvelope) {
    enterCode("10");
    EXPECT_EQ(screen->ebox[2]->text(), QStringLiteral("〒422-0001"));
    EXPECT_EQ(screen->ebox[1]->text(), "42200013-12");
    EXPECT_EQ(screen->ebox[5]->text(), QStringLiteral("山田酒店  様"));
    EXPECT_EQ(screen->focusWidget(), screen->Command[0]);
    QTest::keyClick(screen->Command[0], Qt::Key_Return);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(texts(sheets[0]), (QStringList{"〒422-0001", "静岡県A市B町３－１２", "", "山田酒店  様", "", ""}));
    EXPECT_TRUE(sheets[0].contains("<FREE>960,960,〒422-0001"));
    EXPECT_TRUE(screen->ebox[0]->text().isEmpty()) << "the screen is cleared after the issue";
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

// The preview setting is the one the screen was opened with: the menu
// turning it off meanwhile brings no printer choice to this screen.
TEST_F(AtenaScreenTest, TheScreenPreviewsAsItWasOpenedWhateverTheMenuChangesMeanwhile) {
    running().gPrintPreview = 0;
    test::ModalAnswer printerChoice({"ｷｬﾝｾﾙ"});
    enterCode("10");
    QTest::keyClick(screen->Command[0], Qt::Key_Return);
    EXPECT_EQ(printerChoice.count(), 0);
    EXPECT_EQ(sheets.size(), 1);
}

TEST_F(AtenaScreenTest, AnAddressWithoutAPostalCodeIsNotIssued) {
    enterCode("12");
    EXPECT_EQ(dialogs.alerts, QStringList{"自動検索は失敗しました｡ "});
    EXPECT_EQ(screen->ebox[2]->text(), "?\?\?-?\?\?\?");
    EXPECT_TRUE(screen->ebox[1]->text().isEmpty());
    screen->Command[0]->click();
    EXPECT_TRUE(sheets.isEmpty());
    EXPECT_EQ(dialogs.alerts.size(), 2);
    EXPECT_EQ(screen->ebox[0]->text(), "12") << "the boxes stay";
}

TEST_F(AtenaScreenTest, ATypedAddressGetsItsPostalCodeFromTheFirstAddressLine) {
    screen->cbox[0]->setCurrentIndex(3);
    screen->ebox[3]->setText(QStringLiteral("静岡県A市E町５"));
    screen->ebox[5]->setText(QStringLiteral("鈴木様"));
    EXPECT_TRUE(screen->MakeBarcodeNumber());
    EXPECT_EQ(screen->ebox[2]->text(), QStringLiteral("〒422-0009"));
    screen->Command[0]->click();
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_TRUE(texts(sheets[0]).contains(QStringLiteral("〒422-0009")));
}

TEST_F(AtenaScreenTest, LabelsOfARangeFillSheetsAndNameTheCodesWithoutPostalCode) {
    screen->cbox[1]->setCurrentIndex(2);
    screen->PrintAddressRange(0, 10, 12, 5);
    ASSERT_EQ(sheets.size(), 2) << "one full sheet and the three labels left, put out at the range's end";
    EXPECT_EQ(screen->labelPosition(), -1);
    EXPECT_EQ(texts(sheets[0]).count(QStringLiteral("丸一商事")), 5);
    EXPECT_EQ(texts(sheets[0]).count(QStringLiteral("駅前店  御中")), 5) << "on a label the shop name has its own line";
    EXPECT_EQ(texts(sheets[1]).count(QStringLiteral("無番地商店  様")), 3);
    const QStringList all = texts(sheets[0]) + texts(sheets[1]);
    EXPECT_FALSE(all.contains("?\?\?-?\?\?\?"));
    EXPECT_EQ(all.count(QStringLiteral("〒422-0001")) + all.count(QStringLiteral("〒422-0002")), 10);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].endsWith("12")) << dialogs.alerts[0].toStdString();
}

TEST_F(AtenaScreenTest, AnOpenLabelSheetIsPutOutWhenTheScreenCloses) {
    screen->cbox[1]->setCurrentIndex(2);
    for (const char *count : {"", "0", "abc", "32768"}) {
        enterCode("10");
        dialogs.answers = {count};
        screen->Command[0]->click();
        EXPECT_TRUE(sheets.isEmpty()) << count;
    }
    EXPECT_EQ(dialogs.alerts.size(), 4);
    enterCode("10");
    dialogs.answers = {"3"};
    screen->Command[0]->click();
    EXPECT_EQ(screen->labelPosition(), 2);
    EXPECT_TRUE(sheets.isEmpty());
    screen->close();
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(texts(sheets[0]).count(QStringLiteral("山田酒店  様")), 3);
}

TEST_F(AtenaScreenTest, ASheetPrintedToPdfHoldsTheAddressAsText) {
    QTemporaryDir pdfFolder;
    screen->session().gPrintPreview = 0;
    // Printers of the test's own, so the choice below counts for this test alone.
    const test::TestServices pdfOutput({.printers = std::make_shared<test::FakePrinters>(), .pdfFolder = pdfFolder.path()});
    dialog::SetDefaultPrinter(print::pdfPrinterName());
    screen->setSheetPrinter([this](const QStringList &lines) { AtenaPrt_frm::PrintWithEngine(screen->session(), lines); });
    test::ModalAnswer printerChoice({"OK"});
    screen->cbox[1]->setCurrentIndex(2);
    enterCode("11");
    dialogs.answers = {"2"};
    screen->Command[0]->click();
    screen->close();
    const QStringList pdfs = test::pdfFilesIn(pdfFolder.path());
    ASSERT_EQ(pdfs.size(), 1);
    const QString text = test::pdfToText(QDir(pdfFolder.path()).filePath(pdfs[0]), {"-layout"});
    EXPECT_EQ(text.count(QStringLiteral("丸一商事")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("〒422-0002")), 2) << text.toStdString();
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith(QStringLiteral("PDFファイルに保存しました。"))) << dialogs.alerts[0].toStdString();
}

TEST_F(AtenaScreenTest, ACancelledPrinterChoiceOrAPrinterErrorPrintsNothingAndKeepsTheBoxes) {
    screen->cbox[1]->setCurrentIndex(2);
    enterCode("10");
    dialogs.answers = {"2"};
    screen->Command[0]->click();  // two labels in preview: the sheet stays open at 1
    ASSERT_EQ(screen->labelPosition(), 1);

    screen->session().gPrintPreview = 0;
    enterCode("11");
    {
        test::ModalAnswer printerChoice({"ｷｬﾝｾﾙ"});
        dialogs.answers = {"3"};
        screen->Command[0]->click();
        EXPECT_EQ(printerChoice.count(), 1);
    }
    EXPECT_EQ(screen->labelPosition(), 1);
    EXPECT_EQ(screen->ebox[0]->text(), "11");
    EXPECT_TRUE(sheets.isEmpty());

    screen->cbox[1]->setCurrentIndex(0);
    screen->setSheetPrinter([](const QStringList &) { throw std::runtime_error("printer gone"); });
    {
        test::ModalAnswer printerChoice({"OK"});
        screen->Command[0]->click();
    }
    EXPECT_EQ(dialogs.errors, QStringList{"エラーコード：482\nプリンタエラーです。プリンタを正しく接続してください。\n"});
    EXPECT_EQ(screen->ebox[0]->text(), "11") << "the boxes stay";
    EXPECT_EQ(screen->ebox[5]->text(), QStringLiteral("丸一商事"));
}
