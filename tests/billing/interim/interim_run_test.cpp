/*
 * Runs interim invoices over customers, sales and receipts written to the database, then checks
 * the recorded pages, the period's stored amounts and the invoice number counter together. Rows
 * and session settings have to be in place before the run, because the run works its amounts and
 * its layout from them. Printed values are looked up by page and coordinates, so a value that
 * moves on the paper fails as surely as a wrong one. The screen tests go through the form instead:
 * FakeDialogs collects its alerts, and a refusal is proved by a counter still at 100 and an empty
 * PDF folder.
 */
#include "InterimFixture.h"

#include "billing/interim/SeikyuEveryDay_frm.h"
#include "shell/DispatchRegistry.h"
#include "support/ModalAnswer.h"
#include "support/PdfReading.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace zv::test {
namespace {

// Adds nothing to the shared fixture and only gives these tests a suite of their own. GoogleTest
// builds a new fixture object for each test, so settings changed in `s` do not carry over from one
// test to the next, though they do persist between the passes of a loop inside one.
class InterimRunTest : public InterimTest {};

TEST_F(InterimRunTest, LayoutZeroPrintsThePeriodAmountsAndTheEraYearOfTheInvoiceMonth) {
    addCustomer(1);
    monthRow(1, 0, 4, {20000});
    periodSale(10, 1, 0, {{0, Currency(10000)}, {0, Currency(5000)}});
    periodReceipt(20, 1, 0, 1, 20000);
    s.gCalendarMode = 1;
    interim::InterimInput in = interimInput(0);
    // Month 2 belongs to the calendar year after the one the June invoices print: the era year
    // expected below is 令和 7, where the layout 2 test expects 6.
    in.month = 2;
    const print::RecordedDocument &doc = runInterim(in);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(period(1, 0, "Zeigaku"), Currency(1500));
    // From left to right: 20,000 brought forward less 20,000 received leaves 0; sales are 10,000 +
    // 5,000 = 15,000 with no returns; tax at a tenth is 1,500; sales with tax come to 16,500, and
    // with nothing carried over that is also the amount due.
    const QStringList amounts{"20,000", "20,000", "0", "15,000", "0", "1,500", "16,500", "16,500"};
    const int xs[] = {400, 2080, 3760, 5600, 7240, 9040, 10720, 12400};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(textAt(0, xs[i], 4080), amounts[i]) << i;
    EXPECT_EQ(textAt(0, 5640, 2860), QStringLiteral("令和  7"));
    EXPECT_EQ(textAt(0, 7100, 2860), QStringLiteral("2"));
    EXPECT_EQ(textAt(0, 13200, 240), QStringLiteral("100"));
    EXPECT_EQ(textAt(0, 480, 480), QStringLiteral("〒 530-0001"));
    // The receipt row shows its mark and stays out of the page totals.
    EXPECT_EQ(textAt(0, 12360, 12320), QStringLiteral("15,000"));
    EXPECT_EQ(counter(), 101);
    EXPECT_EQ(pdfFilesIn(pdfFolder.path()).size(), 1);
}

TEST_F(InterimRunTest, JointlyBilledPlacesGiveTheirInvoicesAndASummaryUnderOneNumber) {
    addCustomer(1);
    addCustomer(2);
    addPlace(1, 1, 1, QStringLiteral("梅田店"));
    addPlace(1, 2, 1, QStringLiteral("難波店"));
    // The customer needs a head of its own (place 0) beside those of its places. The places' heads
    // carry the same 1 that addPlace was given, the customer's carries 0.
    for (long nou : {0, 1, 2}) head(1, nou, nou ? 1 : 0);
    head(2, 0);
    periodSale(10, 1, 1, {{0, Currency(1000)}});
    periodSale(11, 1, 2, {{0, Currency(2000)}});
    periodSale(12, 2, 0, {{0, Currency(700)}});
    const print::RecordedDocument &doc = runInterim();
    // Two place invoices, their summary, then the second customer's invoice. The first three pages
    // share number 100, so the run uses two numbers for four pages and leaves the counter at 102.
    ASSERT_EQ(doc.pageCount(), 4);
    EXPECT_EQ(result.numbers, (QList<long>{100, 101}));
    EXPECT_EQ(counter(), 102);
    for (int page : {0, 1, 2}) EXPECT_EQ(textAt(page, 13200, 240), QStringLiteral("100")) << page;
    EXPECT_EQ(textAt(3, 13200, 240), QStringLiteral("101"));
    // The places' invoices say "[内  訳]" and owe only their purchases.
    EXPECT_EQ(textAt(0, 5640, 1400), QStringLiteral("[内  訳]"));
    EXPECT_EQ(textAt(0, 12400, 4080), QStringLiteral("1,100"));
    // The summary lists the places by position and owes both.
    EXPECT_FALSE(textAt(2, 5640, 1400));
    EXPECT_EQ(textAt(2, 3600, 5040), QStringLiteral("納品先1"));
    EXPECT_EQ(textAt(2, 940, 5520), QStringLiteral("2"));
    // 1,000 + 2,000 = 3,000, plus 300 tax.
    EXPECT_EQ(textAt(2, 12400, 4080), QStringLiteral("3,300"));
}

TEST_F(InterimRunTest, NothingToBillUsesNoNumberAndAnotherLayoutPrintsNothing) {
    addCustomer(1);
    head(1, 0);
    runInterim();
    EXPECT_EQ(result.invoices, 0);
    EXPECT_EQ(counter(), 100);
    // With a sale to bill, the customer alone no longer explains an empty result; the second run
    // issues nothing because of its layout.
    periodSale(10, 1, 0, {{0, Currency(1000)}});
    runInterim(interimInput(5));
    EXPECT_EQ(result.invoices, 0);
    EXPECT_EQ(counter(), 100);
    EXPECT_EQ(period(1, 0, "Gaku"), Currency(1000)) << "the period is recounted all the same";
}

TEST_F(InterimRunTest, LayoutTwoPrintsSixteenRowsAPageWithTheBarePageNumber) {
    addCustomer(1);
    QList<QPair<int, Currency>> lines;
    // One line more than a page holds, so the seventeenth has to open a second page.
    for (int i = 0; i < 17; ++i) lines << qMakePair(0, Currency(100));
    head(1, 0);
    periodSale(10, 1, 0, lines);
    s.gCalendarMode = 1;
    const print::RecordedDocument &doc = runInterim(interimInput(2));
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(textAt(0, 7920, 1960), QStringLiteral("1"));
    EXPECT_EQ(textAt(1, 7920, 1960), QStringLiteral("2"));
    EXPECT_EQ(textAt(0, 6720, 1650), QStringLiteral("6")) << "令和 6, the era year alone";
    EXPECT_EQ(textAt(0, 960, 2400), QStringLiteral("山田商店")) << "no honorific";
    // The first page already shows the whole invoice's amount, 17 × 100 = 1,700 plus 170 tax, not
    // just that of its own sixteen rows.
    EXPECT_EQ(textAt(0, 10980, 3960), QStringLiteral("1,870"));
    EXPECT_EQ(textAt(0, 900, 1200), QStringLiteral("530-0001"));
}

// Layout 2 has no box for returns, discounts and expenses: its sales box
// shows the sales net of them, so that previous amount less receipts,
// sales and tax add up to the amount due on the paper.
TEST_F(InterimRunTest, LayoutTwoShowsTheSalesNetOfReturnsAndDiscounts) {
    addCustomer(1);
    head(1, 0);
    monthRow(1, 0, 101, {5000});  // the period's balance brought forward
    // 10,000 sold, 2,000 returned, 500 discounted; tax a tenth of each line.
    periodSale(10, 1, 0, {{0, Currency(10000)}, {1, Currency(-2000)}, {2, Currency(-500)}});
    periodReceipt(20, 1, 0, 1, Currency(3000));
    runInterim(interimInput(2));
    ASSERT_EQ(runner->Pages().pageCount(), 1);
    // Returns and discounts stay in period columns of their own, -2,000 and -500; the netting is
    // done for the paper only.
    EXPECT_EQ(period(1, 0, "HGaku") + period(1, 0, "NGaku"), Currency(-2500));
    // 5,000 less 3,000 received leaves 2,000; sales are 10,000 - 2,000 - 500 = 7,500 with 750 tax;
    // 2,000 + 7,500 + 750 = 10,250 due.
    const struct {
        int x, y;
        const char *text;
    } boxes[] = {{460, 3960, "5,000"}, {2320, 3960, "3,000"}, {4240, 3900, "2,000"},
                 {6080, 3960, "7,500"}, {7960, 3960, "750"},   {10980, 3960, "10,250"}};
    for (const auto &b : boxes) EXPECT_EQ(textAt(0, b.x, b.y), QString::fromUtf8(b.text)) << b.x;
}

// Interim invoices go on their stationery whatever the session's reduced
// print, in either markup layout, page foot included.
TEST_F(InterimRunTest, TheMarkupLayoutsPrintFullSizeUnderReducedPrint) {
    addCustomer(1);
    QList<QPair<int, Currency>> lines;
    for (int i = 0; i < 17; ++i) lines << qMakePair(0, Currency(100));
    head(1, 0);
    periodSale(10, 1, 0, lines);
    // Writes each text with its page, position and font size, so that comparing two runs catches a
    // shifted or shrunken text as well as a changed one.
    const auto everyText = [](const print::RecordedDocument &doc) {
        QStringList texts;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const auto &t : doc.texts(p)) texts << QStringLiteral("%1 %2,%3 %4pt %5").arg(p).arg(t.x).arg(t.y).arg(t.fontSize).arg(t.text);
        return texts;
    };
    for (int layout : {0, 2}) {
        SCOPED_TRACE(layout);
        // Has to be reset on every pass, since the pass before leaves reduced print switched on.
        s.gReducedPrint = 0;
        exec("UPDATE Eig SET SeikyuNo = 100");  // both runs print the same number
        const QStringList full = everyText(runInterim(interimInput(layout)));
        s.gReducedPrint = 1;
        exec("UPDATE Eig SET SeikyuNo = 100");
        const QStringList underReduced = everyText(runInterim(interimInput(layout)));
        // Two runs that printed nothing would compare equal, so an empty first run must fail here.
        ASSERT_FALSE(full.isEmpty());
        EXPECT_EQ(underReduced, full);
    }
}

TEST_F(InterimRunTest, OneLinePerSlipStillCountsTheSlipsLinesByKind) {
    s.gInvoiceLinePerSlip = 1;
    addCustomer(1);
    head(1, 0);
    periodSale(10, 1, 0, {{0, Currency(3000)}, {1, Currency(-1000)}});
    runInterim();
    ASSERT_EQ(runner->Pages().pageCount(), 1);
    EXPECT_EQ(textAt(0, 3600, 5040), QStringLiteral("伝票10"));
    // The slip's single row carries its net, 3,000 - 1,000 = 2,000, while the period below still
    // keeps the sale and the return apart.
    EXPECT_EQ(textAt(0, 12360, 5040), QStringLiteral("2,000"));
    EXPECT_EQ(period(1, 0, "Gaku"), Currency(3000));
    EXPECT_EQ(period(1, 0, "HGaku"), Currency(-1000));
}

TEST_F(InterimRunTest, TheScreenRefusesACodeThatIsNoNumberAndAMonthOutsideTheYear) {
    addCustomer(1);
    // Something billable has to exist; otherwise the unchanged counter and the empty folder would
    // prove nothing about the refusal.
    periodSale(10, 1, 0, {{0, Currency(1000)}});
    struct Case {
        QString month, first;
        QString message;
    } cases[] = {
        {"6", "12a", QStringLiteral("「得意先（から）」には数値を入力してください。")},
        {"13", "", interim::SeikyuEveryDay_frm::MonthMessage},
        {"", "", interim::SeikyuEveryDay_frm::MonthMessage},
    };
    for (const Case &c : cases) {
        // Made anew for each case, so the alerts compared below are that case's alone.
        FakeDialogs dialogs;
        interim::SeikyuEveryDay_frm form(ScreenOpening{session(), {}, {}});
        form.ebox[0]->setText(c.month);
        form.ebox[1]->setText("20");
        form.ebox[2]->setText(c.first);
        form.Command_Click();
        EXPECT_EQ(dialogs.alerts, QStringList{c.message}) << c.month.toStdString();
        EXPECT_EQ(counter(), 100);
        EXPECT_TRUE(pdfFilesIn(pdfFolder.path()).isEmpty());
    }
}

// Only layouts 0 and 2 print interim invoices: under any other invoice
// style the screen says so instead of running through the customers and
// reporting that there was nothing to issue.
TEST_F(InterimRunTest, TheScreenTellsWhenTheInvoiceStyleHasNoInterimInvoice) {
    addCustomer(1);
    head(1, 0);
    periodSale(10, 1, 0, {{0, Currency(1000)}});
    const struct {
        int layout;
        bool prints;
    } cases[] = {{5, false}, {16, false}, {2, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        s.gInvoiceLayout = c.layout;
        FakeDialogs dialogs;
        interim::SeikyuEveryDay_frm form(ScreenOpening{session(), {}, {}});
        form.ebox[0]->setText("6");
        form.ebox[1]->setText("20");
        {
            // Set up before the click, because a modal dialog holds up Command_Click until it is
            // answered. The block ends its life before the results are checked.
            ModalAnswer printer({QStringLiteral("OK")});
            form.Command_Click();
        }
        // Stops the test before last() or [0] is taken from an empty list, which Qt does not
        // allow.
        ASSERT_FALSE(dialogs.alerts.isEmpty());
        if (c.prints) {
            // Six characters are just the length of the expected opening, up to the count of one
            // invoice; the wording after it is left open.
            EXPECT_EQ(dialogs.alerts.last().left(6), QStringLiteral("請求書を 1")) << dialogs.alerts.join('|').toStdString();
            EXPECT_EQ(pdfFilesIn(pdfFolder.path()).size(), 1);
        } else {
            EXPECT_EQ(dialogs.alerts, QStringList{interim::SeikyuEveryDay_frm::LayoutMessage(c.layout)});
            EXPECT_TRUE(dialogs.alerts[0].contains(QString::number(c.layout)));
            EXPECT_TRUE(pdfFilesIn(pdfFolder.path()).isEmpty());
            EXPECT_EQ(counter(), 100);
        }
    }
}

TEST_F(InterimRunTest, TheScreensKeysCompleteTheRangeShowTheNameAndMoveAlongTheBoxes) {
    addCustomer(12, 20, QStringLiteral("佐藤商店"));
    interim::SeikyuEveryDay_frm form(ScreenOpening{session(), {}, {}});
    form.show();
    form.ebox[2]->setFocus();
    QTest::keyClicks(form.ebox[2], "12");
    QTest::keyClick(form.ebox[2], Qt::Key_Return);
    // Return in the "from" box copies its code to the empty "to" box, so a single customer is
    // typed once, and both names are filled in.
    EXPECT_EQ(form.ebox[3]->text(), QStringLiteral("12"));
    EXPECT_EQ(form.dTorNamae[0]->text(), QStringLiteral("佐藤商店"));
    EXPECT_EQ(form.dTorNamae[1]->text(), QStringLiteral("佐藤商店"));
    EXPECT_EQ(form.focusWidget(), form.ebox[3]);
    QTest::keyClick(form.ebox[3], Qt::Key_Up);
    EXPECT_EQ(form.focusWidget(), form.ebox[2]);
    // The key goes straight to the box named, whichever has the focus, so the walk can jump to the
    // last box and check that Return leads on to the button.
    QTest::keyClick(form.ebox[6], Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), form.Command);
    QTest::keyClick(form.ebox[0], Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace zv::test
