/*
 * Runs the printing after a save and the printing of a range with the layout chooser, the printer
 * chooser and the print itself replaced by recorders. Control passes through them in that order,
 * and an empty answer from either chooser ends the run before anything is printed. The recorders
 * read the fixture's answers when they are called, so a test sets these first and then compares
 * the steps. The chosen layout travels with the print, while the session's configured layout, 3,
 * must be the same afterwards.
 */
#include "slips/entry/SlipPrinting.h"

#include "SlipFixture.h"
#include "print/PrintError.h"
#include "print/PrintTestSupport.h"
#include "support/TestServices.h"

#include <memory>

using namespace zv;
using namespace zv::slips;

namespace {

// The slip printing's services replaced by recorders; the printers of the
// print tests (a page printer as default, a dot printer beside it).
class SlipPrintingTest : public zv::test::SlipFixture {
protected:
    void SetUp() override {
        SlipFixture::SetUp();
        // The page printer is the default because one rule on skipping the layout choice depends
        // on the kind of the default printer.
        printers->printers = {zv::test::laserPrinter(), zv::test::dotPrinter()};
        printers->systemDefault = zv::test::laserPrinter().name;
        session.gSlipLayout = 3;
        // The services registered below share this object, so replacing its members here is enough
        // for the printing code to reach the recorders.
        SlipPrintServices &s = *handOffs;
        s.chooseLayout = [this](const Session &, QWidget *, int) -> std::optional<DeliveryLayout> {
            steps << QStringLiteral("layout");
            return layoutAnswer;
        };
        // The step tells whether the invoice was chosen, which shows that the layout answer was
        // passed on to the printer choice.
        s.choosePrinter = [this](QWidget *, const DeliveryLayout &chosen) -> std::optional<PrinterChoice> {
            steps << (chosen.asInvoice ? QStringLiteral("printer invoice") : QStringLiteral("printer"));
            if (!printerAnswer) return std::nullopt;
            return PrinterChoice{copyAnswer};
        };
        s.printSlip = [this](const Session &, const DeliveryNotePrint &p) {
            const long dno = p.dno;
            copies << p.printer.saveCopy;
            boxes << p.dotPrinterBox;
            steps << QStringLiteral("print %1 layout %2%3").arg(dno).arg(p.layout).arg(p.asInvoice ? " invoice" : "");
            // The error is thrown after the step is noted, so a failed print still appears in the
            // steps.
            if (failWith) throw print::PrintError(failWith, QStringLiteral("用紙がありません"));
        };
    }
    // Without this row the layout chooser is not asked at all. The recorder answers with whatever
    // layout a test sets, whether or not it is in this list.
    void offerLayouts() { exec("INSERT INTO zSysFunc (Code, Contents) VALUES (385, '1,2,5')"); }
    QString afterSave(const char *kind, long dno, bool dotPrinterBox = false) {
        return PrintSlipAfterSave(session, *SlipKind::of(kind), dno, dotPrinterBox, nullptr);
    }

    std::shared_ptr<zv::test::FakePrinters> printers = std::make_shared<zv::test::FakePrinters>();
    // The slip printing's services, replaced member by member.
    const std::shared_ptr<SlipPrintServices> handOffs = std::make_shared<SlipPrintServices>();
    // Must stay below printers and handOffs: members are built in the order they are declared, and
    // this one takes both.
    const zv::test::TestServices services{{.printers = printers, .slipPrinting = handOffs}};
    QStringList steps;
    // Differs from the configured 3, so a step shows which of the two layouts was printed.
    std::optional<DeliveryLayout> layoutAnswer = DeliveryLayout{5, false};
    bool printerAnswer = true;
    bool copyAnswer = false;  // the printer choice asks for a copy of the note
    QList<bool> copies;       // the copy each print was handed
    QList<bool> boxes;        // the screen's dot-printer box each print was handed
    int failWith = 0;
};

}  // namespace

TEST_F(SlipPrintingTest, OnlySalesSlipsWithAPositiveNumberArePrinted) {
    offerLayouts();
    // An earlier print whose printer choice asked for a copy.
    copyAnswer = true;
    // This first print leaves a copy request behind it, which the later print of slip 4 must not
    // inherit.
    EXPECT_TRUE(afterSave("Dur", 3).isEmpty());
    steps.clear();
    copyAnswer = false;
    // The other kinds are passed over silently: no question, no print and no message for the
    // operator.
    for (const char *kind : {"Dsr", "Mit", "Dcr", "Dhr"}) EXPECT_TRUE(afterSave(kind, 4).isEmpty());
    EXPECT_TRUE(afterSave("Dur", 0).isEmpty());
    EXPECT_TRUE(afterSave("Dur", -4).isEmpty());
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_EQ(copies, QList<bool>{true});
    EXPECT_TRUE(afterSave("Dur", 4).isEmpty());
    EXPECT_EQ(copies, (QList<bool>{true, false})) << "the copy went with the print it was asked for only";
    EXPECT_EQ(steps, (QStringList{"layout", "printer", "print 4 layout 5"}));
    EXPECT_EQ(session.gSlipLayout, 3);
}

// No layouts are offered, so the configured layout 3 goes straight to the printer choice.
TEST_F(SlipPrintingTest, WithoutTheLayoutRowThePrinterIsAskedStraightAway) {
    afterSave("Dur", 4);
    EXPECT_EQ(steps, (QStringList{"printer", "print 4 layout 3"}));
}

TEST_F(SlipPrintingTest, EscInTheChooserOrCancelAtThePrinterPrintsNothing) {
    offerLayouts();
    layoutAnswer.reset();
    afterSave("Dur", 4);
    EXPECT_EQ(steps, (QStringList{"layout"}));
    steps.clear();
    // Layout 6 has been chosen by the time the printer is cancelled, and it still must not stay in
    // the session.
    layoutAnswer = DeliveryLayout{6, false};
    printerAnswer = false;
    afterSave("Dur", 4);
    EXPECT_EQ(steps, (QStringList{"layout", "printer"}));
    EXPECT_EQ(session.gSlipLayout, 3);
}

TEST_F(SlipPrintingTest, TheInvoiceEntryKeepsTheConfiguredLayout) {
    offerLayouts();
    // The invoice entry brings layout 9 with it, but the print must use the configured 3: for an
    // invoice the chooser's number is ignored.
    layoutAnswer = DeliveryLayout{9, true};
    afterSave("Dur", 4);
    EXPECT_EQ(steps, (QStringList{"layout", "printer invoice", "print 4 layout 3 invoice"}));
}

TEST_F(SlipPrintingTest, ASharedSpreadsheetLayoutOnAPagePrinterSkipsTheChoice) {
    offerLayouts();
    // The choice is skipped when both options are set, the default printer is a page printer and
    // the layout is not 8. The two cases after this one break one of these conditions at a time,
    // and the chooser comes back.
    session.gDotPrinterOption = -1;
    session.gCommonExcelSlip = -1;
    afterSave("Dur", 4);
    EXPECT_EQ(steps, (QStringList{"printer", "print 4 layout 3"}));
    // layout 8 is chosen all the same
    steps.clear();
    session.gSlipLayout = 8;
    afterSave("Dur", 4);
    EXPECT_EQ(steps.first(), "layout");
    // and so it is on a dot printer
    steps.clear();
    session.gSlipLayout = 3;
    dialog::SetDefaultPrinter(zv::test::dotPrinter().name);
    afterSave("Dur", 4);
    EXPECT_EQ(steps.first(), "layout");
}

TEST_F(SlipPrintingTest, APrintErrorIsReportedAndTheLayoutPutBack) {
    offerLayouts();
    failWith = print::printerr::DeviceFailed;
    // The exception does not leave the call; it comes back as the text to show, beginning with the
    // error number.
    const QString why = afterSave("Dur", 4);
    EXPECT_TRUE(why.startsWith("エラー：482")) << why.toStdString();
    EXPECT_EQ(session.gSlipLayout, 3);
}

TEST_F(SlipPrintingTest, TheRangePrintPrintsEveryNumberInOrder) {
    offerLayouts();
    RangePrintResult result = PrintSlipRange(session, 10, 12, false, nullptr);
    // Layout and printer are asked once for the whole range, and both end numbers are printed. A
    // range from 5 to 5 is therefore one slip, not none.
    EXPECT_EQ(steps, (QStringList{"layout", "printer", "print 10 layout 5", "print 11 layout 5", "print 12 layout 5"}));
    EXPECT_EQ(result.end, RangePrintResult::End::Printed);
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(session.gSlipLayout, 3);
    steps.clear();
    PrintSlipRange(session, 5, 5, false, nullptr);
    EXPECT_EQ(steps, (QStringList{"layout", "printer", "print 5 layout 5"}));
}

TEST_F(SlipPrintingTest, TheScreensDotPrinterBoxGoesWithEverySlipOfThePrint) {
    for (bool box : {true, false}) {
        boxes.clear();
        afterSave("Dur", 4, box);
        PrintSlipRange(session, 10, 11, box, nullptr);
        // One print after the save and two from the range make three, and they must agree; a range
        // that passed the box to its first slip alone would fail here.
        EXPECT_EQ(boxes, (QList<bool>{box, box, box})) << box;
    }
}

TEST_F(SlipPrintingTest, ARangeWhoseFirstNumberIsAboveTheLastPrintsNothingAndSaysSo) {
    offerLayouts();
    // The numbers are compared before the choosers open, so the operator is not asked for a
    // printer in vain.
    const RangePrintResult result = PrintSlipRange(session, 120, 118, false, nullptr);
    EXPECT_TRUE(steps.isEmpty()) << "no layout or printer is asked";
    EXPECT_EQ(result.end, RangePrintResult::End::Refused);
    EXPECT_EQ(result.message, "開始の伝票番号 120 が終了の伝票番号 118 より大きいため、印刷しません。");
}

// Below 1 stand only the negated copies that corrections and deletions
// leave until the ledger run: no delivery note is printed of them.
TEST_F(SlipPrintingTest, ARangeStartsAtSlipOneWhateverNumberBelowItIsTyped) {
    offerLayouts();
    // The start of -2 is raised to 1, which leaves one slip to print.
    RangePrintResult result = PrintSlipRange(session, -2, 1, false, nullptr);
    EXPECT_EQ(steps, (QStringList{"layout", "printer", "print 1 layout 5"}));
    EXPECT_EQ(result.end, RangePrintResult::End::Printed);
    steps.clear();
    // With the start raised to 1, an end of 0 leaves nothing. The message names the end number,
    // since the typed -3 is not above 0 and the other refusal would be wrong.
    result = PrintSlipRange(session, -3, 0, false, nullptr);
    EXPECT_TRUE(steps.isEmpty()) << "no layout or printer is asked";
    EXPECT_EQ(result.end, RangePrintResult::End::Refused);
    EXPECT_EQ(result.message, "終了の伝票番号 0 までに印刷できる伝票はありません。");
}

TEST_F(SlipPrintingTest, ACancelledChoiceEndsTheRangeAsCancelled) {
    offerLayouts();
    layoutAnswer.reset();
    EXPECT_EQ(PrintSlipRange(session, 1, 3, false, nullptr).end, RangePrintResult::End::Cancelled);
    layoutAnswer = DeliveryLayout{5, false};
    printerAnswer = false;
    EXPECT_EQ(PrintSlipRange(session, 1, 3, false, nullptr).end, RangePrintResult::End::Cancelled);
    // The first run stops at the layout and the second at the printer. Both end as Cancelled,
    // which a caller can tell from a refusal or a failure.
    EXPECT_EQ(steps, (QStringList{"layout", "layout", "printer"}));
}

// The slip that failed is named, and the slips printed before it.
TEST_F(SlipPrintingTest, AFailingSlipEndsTheRangeAndTellsWhereItStopped) {
    struct Case {
        long first;
        QString printed;
    };
    // From 10, slips 10 and 11 are printed before 12 fails, so the message names them. From 12 the
    // first slip fails and the message says that none was printed.
    const Case cases[] = {{10, "伝票 No.10 から No.11 までは印刷しました。"}, {12, "印刷した伝票はありません。"}};
    for (const Case &c : cases) {
        steps.clear();
        SlipPrintServices &s = *handOffs;
        // Takes the place of the usual recorder, because failWith would make the very first slip
        // fail. The range runs to 14, so a run that went on after the error would show 13 and 14
        // in the steps.
        s.printSlip = [this](const Session &, const DeliveryNotePrint &p) {
            const long dno = p.dno;
            steps << QStringLiteral("print %1").arg(dno);
            if (dno == 12) throw print::PrintError(print::printerr::DeviceFailed, QStringLiteral("用紙がありません"));
        };
        const RangePrintResult result = PrintSlipRange(session, c.first, 14, false, nullptr);
        EXPECT_EQ(steps.last(), "print 12") << "nothing after the failing slip";
        EXPECT_EQ(result.end, RangePrintResult::End::Failed);
        EXPECT_EQ(result.message, "伝票 No.12 の印刷でエラーが起きたため、連続発行を中止しました。\n"
                                  "エラー：482 用紙がありません\n" + c.printed);
        EXPECT_EQ(session.gSlipLayout, 3);
    }
}
