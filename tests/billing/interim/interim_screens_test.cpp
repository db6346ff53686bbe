// The screens of this folder opened from the menu, printing to PDF.

#include "InterimFixture.h"
#include "billing/ScreensFromTheMenu.h"

#include "billing/interim/BubikiSlip_frm.h"
#include "billing/interim/Bubiki_frm.h"
#include "billing/interim/Furiko_frm.h"
#include "billing/interim/SeikyuEveryDay_frm.h"
#include "billing/interim/SeikyuList_frm.h"
#include "billing/invoices/Seikyu_frm.h"
#include "shell/Dispatcher.h"
#include "shell/MenuScreen.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "slips/print/SlipSelect_frm.h"
#include "support/ModalAnswer.h"
#include "support/PdfReading.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace zv::test {
namespace {

// Customer 57 is set up afresh for each test, with the closing day 20 that the tests type into the
// second box of the forms. A test that needs a second customer adds 60 with the same day.
class InterimScreensTest : public ScreensFromTheMenu<InterimTest> {
protected:
    void SetUp() override {
        InterimTest::SetUp();
        addCustomer(57, 20, QStringLiteral("山田商店"));
        head(57, 0);
    }
    // The text of the only new PDF.
    QString pdfText() {
        // The files are asked for by time, which QDir puts newest first, so a test that prints
        // several times gets the text of its latest print. With no PDF at all the text is empty
        // and the caller's check fails there.
        const QStringList pdfs = pdfFilesIn(pdfFolder.path(), QDir::Time);
        if (pdfs.isEmpty()) return {};
        return pdfToText(QDir(pdfFolder.path()).filePath(pdfs.first()), {"-layout"});
    }

    // The ledger run is replaced by a function that does nothing, for as long as the fixture
    // lives, so printing here does not depend on one.
    const TestServices noLedgerRun{{.ledgerRun = [](const Session &, int) {}}};
};

// The three forms are printed one after another into the same folder. The number of PDFs is
// checked before the second and third text is read, so that the text of an earlier form cannot
// pass for that of a later one.
TEST_F(InterimScreensTest, EachFormPrintsTheCustomersNameAndAmountToPdfFromTheMenu) {
    // The sale of 12,300 is expected on paper with 10 % tax: 12,300 + 1,230 = 13,530.
    periodSale(10, 57, 0, {{0, Currency(12300)}});
    // These amounts of month 3 are for the transfer request, which is printed for that month:
    // 4,000 + 5,000 = 9,000.
    monthRow(57, 0, 3, {Currency(4000), 0, Currency(5000)});

    auto *invoice = open<interim::SeikyuEveryDay_frm>(QStringLiteral("請求書 印字"));
    ASSERT_NE(invoice, nullptr);
    invoice->ebox[0]->setText("6");
    invoice->ebox[1]->setText("20");
    {
        // The answer has to stand ready before the click, because the click does not return until
        // the modal dialog is closed. The block ends its life before the next form sets up its
        // own.
        ModalAnswer printer({QStringLiteral("OK")});
        invoice->Command->click();
    }
    QString text = pdfText();
    EXPECT_TRUE(text.contains(QStringLiteral("山田商店"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("13,530"))) << text.toStdString();

    auto *transfer = open<interim::Furiko_frm>(QStringLiteral("振込依頼書"));
    ASSERT_NE(transfer, nullptr);
    transfer->ebox[0]->setText("3");
    transfer->ebox[1]->setText("20");
    {
        ModalAnswer printer({QStringLiteral("OK")});
        transfer->Command[0]->click();
    }
    EXPECT_EQ(pdfFilesIn(pdfFolder.path()).size(), 2);
    text = pdfText();
    EXPECT_TRUE(text.contains(QStringLiteral("山田商店"))) << text.toStdString();
    // The spaces are taken out first, so digits set apart on the page still read as 9000. This
    // changes the text itself, which is read anew before the next form is checked.
    EXPECT_TRUE(text.remove(QLatin1Char(' ')).contains(QStringLiteral("9000"))) << text.toStdString();

    auto *list = open<interim::SeikyuList_frm>(QStringLiteral("請求一覧"));
    ASSERT_NE(list, nullptr);
    // The box must have its customers before one is looked up: findData gives -1 for a missing
    // code, and setting that index would leave no customer chosen.
    list->FillCustomers();
    list->cbox[1]->setCurrentIndex(list->cbox[1]->findData(57));
    // Two dates, each as year, month and day: the list runs from 1 June to 30 June 2024.
    const char *dates[6] = {"2024", "6", "1", "2024", "6", "30"};
    for (int i = 0; i < 6; ++i) list->ebox[i]->setText(dates[i]);
    {
        ModalAnswer printer({QStringLiteral("OK")});
        list->PrintCustomer();
    }
    EXPECT_EQ(pdfFilesIn(pdfFolder.path()).size(), 3);
    text = pdfText();
    EXPECT_TRUE(text.contains(QStringLiteral("山田商店"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("13,530"))) << text.toStdString();
    // Other messages may have come up on the way; only one that speaks of an error fails the test.
    EXPECT_TRUE(dialogs.alerts.filter(QStringLiteral("エラー")).isEmpty()) << dialogs.alerts.join('\n').toStdString();
}

// Layout 0 on the common spreadsheet invoice turns to the markup form
// when the monthly invoice screen of the same menu has its dot-printer box
// ticked; a monthly screen that is closed, clear, or another menu's is not
// followed.
TEST_F(InterimScreensTest, TheDotPrinterBoxOfTheMenusMonthlyScreenIsFollowed) {
    s.gDotPrinterOption = -1;
    s.gCommonExcelInvoice1 = s.gCommonExcelInvoice2 = s.gCommonExcelInvoice3 = -1;
    const struct {
        const char *what;
        bool monthlyOpen, ticked, otherMenu;
        interim::Output output;
    } cases[] = {
        {"no monthly screen", false, false, false, interim::Output::CommonSheet},
        {"monthly screen, box clear", true, false, false, interim::Output::CommonSheet},
        {"monthly screen, box ticked", true, true, false, interim::Output::Layout0},
        {"another menu's monthly screen ticked", true, true, true, interim::Output::CommonSheet},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The second menu gets a session of its own. It is declared before the menu so that it is
        // destroyed after it.
        Session otherSession = session();
        std::unique_ptr<main_menu> other;
        if (c.monthlyOpen) {
            invoices::Seikyu_frm *monthly = nullptr;
            if (c.otherMenu) {
                other = std::make_unique<main_menu>(otherSession);
                other->Session().dispatcher().DispatchMenu(QStringLiteral("請求書 発行"));
                // The dispatcher is called directly for the second menu, so the screen it opened
                // has to be looked up among that menu's open forms.
                for (QWidget *w : other->Session().workForms().openForms())
                    if (auto *f = qobject_cast<invoices::Seikyu_frm *>(w)) monthly = f;
            } else {
                monthly = open<invoices::Seikyu_frm>(QStringLiteral("請求書 発行"));
            }
            ASSERT_NE(monthly, nullptr);
            // A simulated click needs a box that is shown. The checks before and after the click
            // keep a case from passing with a box that was never really ticked.
            ASSERT_TRUE(monthly->chkPrt->isVisible());
            if (c.ticked) QTest::mouseClick(monthly->chkPrt, Qt::LeftButton);
            ASSERT_EQ(monthly->chkPrt->isChecked(), c.ticked);
        }
        auto *invoice = open<interim::SeikyuEveryDay_frm>(QStringLiteral("請求書 印字"));
        ASSERT_NE(invoice, nullptr);
        invoice->ebox[0]->setText("6");
        invoice->ebox[1]->setText("20");
        // Only the boxes are read here and nothing is printed; the output is then worked out from
        // that input alone.
        const std::optional<interim::InterimInput> in = invoice->ReadInput();
        ASSERT_TRUE(in.has_value());
        EXPECT_EQ(interim::OutputOf(*in), c.output);
        // Each case has to start without screens. If the ticked monthly screen of the third case
        // stayed open, the fourth would find it in its own menu and give Layout0 instead of
        // CommonSheet.
        for (QWidget *w : menu.Session().workForms().openForms()) delete w;
        // The other menu's forms go while that menu still exists; the menu itself is destroyed at
        // the end of the pass.
        if (other)
            for (QWidget *w : other->Session().workForms().openForms()) delete w;
    }
}

// A run that stops at a customer (here the common spreadsheet invoice's
// template is missing) leaves the boxes on that customer to the last of
// the day's, not on that customer alone.
TEST_F(InterimScreensTest, AfterAStopTheBoxesGoOnFromThatCustomerToTheEndOfTheDay) {
    s.gCommonExcelInvoice1 = s.gCommonExcelInvoice2 = s.gCommonExcelInvoice3 = -1;
    addCustomer(60, 20, QStringLiteral("佐藤商店"));
    head(60, 0);
    periodSale(10, 57, 0, {{0, Currency(12300)}});
    // The second customer makes the two ends of the range differ: the run stops at 57, while the
    // last of the day is 60.
    periodSale(11, 60, 0, {{0, Currency(500)}});
    auto *invoice = open<interim::SeikyuEveryDay_frm>(QStringLiteral("請求書 印字"));
    ASSERT_NE(invoice, nullptr);
    invoice->ebox[0]->setText("6");
    invoice->ebox[1]->setText("20");
    {
        ModalAnswer printer({QStringLiteral("OK")});
        invoice->Command->click();
    }
    ASSERT_FALSE(dialogs.alerts.isEmpty());
    EXPECT_TRUE(dialogs.alerts.last().contains(QStringLiteral("得意先 57 から続けて"))) << dialogs.alerts.last().toStdString();
    EXPECT_EQ(invoice->ebox[2]->text(), "57");
    EXPECT_EQ(invoice->ebox[3]->text(), "60");
    EXPECT_EQ(invoice->dTorNamae[1]->text(), QStringLiteral("佐藤商店"));
    // Reading the boxes back shows what a second press would take: both customers, since 57 was
    // not finished and 60 was never reached.
    const std::optional<interim::InterimInput> again = invoice->ReadInput();
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(interim::InterimCustomers(session(), *again), (QList<long>{57, 60}));
}

// The screen keeps the office it was opened for: after Space on the menu
// has made office 2 current, the period of office 1 is invoiced under
// office 1's numbers.
TEST_F(InterimScreensTest, AnOfficeChangedOnTheMenuLeavesAnOpenScreensOfficeAlone) {
    periodSale(10, 57, 0, {{0, Currency(12300)}});
    auto *invoice = open<interim::SeikyuEveryDay_frm>(QStringLiteral("請求書 印字"));
    ASSERT_NE(invoice, nullptr);
    // The key comes after the form is opened and before its button is pressed; in any other order
    // the test would not show which office the form keeps.
    QTest::keyClick(&menu.Screen(), Qt::Key_Space);
    ASSERT_EQ(menuSession.gEigCode, 2);
    invoice->ebox[0]->setText("6");
    invoice->ebox[1]->setText("20");
    {
        ModalAnswer printer({QStringLiteral("OK")});
        invoice->Command->click();
    }
    EXPECT_EQ(besidesPdfFiles(dialogs.alerts), QStringList{QStringLiteral("請求書を 1 枚発行しました。\n請求書番号：100")});
    // Office 1 gave out number 100 and moves on to 101, while office 2 stays at 500. The period
    // total of 12,300 is the amount before tax.
    EXPECT_EQ(counter(1), 101);
    EXPECT_EQ(counter(2), 500);
    EXPECT_EQ(period(57, 0, "KTotal"), Currency(12300));
}

// The style chosen for the transfer requests serves that print only: the
// menu's setting keeps its own.
TEST_F(InterimScreensTest, TheTransferStyleChosenServesThatPrintOnly) {
    monthRow(57, 0, 3, {Currency(4000), 0, Currency(5000)});
    // Two styles are set up as pairs of code and label, so the chooser has a second entry to pick.
    exec("INSERT OR REPLACE INTO zSysFunc (Code, Contents) VALUES (396, '0:四枚,1:三枚')");
    auto *transfer = open<interim::Furiko_frm>(QStringLiteral("振込依頼書"));
    ASSERT_NE(transfer, nullptr);
    transfer->ebox[0]->setText("3");
    transfer->ebox[1]->setText("20");
    {
        // One handler answers both dialogs and tells them apart by type: the chooser gets its
        // second style and Enter, any other dialog gets OK.
        ModalAnswer answers([](QWidget *dialog) {
            if (auto *chooser = dynamic_cast<SlipSelect_frm *>(dialog)) {
                chooser->cbox->setCurrentIndex(1);
                QTest::keyClick(chooser->cbox, Qt::Key_Return);
            } else {
                ModalAnswer::press(dialog, QStringLiteral("OK"));
            }
        });
        transfer->Command[0]->click();
        // The count is read inside the block, while the object that keeps it still exists.
        EXPECT_EQ(answers.count(), 2) << "the printer, then the styles";
    }
    EXPECT_EQ(besidesPdfFiles(dialogs.alerts), QStringList{QStringLiteral("振込依頼書を 1 枚発行しました。")});
    // The style picked was the second, so a 0 here means the choice was not written back to the
    // menu's session.
    EXPECT_EQ(menuSession.gTransferLayout, 0);
}

// Codes typed and the button pressed at once, without Enter: the names
// beside the boxes are those of the codes the run takes (the last box
// completed from the first), never those shown before.
TEST_F(InterimScreensTest, TheButtonPressedAtOnceShowsTheNamesOfTheCodesTyped) {
    addCustomer(60, 20, QStringLiteral("佐藤商店"));
    auto *invoice = open<interim::SeikyuEveryDay_frm>(QStringLiteral("請求書 印字"));
    auto *transfer = open<interim::Furiko_frm>(QStringLiteral("振込依頼書"));
    ASSERT_NE(invoice, nullptr);
    ASSERT_NE(transfer, nullptr);
    struct Screen {
        const char *name;
        // Both forms keep their boxes and labels in arrays of pointers, so a pointer to the first
        // element lets one loop drive either form.
        QLineEdit *const *ebox;
        QLabel *const *names;
        QPushButton *run;
    };
    const Screen screens[] = {{"interim invoices", invoice->ebox, invoice->dTorNamae, invoice->Command},
                              {"transfer requests", transfer->ebox, transfer->dTorNamae, transfer->Command[0]}};
    struct Typed {
        const char *first, *last, *lastAfter;
        QString firstName, lastName;
    };
    // An empty last box takes the first code, so 60 alone becomes 60 to 60. It does not work the
    // other way: with only the last typed, the first stays empty and has no name. No customer 99
    // exists, so the code stays and its name is blank.
    const Typed cases[] = {{"60", "", "60", QStringLiteral("佐藤商店"), QStringLiteral("佐藤商店")},
                           {"57", "99", "99", QStringLiteral("山田商店"), QString()},
                           {"", "60", "60", QString(), QStringLiteral("佐藤商店")}};
    for (const Screen &screen : screens) {
        SCOPED_TRACE(screen.name);
        screen.ebox[0]->setText("6");
        screen.ebox[1]->setText("20");
        for (const Typed &c : cases) {
            SCOPED_TRACE(c.first);
            // Names of other codes shown by Enter before.
            screen.ebox[2]->setText("57");
            screen.ebox[3]->setText("57");
            // No customer has this name, so a label that was not brought up to date is sure to be
            // noticed.
            screen.names[0]->setText(QStringLiteral("前の得意先"));
            screen.names[1]->setText(QStringLiteral("前の得意先"));
            // Setting the text from code sends no Enter, so only the button is left to bring the
            // names up to date.
            screen.ebox[2]->setText(QString::fromLatin1(c.first));
            screen.ebox[3]->setText(QString::fromLatin1(c.last));
            {
                // The run is cancelled at the printer: the boxes and names must already be right
                // by then, and nothing is printed between the cases.
                ModalAnswer printer({QStringLiteral("ｷｬﾝｾﾙ")});
                screen.run->click();
            }
            EXPECT_EQ(screen.ebox[3]->text(), QString::fromLatin1(c.lastAfter));
            EXPECT_EQ(screen.names[0]->text(), c.firstName);
            EXPECT_EQ(screen.names[1]->text(), c.lastName);
        }
    }
}

// The closing day of the transfer requests and the discount slips is one
// a customer can have (1 to 31, 99 month end): any other is refused in
// its box, by the button and by Enter, and nothing runs.
TEST_F(InterimScreensTest, AClosingDayNoCustomerCanHaveIsRefusedInItsBox) {
    auto *transfer = open<interim::Furiko_frm>(QStringLiteral("振込依頼書"));
    auto *discount = open<interim::BubikiSlip_frm>(QStringLiteral("分引伝票作成"));
    ASSERT_NE(transfer, nullptr);
    ASSERT_NE(discount, nullptr);
    const struct {
        const char *name;
        QWidget *form;
        QLineEdit *const *ebox;
        QPushButton *run;
    } screens[] = {{"transfer requests", transfer, transfer->ebox, transfer->Command[0]},
                   {"discount slips", discount, discount->ebox, discount->Command}};
    const struct {
        const char *typed;
        bool taken;
    } days[] = {{"0", false}, {"32", false}, {"98", false}, {"100", false}, {"-1", false},
                {"1", true},  {"31", true},  {"99", true},  {"３１", true}};
    for (const auto &screen : screens) {
        SCOPED_TRACE(screen.name);
        // The form is made the active window because the checks below look at where the focus
        // goes.
        QApplication::setActiveWindow(screen.form);
        screen.ebox[0]->setText("6");
        for (const auto &d : days) {
            SCOPED_TRACE(d.typed);
            dialogs.alerts.clear();
            screen.ebox[1]->setText(QString::fromUtf8(d.typed));
            ModalAnswer printer({QStringLiteral("ｷｬﾝｾﾙ")});
            screen.run->click();
            if (d.taken) {
                EXPECT_FALSE(dialogs.alerts.contains(QStringLiteral("「締日」の範囲は１から３１です。")));
                // A day that is taken leads to exactly one outcome: either the printer dialog,
                // cancelled here, or one message. Two would mean the run went on after the cancel,
                // none that it stopped without a word.
                EXPECT_EQ(printer.count() + dialogs.alerts.size(), 1) << "the printer or what was made";
                continue;
            }
            EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("「締日」の範囲は１から３１です。")});
            EXPECT_EQ(printer.count(), 0);
            EXPECT_EQ(screen.form->focusWidget(), screen.ebox[1]);
            // The whole text is selected, so the next typing replaces the refused day.
            EXPECT_EQ(screen.ebox[1]->selectedText(), screen.ebox[1]->text());
            // The button's message is cleared so that the one from Enter is counted by itself.
            dialogs.alerts.clear();
            screen.ebox[1]->setFocus();
            QTest::keyClick(screen.ebox[1], Qt::Key_Return);
            EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("「締日」の範囲は１から３１です。")}) << "Enter";
        }
        // Text that is no number is refused as no number, run or Enter.
        dialogs.alerts.clear();
        screen.ebox[1]->setText(QStringLiteral("x"));
        screen.run->click();
        screen.ebox[1]->setFocus();
        QTest::keyClick(screen.ebox[1], Qt::Key_Return);
        // Two equal messages are expected, one from the button and one from Enter. The text is
        // refused before any printer dialog, so no answer is set up for one.
        EXPECT_EQ(dialogs.alerts, QStringList(2, QStringLiteral("「締日」には数値を入力してください。")));
    }
}

// The issue date's year is taken as typed, in half- or full-width digits,
// this year only when the box is empty; a year no date has is refused in
// its box by the interim and the monthly invoice screens alike, and
// nothing runs.
TEST_F(InterimScreensTest, TheIssueYearIsTakenAsTypedOrRefusedInItsBox) {
    auto *interimForm = open<interim::SeikyuEveryDay_frm>(QStringLiteral("請求書 印字"));
    auto *monthly = open<invoices::Seikyu_frm>(QStringLiteral("請求書 発行"));
    ASSERT_NE(interimForm, nullptr);
    ASSERT_NE(monthly, nullptr);
    const int thisYear = QDate::currentDate().year();
    const struct {
        const char *typed;
        int year;  // 0: refused, told `refusal`
        const char *refusal;
    } years[] = {{"2025", 2025, nullptr}, {"２０２５", 2025, nullptr}, {"23", 2023, nullptr}, {"", thisYear, nullptr},
                 {"20x5", 0, "「発行日（年）」には数値を入力してください。"},
                 {"-1", 0, "「発行日（年）」を数字で正しく入力して下さい。"}};
    for (const auto &y : years) {
        SCOPED_TRACE(y.typed);
        // The casts give both arrays the same pointer type, which the braced list needs in order
        // to loop over them.
        for (QLineEdit *const *ebox : {static_cast<QLineEdit *const *>(interimForm->ebox), static_cast<QLineEdit *const *>(monthly->ebox)}) {
            // In box order: month 6, closing day 20, no first or last customer, then the issue
            // date as year, month 6 and day 10.
            const char *const typed[7] = {"6", "20", "", "", y.typed, "6", "10"};
            for (int i = 0; i < 7; ++i) ebox[i]->setText(QString::fromUtf8(typed[i]));
        }
        dialogs.alerts.clear();
        QApplication::setActiveWindow(interimForm);
        // The interim screen is only read, while the monthly one is run by its button; the alerts
        // of both gather in the same list.
        const std::optional<interim::InterimInput> in = interimForm->ReadInput();
        ModalAnswer printer({QStringLiteral("ｷｬﾝｾﾙ")});
        QApplication::setActiveWindow(monthly);
        monthly->Command->click();
        if (y.year != 0) {
            ASSERT_TRUE(in.has_value());
            EXPECT_EQ(in->issueDate, QDate(y.year, 6, 10));
            EXPECT_TRUE(dialogs.alerts.isEmpty());
            EXPECT_EQ(printer.count(), 1) << "the monthly run goes on to the printer";
            continue;
        }
        EXPECT_FALSE(in.has_value());
        // The same refusal has to come twice, once from each screen, which shows that they share
        // the wording.
        EXPECT_EQ(dialogs.alerts, QStringList(2, QString::fromUtf8(y.refusal)));
        EXPECT_EQ(printer.count(), 0);
        // Each form remembers its own focus widget even when it is not the active window, so both
        // can be checked after the monthly screen was activated last.
        EXPECT_EQ(interimForm->focusWidget(), interimForm->ebox[4]);
        EXPECT_EQ(monthly->focusWidget(), monthly->ebox[4]);
    }
}

TEST_F(InterimScreensTest, BoxesThatGiveNoDateAreToldAndTheDiscountScreensOpen) {
    auto *list = open<interim::SeikyuList_frm>(QStringLiteral("請求一覧"));
    ASSERT_NE(list, nullptr);
    list->ebox[0]->setText("2024");
    // Month 13 is a number but makes no date, so the message is about the date as a whole. With
    // "x" in the next step the message names the month box instead.
    list->ebox[1]->setText("13");
    list->Action_Click();
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("「より」の日付を確認してください。")});
    // A widget has focus only in an active window, so where the platform does not activate the
    // form this check lets it pass.
    EXPECT_TRUE(list->ebox[0]->hasFocus() || !list->isActiveWindow());
    dialogs.alerts.clear();
    list->ebox[1]->setText("x");
    list->Action_Click();
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("「より（月）」には数値を入力してください。")});
    EXPECT_TRUE(list->ebox[1]->hasFocus() || !list->isActiveWindow());
    EXPECT_NE(open<interim::Bubiki_frm>(QStringLiteral("分引率設定")), nullptr);
    EXPECT_NE(open<interim::BubikiSlip_frm>(QStringLiteral("分引伝票作成")), nullptr);
}

}  // namespace
}  // namespace zv::test
