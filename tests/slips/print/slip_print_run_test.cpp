// Printing a saved sales slip the way the slip screen does after F9: the
// style chooser when offered, the printer choice, the note; the layout
// chosen holds for this print only, and so does the invoice entry.

#include "SlipPrintFixture.h"

#include "print/Prt_frm.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipPrinting.h"
#include "slips/print/SlipPrintRun.h"
#include "slips/print/SlipSelect_frm.h"
#include "slips/print/SlipSpreadsheets.h"

#include <QComboBox>
#include <QTest>

namespace zv::test {
namespace {

using Action = InTurn::Action;

// `index` is the entry's place in the list, not its layout number: in "1:一号,0:標準" index 1 picks
// layout 0. The ASSERT leaves only this lambda, so a wrong window fails the test but is left
// unanswered.
Action pickStyle(int index, Qt::Key key = Qt::Key_Return) {
    return [=](QWidget *w) {
        auto *chooser = qobject_cast<SlipSelect_frm *>(w);
        ASSERT_TRUE(chooser);
        chooser->cbox->setCurrentIndex(index);
        QTest::keyClick(chooser->cbox, key);
    };
}

Action printerOk() {
    return [](QWidget *w) {
        auto *choice = qobject_cast<Prt_frm *>(w);
        ASSERT_TRUE(choice);
        choice->cmsOK_Click();
    };
}

Action printerCancel() {
    return [](QWidget *w) { qobject_cast<Prt_frm *>(w)->cmdCancel_Click(); };
}

// Each test starts with slip 1 of customer 100, three lines long. A recorder takes the place of
// the invoice form, so an invoice shows up in `invoices` and a markup note as a PDF file, which is
// how the tests tell the two apart.
class PrintAfterSaving : public SlipPrintTest {
protected:
    void SetUp() override {
        SlipPrintTest::SetUp();
        // Both are static and outlive a test, and a chooser can leave gSelectSeikyu at -1, so they
        // are set back here.
        SlipSelect_frm::gSelectForm = 0;
        SlipSelect_frm::gSelectSeikyu = 0;
        addCustomer(100, QStringLiteral("山田商店"), 2);
        storeSlip(StoredSlip{}, numberedLines(3));
        SlipSpreadsheets::Install(SlipSpreadsheets::Form::Invoice,
                                  [this](long dno) { invoices << dno; });
    }
    void TearDown() override {
        // The recorder captures `this`, so it has to be taken out before the fixture is destroyed.
        SlipSpreadsheets::Install(SlipSpreadsheets::Form::Invoice, {});
        SlipPrintTest::TearDown();
    }
    void setting(int code, const QString &contents) {
        exec("INSERT OR REPLACE INTO zSysFunc (Code, Contents) VALUES (?, ?)", {code, contents});
    }
    // Prints slip 1 answering the windows in turn; the titles of the
    // windows that opened.
    QStringList printAnswering(QList<Action> actions, bool *printed = nullptr) {
        // The answers must be in place before the print starts, since the windows open inside that
        // call; the titles are read once it has returned.
        InTurn answers(std::move(actions));
        const bool ok = slipprint::PrintSavedSlip(1, nullptr, false);
        if (printed) *printed = ok;
        return answers.titles();
    }
    QList<long> invoices;
};

TEST_F(PrintAfterSaving, WithoutStylesThePrinterChoiceThenTheNote) {
    bool printed = false;
    EXPECT_EQ(printAnswering({printerOk()}, &printed), QStringList{"印刷"});
    EXPECT_TRUE(printed);
    EXPECT_EQ(pdfFiles().size(), 1);
    EXPECT_EQ(textAt(0, 2160, 3400), "商品1");
}

TEST_F(PrintAfterSaving, TheSlipScreensF9PrintsTheDeliveryNote) {
    InTurn answers({printerOk()});
    EXPECT_EQ(slips::PrintSlipAfterSave(*slips::SlipKind::of(QStringLiteral("Dur")), 1, nullptr), QString());
    EXPECT_EQ(answers.titles(), QStringList{"印刷"});
    EXPECT_EQ(pdfFiles().size(), 1);
    EXPECT_EQ(textAt(0, 2160, 3400), "商品1");
}

TEST_F(PrintAfterSaving, ACancelledPrinterChoicePrintsNothing) {
    bool printed = true;
    printAnswering({printerCancel()}, &printed);
    EXPECT_FALSE(printed);
    EXPECT_TRUE(pdfFiles().isEmpty());
}

TEST_F(PrintAfterSaving, TheChosenLayoutHoldsForThisPrintOnly) {
    // Entry 1 is 0:標準, so this print uses layout 0 although both globals say 9, and gSlipLayout
    // must read 9 again afterwards.
    setting(385, "1:一号,0:標準,*:請求書");
    gSlipLayout = gSlipLayoutSetting = 9;
    EXPECT_EQ(printAnswering({pickStyle(1), printerOk()}), (QStringList{"スタイル選択", "印刷"}));
    EXPECT_EQ(pdfFiles().size(), 1);  // layout 0
    EXPECT_EQ(textAt(0, 6480, 1260), "No.1");
    EXPECT_EQ(gSlipLayout, 9);
}

TEST_F(PrintAfterSaving, EscInTheChooserPrintsNothingAndAsksNoPrinter) {
    setting(385, "0:標準");
    bool printed = true;
    // The second action is there for a printer choice that should not open: it would be answered
    // and its title would join the list.
    EXPECT_EQ(printAnswering({pickStyle(0, Qt::Key_Escape), printerOk()}, &printed), QStringList{"スタイル選択"});
    EXPECT_FALSE(printed);
    EXPECT_TRUE(pdfFiles().isEmpty());
}

TEST_F(PrintAfterSaving, TheInvoiceEntryDoesNotStickToLaterPrints) {
    setting(385, "0:標準,*:請求書");
    // Entry 1 is the "*" one: the recorder gets slip 1, no PDF is made and gSlipLayout stays 0.
    printAnswering({pickStyle(1), printerOk()});
    EXPECT_EQ(invoices, QList<long>{1});
    EXPECT_TRUE(pdfFiles().isEmpty());
    EXPECT_EQ(gSlipLayout, 0);

    // A later print without the chooser is a delivery note again.
    exec("DELETE FROM zSysFunc WHERE Code = 385");
    printAnswering({printerOk()});
    EXPECT_EQ(invoices, QList<long>{1});
    EXPECT_EQ(pdfFiles().size(), 1);

    // And so it is after the invoice entry of the invoice run's chooser.
    setting(395, "*:請求書として");
    {
        // This chooser runs on its own with no print after it, so its -1 is left standing in
        // gSelectSeikyu. The next print must ignore that and add a second PDF, not a second
        // invoice.
        SlipSelect_frm chooser;
        ASSERT_TRUE(chooser.init("Sei"));
        InTurn answers({pickStyle(0)});
        chooser.exec();
    }
    ASSERT_EQ(SlipSelect_frm::gSelectSeikyu, -1);
    printAnswering({printerOk()});
    EXPECT_EQ(invoices, QList<long>{1});
    EXPECT_EQ(pdfFiles().size(), 2);
}

TEST_F(PrintAfterSaving, AFailureIsToldWithTheSlipAndTheProgramGoesOn) {
    // Without its Tor row the slip's customer 100 cannot be found. 3021 is the DAO error for no
    // current record; the run reports it in one message and returns false.
    exec("DELETE FROM Tor");
    bool printed = true;
    printAnswering({printerOk()}, &printed);
    EXPECT_FALSE(printed);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("エラー：3021")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("伝票 No.1 は印刷されていません。"));
    EXPECT_TRUE(pdfFiles().isEmpty());
}

TEST_F(PrintAfterSaving, WhenTheChooserIsOffered) {
    // The chooser needs row 385. Even with it, the two options together hold the chooser back at
    // layout 0 on a page printer; a dot printer or layout 8 brings it back.
    struct Case {
        bool row385;
        bool rows400and401;
        bool dotPrinter;
        int layout;
        bool offered;
    };
    const Case cases[] = {
        {false, false, false, 0, false},
        {true, false, false, 0, true},
        {true, true, false, 0, false},  // the common spreadsheet note on a page printer
        {true, true, true, 0, true},
        {true, true, false, 8, true},
    };
    for (const Case &c : cases) {
        exec("DELETE FROM zSysFunc");
        if (c.row385) setting(385, "0:標準");
        // The two options are set directly in the globals, with no rows 400 and 401 written; -1
        // means on.
        gDotPrinterOption = gCommonExcelSlip = c.rows400and401 ? -1 : 0;
        dialog::SetDefaultPrinter(c.dotPrinter ? dotPrinter().name : laserPrinter().name);
        gSlipLayout = c.layout;
        EXPECT_EQ(slipprint::StyleChooserOffered(), c.offered)
            << c.row385 << c.rows400and401 << c.dotPrinter << c.layout;
    }
}

}  // namespace
}  // namespace zv::test
