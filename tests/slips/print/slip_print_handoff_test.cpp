// The slip screen's print hand-offs as the delivery notes fill them in:
// after F9 (and for a range) the style chooser when offered, the printer
// choice, the note. The layout chosen holds for this print only, and so
// does the invoice entry.

#include "SlipPrintFixture.h"

#include "foundation/TextBox.h"
#include "print/Prt_frm.h"
#include "support/PrinterChoice.h"
#include "shell/DispatchRegistry.h"
#include "slips/entry/SlipPrinting.h"
#include "slips/entry/Slip_frm.h"
#include "slips/print/SlipPrintHandOff.h"
#include "slips/print/Slip_prn.h"
#include "slips/print/SlipSelect_frm.h"
#include "slips/print/SlipSpreadsheets.h"
#include "support/ScreenControls.h"
#include "support/TestServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <optional>

namespace zv::test {
namespace {

using Action = InTurn::Action;

Action pickStyle(int index, Qt::Key key = Qt::Key_Return) {
    return [=](QWidget *w) {
        auto *chooser = qobject_cast<SlipSelect_frm *>(w);
        ASSERT_TRUE(chooser);
        chooser->cbox->setCurrentIndex(index);
        QTest::keyClick(chooser->cbox, key);
    };
}

// Services that fill the spreadsheet form `form` with `fill` in place of
// its own routine; the other forms print as installed.
Services fillingForm(SlipSpreadsheets::Form form, std::function<void(const SlipSpreadsheets::SheetPrint &)> fill) {
    return {.slipSheets = [form, fill](SlipSpreadsheets::Form printed) -> std::optional<SlipSpreadsheets::Routine> {
        if (printed != form) return std::nullopt;
        return [fill](const Session &, const SlipSpreadsheets::SheetPrint &print) { fill(print); };
    }};
}

class PrintAfterSaving : public SlipPrintTest {
protected:
    void SetUp() override {
        SlipPrintTest::SetUp();
        addCustomer(100, QStringLiteral("山田商店"), 2);
        storeSlip(StoredSlip{}, numberedLines(3));
    }
    void setting(int code, const QString &contents) {
        exec("INSERT OR REPLACE INTO zSysFunc (Code, Contents) VALUES (?, ?)", {code, contents});
    }
    // F9 on sales slip 1, answering the windows in turn: what the screen
    // is left to tell; `titles` the windows that opened.
    QString printAnswering(QList<Action> actions, QStringList *titles = nullptr, QWidget *screen = nullptr) {
        InTurn answers(std::move(actions));
        const QString why = slips::PrintSlipAfterSave(session, *slips::SlipKind::of(QStringLiteral("Dur")), 1, false, screen);
        if (titles) *titles = answers.titles();
        return why;
    }
    // The slip printing the program hands its slip screens.
    const TestServices printing{{.slipPrinting = slipprint::SlipPrintHandOffs()}};
    // The slips printed as an invoice, recorded in place of the form.
    const TestServices invoiceRecord{
        fillingForm(SlipSpreadsheets::Form::Invoice, [this](const SlipSpreadsheets::SheetPrint &p) { invoices << p.dno; })};
    // F9 on slip 1 called up on the screen, its box as it stands: saved
    // again and printed, the printer choice answered with OK.
    void printOnScreen(slips::Slip_frm &screen) {
        InTurn answers({printerOk()});
        ASSERT_TRUE(screen.openSlip(1));
        QTest::keyClick(zv::test::control<TextBox>(screen, QStringLiteral("ebox1")), Qt::Key_F9);
    }
    // The dot-printer box of the screen clicked until it shows `on`.
    static void tickDotPrinter(slips::Slip_frm &screen, bool on) {
        auto *box = zv::test::control<QCheckBox>(screen, QStringLiteral("chkPrt"));
        if (box->isChecked() != on) box->click();
    }
    QList<long> invoices;
};

TEST_F(PrintAfterSaving, WithoutStylesThePrinterChoiceThenTheNote) {
    QStringList titles;
    EXPECT_EQ(printAnswering({printerOk()}, &titles), "");
    EXPECT_EQ(titles, QStringList{"印刷"});
    EXPECT_EQ(pdfFiles().size(), 1);
    EXPECT_EQ(textAt(0, 2160, 3400), "商品1");
}

TEST_F(PrintAfterSaving, ACancelledPrinterChoicePrintsNothing) {
    printAnswering({printerCancel()});
    EXPECT_TRUE(pdfFiles().isEmpty());
}

TEST_F(PrintAfterSaving, TheChosenLayoutHoldsForThisPrintOnly) {
    setting(385, "1:一号,0:標準,*:請求書");
    session.gSlipLayout = session.gSlipLayoutSetting = 9;
    QStringList titles;
    printAnswering({pickStyle(1), printerOk()}, &titles);
    EXPECT_EQ(titles, (QStringList{"スタイル選択", "印刷"}));
    EXPECT_EQ(pdfFiles().size(), 1);  // layout 0
    EXPECT_EQ(textAt(0, 6480, 1260), "No.1");
    EXPECT_EQ(session.gSlipLayout, 9);
}

TEST_F(PrintAfterSaving, EscInTheChooserPrintsNothingAndAsksNoPrinter) {
    setting(385, "0:標準");
    QStringList titles;
    printAnswering({pickStyle(0, Qt::Key_Escape), printerOk()}, &titles);
    EXPECT_EQ(titles, QStringList{"スタイル選択"});
    EXPECT_TRUE(pdfFiles().isEmpty());
}

TEST_F(PrintAfterSaving, TheInvoiceEntryDoesNotStickToLaterPrints) {
    setting(385, "0:標準,*:請求書");
    printAnswering({pickStyle(1), printerOk()});
    EXPECT_EQ(invoices, QList<long>{1});
    EXPECT_TRUE(pdfFiles().isEmpty());
    EXPECT_EQ(session.gSlipLayout, 0);

    // A later print without the chooser is a delivery note again.
    exec("DELETE FROM zSysFunc WHERE Code = 385");
    printAnswering({printerOk()});
    EXPECT_EQ(invoices, QList<long>{1});
    EXPECT_EQ(pdfFiles().size(), 1);

    // And so it is after the invoice entry of the invoice run's chooser.
    setting(395, "*:請求書として");
    {
        SlipSelect_frm chooser;
        ASSERT_TRUE(chooser.init(session, "Sei"));
        InTurn answers({pickStyle(0)});
        const auto choice = chooser.choose();
        ASSERT_TRUE(choice && choice->invoice);
    }
    printAnswering({printerOk()});
    EXPECT_EQ(invoices, QList<long>{1});
    EXPECT_EQ(pdfFiles().size(), 2);
}

// The invoice entry prints the invoice, on the invoice sheet's paper,
// whatever the configured layout: a markup note on B4 across (5), the
// spreadsheet note of a page printer (7) or the standard note (0).
TEST_F(PrintAfterSaving, TheInvoiceEntryPrintsTheInvoiceOnItsOwnPaperInEveryLayout) {
    setting(385, "0:標準,*:請求書");
    const QStringList invoicePaper = [] {
        Prt_frm reference(nullptr, Slip_prn::InvoiceName(), Slip_prn::InvoicePaper());
        return shownPaperAndOrientation(reference);
    }();
    ASSERT_EQ(invoicePaper.value(1), "縦") << "the invoice sheet is drawn upright";
    for (const int layout : {5, 7, 0}) {
        SCOPED_TRACE(layout);
        session.gSlipLayout = session.gSlipLayoutSetting = layout;
        invoices.clear();
        QStringList shown;
        printAnswering({pickStyle(1), [&](QWidget *w) {
                            auto *choice = qobject_cast<Prt_frm *>(w);
                            ASSERT_TRUE(choice);
                            shown = shownPaperAndOrientation(*choice);
                            pressOk(*choice);
                        }});
        EXPECT_EQ(shown, invoicePaper);
        EXPECT_EQ(invoices, QList<long>{1});
        EXPECT_TRUE(pdfFiles().isEmpty()) << "no delivery note";
    }
}

TEST_F(PrintAfterSaving, AFailureIsToldWithTheSlipsNumber) {
    exec("DELETE FROM Tor");
    const QString why = printAnswering({printerOk()});
    EXPECT_TRUE(why.startsWith("エラー：3021")) << why.toStdString();
    EXPECT_TRUE(why.contains("伝票 No.1 は印刷されていません。"));
    EXPECT_TRUE(pdfFiles().isEmpty());
}

// With the common spreadsheet note set up, the screen's box asks for the
// markup note instead.
TEST_F(PrintAfterSaving, TheDotPrinterBoxOfTheSlipScreen) {
    // The slip's taxes as its customer's rule makes them (10 % a line), so
    // that F9 saves and prints it at once.
    exec("UPDATE Tor SET Zeituuchi = 3 WHERE Code = 100");
    session.gTaxRateBefore = session.gTaxRateAfter = Currency(10);
    session.gDotPrinterOption = session.gCommonExcelSlip = -1;
    slips::Slip_frm screen(ScreenOpening{session, QStringLiteral("Dur"), {}});
    tickDotPrinter(screen, false);
    QList<long> sheetSlips;  // the spreadsheet note, recorded in place of the real one
    {
        const TestServices commonRecord(
            fillingForm(SlipSpreadsheets::Form::Common, [&](const SlipSpreadsheets::SheetPrint &p) { sheetSlips << p.dno; }));
        printOnScreen(screen);
    }
    EXPECT_TRUE(pdfFiles().isEmpty());
    EXPECT_EQ(sheetSlips.size(), 1) << "the slip goes to the common spreadsheet note";

    tickDotPrinter(screen, true);
    printOnScreen(screen);
    EXPECT_EQ(pdfFiles().size(), 1);
}

// From the slip screen with layout 7 the printer choice offers a copy of
// the spreadsheet note: the answer goes with that print, and with no other.
TEST_F(PrintAfterSaving, TheCopyAskedForGoesWithThatPrintOnly) {
    session.gSlipLayout = session.gSlipLayoutSetting = 7;
    slips::Slip_frm screen(ScreenOpening{session, QStringLiteral("Dur"), {}});
    tickDotPrinter(screen, false);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    QList<bool> copies;
    const TestServices copiesRecord(
        fillingForm(SlipSpreadsheets::Form::Type7, [&](const SlipSpreadsheets::SheetPrint &p) { copies << p.saveCopy; }));
    const Action okWithCopy = [](QWidget *w) {
        auto *choice = qobject_cast<Prt_frm *>(w);
        ASSERT_TRUE(choice);
        auto *saveCopy = test::control<QCheckBox>(*choice, "excelsave");
        EXPECT_TRUE(saveCopy->isVisibleTo(choice));
        saveCopy->click();
        test::pressOk(*choice);
    };
    printAnswering({okWithCopy}, nullptr, &screen);
    printAnswering({printerOk()}, nullptr, &screen);
    EXPECT_EQ(copies, (QList<bool>{true, false}));
}

TEST_F(PrintAfterSaving, ARangeIsChosenForOnceAndPrintedSlipBySlip) {
    storeSlip(StoredSlip{.dno = 2}, numberedLines(1));
    setting(385, "0:標準");
    InTurn answers({pickStyle(0), printerOk()});
    slips::PrintSlipRange(session, 1, 2, false, nullptr);
    EXPECT_EQ(answers.titles(), (QStringList{"スタイル選択", "印刷"}));
    EXPECT_EQ(pdfFiles().size(), 2);
    EXPECT_EQ(textAt(0, 6480, 1260), "No.2");
}

}  // namespace
}  // namespace zv::test
