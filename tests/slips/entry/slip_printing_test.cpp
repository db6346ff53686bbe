#include "slips/entry/SlipPrinting.h"

#include "SlipFixture.h"
#include "print/PrintError.h"
#include "print/PrintTestSupport.h"

using namespace zv;
using namespace zv::slips;

namespace {

// The slip printing's services replaced by recorders; the printers of the
// print tests (a page printer as default, a dot printer beside it).
class SlipPrintingTest : public zv::test::SlipFixture {
protected:
    void SetUp() override {
        SlipFixture::SetUp();
        printers = std::make_shared<zv::test::FakePrinters>();
        printers->printers = {zv::test::laserPrinter(), zv::test::dotPrinter()};
        printers->systemDefault = zv::test::laserPrinter().name;
        print::setPrinterCatalog(printers);
        gSlipLayout = 3;
        SlipPrintServices &s = slipPrintServices();
        s.chooseLayout = [this](QWidget *) -> std::optional<DeliveryLayout> {
            steps << QStringLiteral("layout");
            return layoutAnswer;
        };
        s.choosePrinter = [this](QWidget *) {
            steps << QStringLiteral("printer");
            return printerAnswer;
        };
        s.printSlip = [this](long dno, bool asInvoice) {
            steps << QStringLiteral("print %1 layout %2%3").arg(dno).arg(gSlipLayout).arg(asInvoice ? " invoice" : "");
            if (failWith) throw print::PrintError(failWith, QStringLiteral("用紙がありません"));
        };
    }
    void TearDown() override {
        slipPrintServices() = {};
        print::setPrinterCatalog(nullptr);
        SlipFixture::TearDown();
    }
    void offerLayouts() { exec("INSERT INTO zSysFunc (Code, Contents) VALUES (385, '1,2,5')"); }
    QString afterSave(const char *kind, long dno) { return PrintSlipAfterSave(*SlipKind::of(kind), dno, nullptr); }

    std::shared_ptr<zv::test::FakePrinters> printers;
    QStringList steps;
    std::optional<DeliveryLayout> layoutAnswer = DeliveryLayout{5, false};
    bool printerAnswer = true;
    int failWith = 0;
};

}  // namespace

TEST_F(SlipPrintingTest, OnlySalesSlipsWithAPositiveNumberArePrinted) {
    offerLayouts();
    gSaveSlipCopy = true;
    for (const char *kind : {"Dsr", "Mit", "Dcr", "Dhr"}) EXPECT_TRUE(afterSave(kind, 4).isEmpty());
    EXPECT_TRUE(afterSave("Dur", 0).isEmpty());
    EXPECT_TRUE(afterSave("Dur", -4).isEmpty());
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_FALSE(gSaveSlipCopy);
    EXPECT_TRUE(afterSave("Dur", 4).isEmpty());
    EXPECT_EQ(steps, (QStringList{"layout", "printer", "print 4 layout 5"}));
    EXPECT_EQ(gSlipLayout, 3);
}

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
    layoutAnswer = DeliveryLayout{6, false};
    printerAnswer = false;
    afterSave("Dur", 4);
    EXPECT_EQ(steps, (QStringList{"layout", "printer"}));
    EXPECT_EQ(gSlipLayout, 3);
}

TEST_F(SlipPrintingTest, TheInvoiceEntryKeepsTheConfiguredLayout) {
    offerLayouts();
    layoutAnswer = DeliveryLayout{9, true};
    afterSave("Dur", 4);
    EXPECT_EQ(steps.last(), "print 4 layout 3 invoice");
}

TEST_F(SlipPrintingTest, ASharedSpreadsheetLayoutOnAPagePrinterSkipsTheChoice) {
    offerLayouts();
    gDotPrinterOption = -1;
    gCommonExcelSlip = -1;
    afterSave("Dur", 4);
    EXPECT_EQ(steps, (QStringList{"printer", "print 4 layout 3"}));
    // layout 8 is chosen all the same
    steps.clear();
    gSlipLayout = 8;
    afterSave("Dur", 4);
    EXPECT_EQ(steps.first(), "layout");
    // and so it is on a dot printer
    steps.clear();
    gSlipLayout = 3;
    dialog::SetDefaultPrinter(zv::test::dotPrinter().name);
    afterSave("Dur", 4);
    EXPECT_EQ(steps.first(), "layout");
}

TEST_F(SlipPrintingTest, APrintErrorIsReportedAndTheLayoutPutBack) {
    offerLayouts();
    failWith = print::printerr::DeviceFailed;
    const QString why = afterSave("Dur", 4);
    EXPECT_TRUE(why.startsWith("エラー：482")) << why.toStdString();
    EXPECT_EQ(gSlipLayout, 3);
}

TEST_F(SlipPrintingTest, TheRangePrintPrintsEveryNumberInOrder) {
    offerLayouts();
    PrintSlipRange(10, 12, nullptr);
    EXPECT_EQ(steps, (QStringList{"layout", "printer", "print 10 layout 5", "print 11 layout 5", "print 12 layout 5"}));
    EXPECT_EQ(gSlipLayout, 3);
    steps.clear();
    PrintSlipRange(12, 10, nullptr);
    EXPECT_EQ(steps, (QStringList{"layout", "printer"}));
    // an error ends it silently, with the layout put back
    steps.clear();
    failWith = print::printerr::DeviceFailed;
    PrintSlipRange(10, 12, nullptr);
    EXPECT_EQ(steps.size(), 3);
    EXPECT_EQ(gSlipLayout, 3);
}
