// The invoice and monthly-update screens opened from the menu.

#include "InvoiceFixture.h"
#include "billing/ScreensFromTheMenu.h"

#include "billing/invoices/Getuji_frm.h"
#include "billing/invoices/Seikyu_frm.h"
#include "print/FM.h"
#include "print/PrintError.h"
#include "shell/MenuScreen.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/Dispatcher.h"
#include "shell/main_menu.h"
#include "support/ModalAnswer.h"
#include "support/PdfReading.h"
#include "support/PreviewPages.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <vector>

namespace zv::test {
namespace {

class InvoiceScreensTest : public ScreensFromTheMenu<InvoiceTest> {
protected:
    static void type(QLineEdit *box, const QString &text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    int ledgerRuns = 0;
    const TestServices ledger{{.ledgerRun = [this](const Session &, int) {
        ++ledgerRuns;
        exec("UPDATE Dud SET ThiFlag = 0");
    }}};
};

TEST_F(InvoiceScreensTest, TheMenusInvoiceTitlePrintsADayOfInvoicesToOnePdf) {
    addCustomer(1, 20, QStringLiteral("山田商店"));
    addCustomer(2, 20, QStringLiteral("佐藤商店"));
    monthRow(1, 0, 6, {0, 0, 1000});
    monthRow(2, 0, 6, {0, 0, 2000});
    addSale(10, 1, 0, QDate(2024, 6, 3), 6, {{0, 1000}}, 1, -1);  // not posted yet
    dialogs.choices = {false};  // "台帳処理を実行しますか?" declined first
    auto *form = open<invoices::Seikyu_frm>(QStringLiteral("請求書 発行"));
    ASSERT_NE(form, nullptr);
    dialogs.questions.clear();
    type(form->ebox[0], "6");
    type(form->ebox[1], "20");
    type(form->ebox[2], "1");
    EXPECT_EQ(form->ebox[3]->text(), "1") << "one customer alone";
    EXPECT_EQ(form->dTorNamae[0]->text(), QStringLiteral("山田商店"));
    form->ebox[3]->setText("2");

    form->Command->click();
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("台帳処理を実行しますか?")});
    EXPECT_EQ(counter(), 100) << "no run before the ledger run";
    ASSERT_EQ(dialogs.alerts.size(), 1);

    dialogs.alerts.clear();
    dialogs.choices = {true};
    {
        ModalAnswer printer({QStringLiteral("OK")});
        form->Command->click();
    }
    EXPECT_EQ(ledgerRuns, 1);
    EXPECT_EQ(counter(), 102);
    ASSERT_EQ(dialogs.alerts.size(), 2);  // where the PDF file is, then what was issued
    EXPECT_TRUE(dialogs.alerts[0].startsWith(QStringLiteral("PDFファイルに保存しました。"))) << dialogs.alerts[0].toStdString();
    EXPECT_EQ(dialogs.alerts[1], QStringLiteral("請求書を 2 枚発行しました。\n請求書番号：100～101"));
    EXPECT_EQ(pdfFilesIn(pdfFolder.path()).size(), 1);
    EXPECT_TRUE(form->Command->isEnabled());
}

// With the print preview on, the screen shows the run's pages in a preview
// of its own, over itself, and then tells what was issued.
TEST_F(InvoiceScreensTest, ThePreviewOfTheInvoicesBelongsToTheScreen) {
    addCustomer(1, 20, QStringLiteral("山田商店"));
    monthRow(1, 0, 6, {0, 0, 1000});
    s.gPrintPreview = 1;
    auto *form = open<invoices::Seikyu_frm>(QStringLiteral("請求書 発行"));
    ASSERT_NE(form, nullptr);
    type(form->ebox[0], "6");
    type(form->ebox[1], "20");
    QWidget *previewParent = nullptr;
    int previewPages = 0;
    {
        ModalAnswer answers([&](QWidget *dialog) {
            if (auto *preview = qobject_cast<FM *>(dialog)) {
                previewParent = preview->parentWidget();
                previewPages = test::previewPages(*preview).count;
                preview->close();
            } else {
                ModalAnswer::press(dialog, QStringLiteral("OK"));
            }
        });
        form->Command->click();
    }
    EXPECT_EQ(previewParent, form);
    EXPECT_EQ(previewPages, 1);
    EXPECT_TRUE(pdfFilesIn(pdfFolder.path()).isEmpty()) << "nothing printed before the preview asks";
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(dialogs.alerts[0], QStringLiteral("請求書を 1 枚発行しました。\n請求書番号：100"));
}

// Keyboard first: Enter walks the boxes to the button that runs the
// screen's work, and Enter there runs it.
TEST_F(InvoiceScreensTest, EnterAfterTheLastBoxRunsTheInvoices) {
    addCustomer(1, 20, QStringLiteral("山田商店"));
    monthRow(1, 0, 6, {0, 0, 1000});
    for (const int layout : {0, 9}) {
        SCOPED_TRACE(layout);
        s.gInvoiceLayout = layout;
        dialogs.alerts.clear();
        auto *form = open<invoices::Seikyu_frm>(QStringLiteral("請求書 発行"));
        ASSERT_NE(form, nullptr);
        QApplication::setActiveWindow(form);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), form->ebox[0]);
        for (const char *typed : {"6", "20", "1"}) {
            QTest::keyClicks(QApplication::focusWidget(), typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        const int boxesLeft = layout == 9 ? 1 : 4;  // the last customer; the issue date
        for (int i = 0; i < boxesLeft; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), form->Command);
        {
            ModalAnswer printer({QStringLiteral("OK")});
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        ASSERT_EQ(dialogs.alerts.size(), 2);  // where the PDF file is, then what was issued
        EXPECT_TRUE(dialogs.alerts[1].startsWith(QStringLiteral("請求書を 1 枚発行しました。"))) << dialogs.alerts[1].toStdString();
        form->close();
    }
}

// Codes typed and a button pressed at once, without Enter: the names
// beside the boxes are those of the codes the run takes, never those
// shown before.
TEST_F(InvoiceScreensTest, AButtonPressedAtOnceShowsTheNamesOfTheCodesTyped) {
    addCustomer(1, 20, QStringLiteral("山田商店"));
    addCustomer(2, 20, QStringLiteral("佐藤商店"));
    s.gReceiptIssue = -1;
    auto *form = open<invoices::Seikyu_frm>(QStringLiteral("請求書 発行"));
    ASSERT_NE(form, nullptr);
    form->ebox[0]->setText("6");
    form->ebox[1]->setText("20");
    type(form->ebox[2], "1");
    ASSERT_EQ(form->dTorNamae[1]->text(), QStringLiteral("山田商店"));
    for (QPushButton *button : {form->Command, form->cmdRyosyu}) {
        SCOPED_TRACE(button->text().toStdString());
        form->ebox[2]->setText("2");
        form->ebox[3]->clear();
        {
            ModalAnswer printer({QStringLiteral("ｷｬﾝｾﾙ")});
            button->click();
        }
        EXPECT_EQ(form->ebox[3]->text(), "2");
        EXPECT_EQ(form->dTorNamae[0]->text(), QStringLiteral("佐藤商店"));
        EXPECT_EQ(form->dTorNamae[1]->text(), QStringLiteral("佐藤商店"));
        form->ebox[2]->setText("1");
        form->ebox[3]->setText("1");
        type(form->ebox[2], "1");
    }

    // The monthly update, whose run cannot be taken back, alike.
    auto *update = open<invoices::Getuji_frm>(QStringLiteral("月次更新"));
    ASSERT_NE(update, nullptr);
    update->ebox[0]->setText("20");
    type(update->ebox[1], "1");
    ASSERT_EQ(update->dTorNamae[1]->text(), QStringLiteral("山田商店"));
    update->ebox[1]->setText("2");
    update->ebox[2]->clear();
    update->Command->click();
    EXPECT_EQ(update->ebox[2]->text(), "2");
    EXPECT_EQ(update->dTorNamae[0]->text(), QStringLiteral("佐藤商店"));
    EXPECT_EQ(update->dTorNamae[1]->text(), QStringLiteral("佐藤商店"));
}

// A box left empty (a figure out of range is refused as it is entered)
// is named when the button that runs the screen's work is pressed, and
// takes the focus back, typed from the keyboard to the button.
TEST_F(InvoiceScreensTest, ABoxOutOfRangeIsNamedAndTakesTheFocusBack) {
    const struct {
        const char *title;
        std::vector<const char *> typed;  // each followed by Enter, then Enter to the button
        const char *message;
        int box;
    } cases[] = {
        {"請求書 発行", {"", "20"}, "「対象月度」の範囲は１から１２です。", 0},
        {"請求書 発行", {"6", ""}, "「締日」の範囲は１から３１です。", 1},
        {"月次更新", {""}, "「締日」の範囲は１から３１です。", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        dialogs.alerts.clear();
        QWidget *form = nullptr;
        QLineEdit *const *boxes = nullptr;
        if (QString::fromUtf8(c.title) == QStringLiteral("月次更新")) {
            auto *update = open<invoices::Getuji_frm>(QString::fromUtf8(c.title));
            form = update;
            boxes = update ? update->ebox : nullptr;
        } else {
            auto *invoice = open<invoices::Seikyu_frm>(QString::fromUtf8(c.title));
            form = invoice;
            boxes = invoice ? invoice->ebox : nullptr;
        }
        ASSERT_NE(form, nullptr);
        QApplication::setActiveWindow(form);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), boxes[0]);
        for (const char *typed : c.typed) {
            QTest::keyClicks(QApplication::focusWidget(), typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        for (int i = 0; i < 8 && !qobject_cast<QPushButton *>(QApplication::focusWidget()); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(qobject_cast<QPushButton *>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(dialogs.alerts, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(QApplication::focusWidget(), boxes[c.box]);
        EXPECT_EQ(boxes[c.box]->selectedText(), boxes[c.box]->text()) << "selected, to be typed over";
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The screen keeps the office it was opened for: Space on the menu makes
// office 2 current, and the invoices still bill office 1's month rows
// and take office 1's numbers.
TEST_F(InvoiceScreensTest, AnOfficeChangedOnTheMenuLeavesAnOpenScreensOfficeAlone) {
    addCustomer(1, 20, QStringLiteral("山田商店"));
    monthRow(1, 0, 6, {0, 0, 1000});
    monthRow(1, 0, 6, {0, 0, 9000}, 0, 2);
    auto *form = open<invoices::Seikyu_frm>(QStringLiteral("請求書 発行"));
    ASSERT_NE(form, nullptr);
    QTest::keyClick(&menu.Screen(), Qt::Key_Space);
    ASSERT_EQ(menuSession.gEigCode, 2);
    form->ebox[0]->setText("6");
    form->ebox[1]->setText("20");
    {
        ModalAnswer printer({QStringLiteral("OK")});
        form->Command->click();
    }
    ASSERT_EQ(dialogs.alerts.size(), 2);  // where the PDF file is, then what was issued
    EXPECT_EQ(dialogs.alerts[1], QStringLiteral("請求書を 1 枚発行しました。\n請求書番号：100"));
    EXPECT_EQ(counter(1), 101);
    EXPECT_EQ(counter(2), 500);
}

// A run that stops at a customer leaves the boxes on the rest of the
// day's customers, so pressing the button again issues them all, not the
// customer stopped at alone; a range typed keeps its last code.
TEST_F(InvoiceScreensTest, AfterAStopTheButtonGoesOnFromThatCustomerToTheEndOfTheDay) {
    s.gInvoiceLayout = 1;
    long failing = 2;
    recordLayout1([&](long tor) {
        if (tor == failing) throw print::PrintError(482, QStringLiteral("プリンターエラー"));
    });
    for (long c : {1, 2, 3, 4}) {
        addCustomer(c, 20, QStringLiteral("得意先%1").arg(c));
        monthRow(c, 0, 6, {0, 0, 100 * c});
    }
    const struct {
        const char *first, *last;  // as typed
        const char *lastAfter;
        QList<long> rest;  // issued by the button pressed again
    } cases[] = {
        {"", "", "4", {2, 3, 4}},
        {"1", "3", "3", {2, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        seen.clear();
        dialogs.alerts.clear();
        failing = 2;
        auto *form = open<invoices::Seikyu_frm>(QStringLiteral("請求書 発行"));
        ASSERT_NE(form, nullptr);
        form->ebox[0]->setText("6");
        form->ebox[1]->setText("20");
        form->ebox[2]->setText(c.first);
        form->ebox[3]->setText(c.last);
        {
            ModalAnswer printer({QStringLiteral("OK")});
            form->Command->click();
        }
        ASSERT_FALSE(dialogs.alerts.isEmpty());
        EXPECT_TRUE(dialogs.alerts.last().contains(QStringLiteral("得意先 2 から続けて"))) << dialogs.alerts.last().toStdString();
        EXPECT_EQ(form->ebox[2]->text(), "2");
        EXPECT_EQ(form->ebox[3]->text(), c.lastAfter);
        EXPECT_EQ(form->dTorNamae[1]->text(), QStringLiteral("得意先%1").arg(c.lastAfter));

        seen.clear();
        failing = 0;
        {
            ModalAnswer printer({QStringLiteral("OK")});
            form->Command->click();
        }
        QList<long> issued;
        for (const Seen &invoice : seen) issued << invoice.tor;
        EXPECT_EQ(issued, c.rest);
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The ledger run is asked for only when a customer the run bills has a
// line it has not posted: another customer's of the day keeps no one
// in the range from being invoiced.
TEST_F(InvoiceScreensTest, ALineNotPostedOutsideTheRangeAsksNothing) {
    addCustomer(1, 20, QStringLiteral("山田商店"));
    addCustomer(3, 20, QStringLiteral("佐藤商店"));
    monthRow(1, 0, 6, {0, 0, 1000});
    addSale(10, 3, 0, QDate(2024, 6, 3), 6, {{0, 1000}}, 1, -1);  // customer 3's, not posted yet
    auto *form = open<invoices::Seikyu_frm>(QStringLiteral("請求書 発行"));
    ASSERT_NE(form, nullptr);
    dialogs.questions.clear();
    dialogs.choices = {false};
    form->ebox[0]->setText("6");
    form->ebox[1]->setText("20");
    form->ebox[2]->setText("1");
    form->ebox[3]->clear();
    {
        ModalAnswer printer({QStringLiteral("OK")});
        form->Command->click();
    }
    EXPECT_TRUE(dialogs.questions.isEmpty()) << dialogs.questions.join('\n').toStdString();
    EXPECT_EQ(ledgerRuns, 0);
    ASSERT_FALSE(dialogs.alerts.isEmpty());
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("請求書を 1 枚発行しました。\n請求書番号：100"));
}

// The receipts print the month's totals as the invoices do: a line of a
// customer not yet posted is asked about first, and nothing prints from
// totals that leave it out.
TEST_F(InvoiceScreensTest, ReceiptsAskForTheLedgerRunAsTheInvoicesDo) {
    s.gReceiptIssue = -1;
    addCustomer(1, 20, QStringLiteral("山田商店"));
    monthRow(1, 0, 6, {0, 0, 1000});
    addSale(10, 1, 0, QDate(2024, 6, 3), 6, {{0, 1000}}, 1, -1);  // not posted yet
    auto *form = open<invoices::Seikyu_frm>(QStringLiteral("請求書 発行"));
    ASSERT_NE(form, nullptr);
    dialogs.questions.clear();
    dialogs.alerts.clear();
    dialogs.choices = {false};
    form->ebox[0]->setText("6");
    form->ebox[1]->setText("20");
    {
        ModalAnswer printer({QStringLiteral("OK")});
        form->cmdRyosyu->click();
        EXPECT_EQ(printer.count(), 0) << "no printer is chosen for a refused issue";
    }
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("台帳処理を実行しますか?")});
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith(QStringLiteral("台帳処理がまだの売上・入金があります。"))) << dialogs.alerts[0].toStdString();
    EXPECT_EQ(ledgerRuns, 0);
    EXPECT_TRUE(pdfFilesIn(pdfFolder.path()).isEmpty());
}

TEST_F(InvoiceScreensTest, BadBoxesAreToldAndNothingRuns) {
    addCustomer(1);
    monthRow(1, 0, 6, {0, 0, 1000});
    auto *form = open<invoices::Seikyu_frm>(QStringLiteral("請求書 発行"));
    ASSERT_NE(form, nullptr);
    struct Case {
        const char *month, *day, *first;
        QString message;
        int focus;
    } cases[] = {
        {"13", "20", "", QStringLiteral("「対象月度」の範囲は１から１２です。"), 0},
        {"", "20", "", QStringLiteral("「対象月度」の範囲は１から１２です。"), 0},
        {"6", "32", "", QStringLiteral("「締日」の範囲は１から３１です。"), 1},
        {"6", "99", "", QStringLiteral("「締日」の範囲は１から３１です。"), 1},
        {"6", "20", "1 OR 1=1", QStringLiteral("「得意先（から）」には数値を入力してください。"), 2},
    };
    for (const Case &c : cases) {
        dialogs.alerts.clear();
        form->ebox[0]->setText(c.month);
        form->ebox[1]->setText(c.day);
        form->ebox[2]->setText(c.first);
        form->ebox[3]->clear();
        form->Command->click();
        EXPECT_EQ(dialogs.alerts, QStringList{c.message}) << c.month << " " << c.day << " " << c.first;
        EXPECT_TRUE(form->ebox[c.focus]->hasFocus() || !form->isActiveWindow()) << c.day;
    }
    // A screen keeps the settings it was opened with: month-end closing
    // counts on one opened after it is set.
    form->close();
    s.gMonthEndClosing = -1;
    form = open<invoices::Seikyu_frm>(QStringLiteral("請求書 発行"));
    ASSERT_NE(form, nullptr);
    dialogs.alerts.clear();
    form->ebox[0]->setText("6");
    form->ebox[1]->setText("99");
    form->ebox[2]->clear();
    form->ebox[3]->clear();
    {
        ModalAnswer printer({QStringLiteral("OK")});
        form->Command->click();
    }
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("発行する請求書はありませんでした。")}) << "99 with month-end closing";
    EXPECT_EQ(counter(), 100);
}

// The monthly update's boxes take the keys as every billing screen's do:
// Enter on the first customer code fills the last with it, Up goes back
// one box with its text selected to be typed over.
TEST_F(InvoiceScreensTest, UpOnTheMonthlyUpdatesBoxesGoesBackWithTheTextSelected) {
    addCustomer(1, 20, QStringLiteral("山田商店"));
    auto *form = open<invoices::Getuji_frm>(QStringLiteral("月次更新"));
    ASSERT_NE(form, nullptr);
    QApplication::setActiveWindow(form);
    form->ebox[0]->setFocus();
    QApplication::processEvents();
    for (const char *typed : {"20", "1"}) {
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    ASSERT_EQ(QApplication::focusWidget(), form->ebox[2]);
    EXPECT_EQ(form->ebox[2]->text(), QStringLiteral("1"));
    EXPECT_EQ(form->dTorNamae[1]->text(), QStringLiteral("山田商店"));
    QTest::keyClick(form->ebox[2], Qt::Key_Up);
    ASSERT_EQ(QApplication::focusWidget(), form->ebox[1]);
    EXPECT_EQ(form->ebox[1]->selectedText().trimmed(), QStringLiteral("1"));
    QTest::keyClick(form->ebox[1], Qt::Key_Up);
    ASSERT_EQ(QApplication::focusWidget(), form->ebox[0]);
    EXPECT_EQ(form->ebox[0]->selectedText().trimmed(), QStringLiteral("20"));
}

TEST_F(InvoiceScreensTest, TheMenusMonthlyUpdateRollsTheDaysCustomers) {
    addCustomer(1);
    monthRow(1, 0, 101, {1000, 300, 500, 0, 0, 0, 40});
    // No recount handed in: the row is rolled as it stands.
    auto *form = open<invoices::Getuji_frm>(QStringLiteral("月次更新"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caution->text().count('\n'), 5);  // six lines, read whole
    type(form->ebox[0], "20");
    form->Command->click();
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("月次更新は終了しました。")});
    EXPECT_EQ(scalar("SELECT Zenkaigaku FROM TtoD WHERE TorCode = 1 AND Getudo = 101").toInt(), 1240);
}

}  // namespace
}  // namespace zv::test
