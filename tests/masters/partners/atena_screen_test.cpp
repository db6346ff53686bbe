// The address printing screen as the menu opens it.
#include "masters/partners/AtenaPrt_frm.h"

#include "shell/Dispatcher.h"
#include "support/MenuSessionTest.h"
#include "support/ModalAnswer.h"
#include "support/PdfReading.h"
#include "support/ScreenControls.h"
#include "support/TestServices.h"
#include "platform/print/PrinterCatalog.h"
#include "print/PrintTestSupport.h"
#include "print/dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

using namespace zv;

namespace {

// Runs the address printing screen on a real menu session with three customers: 10 has a
// hyphenated postal code, 11 a shop name and a postal code without hyphen, 12 no postal code at
// all. The sheets are caught before they reach the print engine, so a test reads them as line
// lists; clearing `catching` lets them through, and `printerGone` makes the output fail.
class AtenaScreenTest : public test::MenuSessionTest {
protected:
    void SetUp() override {
        MenuSessionTest::SetUp();
        // Set before open(), because the screen keeps the value it is opened with. With -1 it
        // previews and asks for no printer.
        running().gPrintPreview = -1;
        running().db().execute("INSERT INTO Tor (Code, TbnCode, Namae, Tenmei, Yubin, Addr1, Addr2, KeishoCode) VALUES "
                          "(10, 1, '山田酒店', '', '422-0001', '静岡県A市B町３－１２', '', 1), "
                          "(11, 1, '丸一商事', '駅前店', '4220002', '静岡県A市C町', '', 2), "
                          "(12, 1, '無番地商店', '', '', '静岡県A市D町', '', 1)");
        // The only town the postal-code search can find. Customer 12 lives in another one, so the
        // search fails for it.
        running().db().execute("INSERT INTO Zip7 (Code, Addr) VALUES (4220009, '静岡県A市E町')");
        open();
    }
    // The screen as the menu opens it.
    void open() {
        session.dispatcher().DispatchMenu(QStringLiteral("宛名発行"));
        screen = dynamic_cast<AtenaPrt_frm *>(session.workForms().find("AtenaPrt_frm", ""));
        ASSERT_NE(screen, nullptr);
    }
    // Closed (its open label sheet put out), and opened again printing
    // instead of previewing.
    void reopenPrinting() {
        // The setting has to change between closing and opening: the old screen would go on
        // previewing.
        screen->close();
        running().gPrintPreview = 0;
        open();
    }
    // As the tests use them, 0 is the code, 1 the barcode number, 2 the postal code, 3 the first
    // address line and 5 the first name line.
    QLineEdit *box(int index) const { return test::control<QLineEdit>(*screen, QStringLiteral("ebox%1").arg(index)); }
    // List 0 chooses where the address comes from, list 1 the paper: 0 there is the business
    // envelope, 2 the labels.
    QComboBox *list(int index) const { return test::control<QComboBox>(*screen, QStringLiteral("cbox%1").arg(index)); }
    QPushButton *button(int index) const { return test::control<QPushButton>(*screen, QStringLiteral("Command%1").arg(index)); }
    // Setting the text alone looks nothing up; the Enter sent to the box does, and on success
    // moves the focus to the issue button.
    void enterCode(const QString &code) {
        box(0)->setText(code);
        QTest::keyClick(box(0), Qt::Key_Return);
    }
    // The texts of the sheet's FREE lines.
    static QStringList texts(const QStringList &lines) {
        // section() takes everything from the third field on, so a comma inside a printed text is
        // kept.
        QStringList out;
        for (const QString &line : lines)
            if (line.startsWith("<FREE>")) out << line.section(',', 2);
        return out;
    }
    // Found among the session's work forms and looked up anew by each open(), so it must not be
    // used between a close and the next open().
    AtenaPrt_frm *screen = nullptr;
    QList<QStringList> sheets;
    // The sheets caught in place of the print engine while `catching`; a
    // printer gone away while `printerGone`.
    bool catching = true, printerGone = false;
    // The returned value tells whether the sheet was taken: true ends its way here, false sends it
    // on to the print engine. Declared after the members the lambda uses, so it is destroyed
    // before them.
    const test::TestServices sheetsCaught{{.addressSheets = [this](const QStringList &lines) {
        if (printerGone) throw std::runtime_error("printer gone");
        if (catching) sheets << lines;
        return catching;
    }}};
};

}  // namespace

TEST_F(AtenaScreenTest, ACustomersAddressIsIssuedOnAnEnvelope) {
    enterCode("10");
    EXPECT_EQ(box(2)->text(), QStringLiteral("〒422-0001"));
    // The postal digits 4220001 run straight into the 3-12 taken from ３－１２ in the address.
    EXPECT_EQ(box(1)->text(), "42200013-12");
    EXPECT_EQ(box(5)->text(), QStringLiteral("山田酒店  様"));
    EXPECT_EQ(screen->focusWidget(), button(0));
    QTest::keyClick(button(0), Qt::Key_Return);
    ASSERT_EQ(sheets.size(), 1);
    // Empty address and name lines are printed as empty texts, so an envelope has six FREE lines
    // whatever is filled in.
    EXPECT_EQ(texts(sheets[0]), (QStringList{"〒422-0001", "静岡県A市B町３－１２", "", "山田酒店  様", "", ""}));
    EXPECT_TRUE(sheets[0].contains("<FREE>960,960,〒422-0001"));
    EXPECT_TRUE(box(0)->text().isEmpty()) << "the screen is cleared after the issue";
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

// The preview setting is the one the screen was opened with: the menu
// turning it off meanwhile brings no printer choice to this screen.
TEST_F(AtenaScreenTest, TheScreenPreviewsAsItWasOpenedWhateverTheMenuChangesMeanwhile) {
    running().gPrintPreview = 0;
    // Stands ready to cancel a printer choice; its count of 0 below shows that none came up.
    test::ModalAnswer printerChoice({"ｷｬﾝｾﾙ"});
    enterCode("10");
    QTest::keyClick(button(0), Qt::Key_Return);
    EXPECT_EQ(printerChoice.count(), 0);
    EXPECT_EQ(sheets.size(), 1);
}

TEST_F(AtenaScreenTest, AnAddressWithoutAPostalCodeIsNotIssued) {
    enterCode("12");
    EXPECT_EQ(dialogs.alerts, QStringList{"自動検索は失敗しました｡ "});
    EXPECT_EQ(box(2)->text(), "〒") << "the box keeps what it held: no stand-in figure";
    EXPECT_TRUE(box(1)->text().isEmpty());
    button(0)->click();
    EXPECT_TRUE(sheets.isEmpty());
    // The first alert came from the lookup, the second from the refused issue.
    EXPECT_EQ(dialogs.alerts.size(), 2);
    EXPECT_EQ(box(0)->text(), "12") << "the boxes stay";
}

// A code no partner has, or one that is no number, is refused in the code
// box, naming it, the focus kept there with the text selected; nothing is
// shown, and a failed postal-code search is not what the operator is told.
TEST_F(AtenaScreenTest, ACodeNoPartnerHasIsRefusedInItsBox) {
    const struct {
        int source;  // 種別: 0 customers, 2 suppliers
        const char *typed;
        QString refusal;
    } cases[] = {
        {0, "99", QStringLiteral("「コード」にコード99はありません。\nメニューの「得意先」で登録してください。")},
        {2, "10", QStringLiteral("「コード」にコード10はありません。\nメニューの「仕入先」で登録してください。")},
        {0, "1a", QStringLiteral("「コード」には数値を入力してください。")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Code 10 is a customer but no supplier, so the second case passes only if the lookup
        // follows the chosen source.
        list(0)->setCurrentIndex(c.source);
        dialogs.alerts.clear();
        box(0)->setFocus();
        enterCode(QString::fromLatin1(c.typed));
        EXPECT_EQ(dialogs.alerts, QStringList{c.refusal});
        EXPECT_EQ(screen->focusWidget(), box(0));
        EXPECT_EQ(box(0)->selectedText(), box(0)->text());
        EXPECT_TRUE(box(5)->text().isEmpty());
        EXPECT_TRUE(box(1)->text().isEmpty());
    }
    // A refusal leaves nothing behind that would stop the next good code from being looked up.
    list(0)->setCurrentIndex(0);
    enterCode("10");
    EXPECT_EQ(box(5)->text(), QStringLiteral("山田酒店  様"));
    EXPECT_EQ(screen->focusWidget(), button(0));
}

TEST_F(AtenaScreenTest, ATypedAddressGetsItsPostalCodeFromTheFirstAddressLine) {
    // With this source the address is typed in, with no code to look up.
    list(0)->setCurrentIndex(3);
    box(3)->setText(QStringLiteral("静岡県A市E町５"));
    box(5)->setText(QStringLiteral("鈴木様"));
    // The search runs when the button receives the focus, so the event is sent directly instead of
    // typing through every box. Zip7 holds the town without its house number, yet ５ at the end of
    // the line does not spoil the match.
    QFocusEvent toTheButton(QEvent::FocusIn, Qt::TabFocusReason);  // the keys reach "発 行"
    QApplication::sendEvent(button(0), &toTheButton);
    EXPECT_FALSE(box(1)->text().isEmpty()) << "the barcode number is made";
    EXPECT_EQ(box(2)->text(), QStringLiteral("〒422-0009"));
    button(0)->click();
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_TRUE(texts(sheets[0]).contains(QStringLiteral("〒422-0009")));
}

TEST_F(AtenaScreenTest, LabelsOfARangeFillSheetsAndNameTheCodesWithoutPostalCode) {
    list(1)->setCurrentIndex(2);
    // Three customers with five labels each make 15: twelve fill the first sheet, with two of
    // customer 12 at its end, and three go on the second. Unlike a single issue, a range leaves no
    // sheet open behind it.
    screen->PrintAddressRange(0, 10, 12, 5);
    ASSERT_EQ(sheets.size(), 2) << "one full sheet and the three labels left, put out at the range's end";
    EXPECT_EQ(texts(sheets[0]).count(QStringLiteral("丸一商事")), 5);
    EXPECT_EQ(texts(sheets[0]).count(QStringLiteral("駅前店  御中")), 5) << "on a label the shop name has its own line";
    EXPECT_EQ(texts(sheets[1]).count(QStringLiteral("無番地商店  様")), 3);
    const QStringList all = texts(sheets[0]) + texts(sheets[1]);
    EXPECT_FALSE(all.contains("?\?\?-?\?\?\?"));
    // Five labels each for customers 10 and 11 carry a postal code. Those of customer 12 are
    // printed without one.
    EXPECT_EQ(all.count(QStringLiteral("〒422-0001")) + all.count(QStringLiteral("〒422-0002")), 10);
    // One message after the run names the code, not one for each of its five labels.
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].endsWith("12")) << dialogs.alerts[0].toStdString();
    screen->close();
    EXPECT_EQ(sheets.size(), 2) << "no sheet was left open";
}

// A range that holds no partner (reversed, or beyond every code) is told,
// and nothing is printed; the open sheet stays as it was.
TEST_F(AtenaScreenTest, ARangeWithoutPartnersIsToldAndPrintsNothing) {
    list(1)->setCurrentIndex(2);
    for (const auto &[from, to] : {std::pair{12L, 10L}, std::pair{20L, 30L}}) {
        SCOPED_TRACE(from);
        dialogs.alerts.clear();
        screen->PrintAddressRange(0, from, to, 1);
        EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("指定された範囲に宛名がありません。")});
    }
    // Closing puts out any open sheet, so the empty list shows that neither range placed a label.
    screen->close();
    EXPECT_TRUE(sheets.isEmpty());
}

TEST_F(AtenaScreenTest, AnOpenLabelSheetIsPutOutWhenTheScreenCloses) {
    list(1)->setCurrentIndex(2);
    // The count must be a number from 1 to 32767. Each of these is refused with one alert and
    // places nothing, which the empty list after the close-time check further down also relies on:
    // only the three good labels are found.
    for (const char *count : {"", "0", "abc", "32768"}) {
        enterCode("10");
        // The answer given to the question for the number of labels, which comes up when the
        // button is clicked.
        dialogs.answers = {count};
        button(0)->click();
        EXPECT_TRUE(sheets.isEmpty()) << count;
    }
    EXPECT_EQ(dialogs.alerts.size(), 4);
    enterCode("10");
    dialogs.answers = {"3"};
    // Three of twelve places are filled, so the sheet waits for more labels and comes out only on
    // closing.
    button(0)->click();
    EXPECT_TRUE(sheets.isEmpty());
    screen->close();
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(texts(sheets[0]).count(QStringLiteral("山田酒店  様")), 3);
}

TEST_F(AtenaScreenTest, ASheetPrintedToPdfHoldsTheAddressAsText) {
    QTemporaryDir pdfFolder;
    // Printers of the test's own, so the choice below counts for this test alone.
    const test::TestServices pdfOutput({.printers = std::make_shared<test::FakePrinters>(), .pdfFolder = pdfFolder.path()});
    // From here on the catcher declines the sheets and they go on to the print engine.
    catching = false;
    reopenPrinting();
    // OK in the printer choice accepts the preset printer, so the PDF printer has to be the
    // default before the button is clicked.
    dialog::SetDefaultPrinter(print::pdfPrinterName());
    test::ModalAnswer printerChoice({"OK"});
    list(1)->setCurrentIndex(2);
    enterCode("11");
    dialogs.answers = {"2"};
    button(0)->click();
    // The two labels do not fill the sheet, so the PDF file is written by this close.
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
    reopenPrinting();
    list(1)->setCurrentIndex(2);
    enterCode("10");
    {
        // Each answer lives in its own block, so its count covers one issue only.
        test::ModalAnswer printerChoice({"OK"});
        dialogs.answers = {"2"};
        button(0)->click();  // two labels: the sheet stays open with them
        EXPECT_EQ(printerChoice.count(), 1);
    }
    enterCode("11");
    {
        test::ModalAnswer printerChoice({"ｷｬﾝｾﾙ"});
        dialogs.answers = {"3"};
        button(0)->click();
        EXPECT_EQ(printerChoice.count(), 1);
    }
    EXPECT_EQ(box(0)->text(), "11");
    EXPECT_TRUE(sheets.isEmpty());

    // An envelope is printed at once, so the printer error shows on the click; a label would only
    // wait on the open sheet.
    list(1)->setCurrentIndex(0);
    printerGone = true;
    {
        test::ModalAnswer printerChoice({"OK"});
        button(0)->click();
    }
    // The exception thrown by the catcher reaches the operator as the printer error 482, without
    // its own text.
    EXPECT_EQ(dialogs.errors, QStringList{"エラーコード：482\nプリンタエラーです。プリンタを正しく接続してください。\n"});
    EXPECT_EQ(box(0)->text(), "11") << "the boxes stay";
    EXPECT_EQ(box(5)->text(), QStringLiteral("丸一商事"));
    // The open sheet holds the two labels and none of the cancelled three.
    printerGone = false;
    screen->close();
    // The failed envelope was never caught, so the one sheet here is the label sheet put out on
    // closing.
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(texts(sheets[0]).count(QStringLiteral("山田酒店  様")), 2);
    EXPECT_EQ(texts(sheets[0]).count(QStringLiteral("丸一商事")), 0);
}
