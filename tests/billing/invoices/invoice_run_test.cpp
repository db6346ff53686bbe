/*
 * Runs whole invoice runs against the fixture's database and checks which accounts get an invoice,
 * which number each one carries and what is left in the office's counter. In most tests the form
 * of layout 1 is replaced, either to record the invoices in seen or to fail or interfere at a
 * chosen customer. The counter starts at 100 and holds the next free number, so its value after a
 * run tells how many numbers stayed used. The last tests call the helpers around a run directly:
 * the refusal of a layout, the search for unposted lines and the text of the result.
 */
#include "InvoiceFixture.h"

#include "foundation/SlipCounters.h"
#include "print/PrintError.h"
#include "support/PdfReading.h"

#include <QApplication>
#include <QFile>
#include <memory>
#include <set>

namespace zv::test {
namespace {

using invoices::InvoiceRun;

class InvoiceRunTest : public InvoiceTest {
protected:
    // Runs month 6, closing day 20 and layout 1 unless given another input. A form or setting the
    // test needs must be in place before the call, since the run is made and carried out here at
    // once.
    invoices::RunResult runLayout1(invoices::RunInput in = input(6, 20, 1)) {
        runner = std::make_unique<InvoiceRun>(session(), in);
        return runner->SelectInvoiceCustomers();
    }
    // Kept after the run so that a test can still read its pages and drawing state; the next
    // runLayout1() replaces it.
    std::unique_ptr<InvoiceRun> runner;  // the run made last
};

TEST_F(InvoiceRunTest, ACustomersInvoicesShareOneNumberAndTheNextCustomerTakesTheNext) {
    recordLayout1();
    addCustomer(1);
    addPlace(1, 1, 1);
    addPlace(1, 2, 1);
    monthRow(1, 0, 6, {0, 0, 3000});
    monthRow(1, 1, 6, {0, 0, 1000}, 1);
    monthRow(1, 2, 6, {0, 0, 2000}, 1);
    addCustomer(2);
    // Customer 2 has nothing but a balance brought forward, which is enough for an invoice and a
    // number.
    monthRow(2, 0, 6, {500});
    const invoices::RunResult r = runLayout1();
    ASSERT_EQ(seen.size(), 4);
    EXPECT_TRUE(seen[0].summary);
    // The summary goes out first as place 0, then the places in order. All three carry 100, so the
    // run issues four invoices but uses two numbers.
    EXPECT_EQ((QList<long>{seen[0].nou, seen[1].nou, seen[2].nou}), (QList<long>{0, 1, 2}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(seen[i].number, 100);
    EXPECT_EQ(seen[3].number, 101);
    EXPECT_EQ(counter(), 102);
    EXPECT_EQ(r.invoices, 4);
    EXPECT_EQ(r.numbers, (QList<long>{100, 101}));
    EXPECT_EQ(invoices::ResultMessage(r), QStringLiteral("請求書を 4 枚発行しました。\n請求書番号：100～101"));
}

// With the print preview on, the run prints nothing and opens no window:
// it hands its pages back to the screen that asked for it.
TEST_F(InvoiceRunTest, WithThePreviewOnThePagesWaitForTheScreen) {
    addCustomer(1);
    monthRow(1, 0, 6, {0, 0, 3000});
    for (const bool previewing : {false, true}) {
        SCOPED_TRACE(previewing);
        s.gPrintPreview = previewing ? 1 : 0;
        const int windows = int(QApplication::topLevelWidgets().size());
        const invoices::RunResult r = runLayout1();
        EXPECT_EQ(r.preview, previewing);
        EXPECT_GT(runner->pages().document().pageCount(), 0);
        EXPECT_EQ(int(QApplication::topLevelWidgets().size()), windows) << "the run opened a window";
        EXPECT_EQ(pdfFilesIn(pdfFolder.path()).size(), previewing ? 0 : 1);
        // Clears the folder so that the next pass counts only its own files.
        for (const QString &pdf : pdfFilesIn(pdfFolder.path())) QFile::remove(QDir(pdfFolder.path()).filePath(pdf));
    }
}

TEST_F(InvoiceRunTest, WhichAccountsGetAnInvoice) {
    recordLayout1();
    addCustomer(1);  // nothing at all
    monthRow(1, 0, 6, {});
    addCustomer(2);  // only a balance brought forward
    monthRow(2, 0, 6, {700});
    addCustomer(3);  // places with only a balance: the one billed on its own gets an invoice
    addPlace(3, 1, 1);
    addPlace(3, 2, 2);
    monthRow(3, 0, 6, {});
    monthRow(3, 1, 6, {400}, 1);
    monthRow(3, 2, 6, {400}, 2);
    addCustomer(4, 25);  // another closing day
    monthRow(4, 0, 6, {0, 0, 100});
    addCustomer(5);  // no month row in this office
    monthRow(5, 0, 6, {0, 0, 100}, 0, 2);
    runLayout1();
    QList<QPair<long, long>> sheets;
    for (const Seen &s : seen) sheets << qMakePair(s.tor, s.nou);
    // Only customer 2 and place 2 of customer 3 are left. Place 1 of customer 3 has the same
    // balance of 400 but is billed through the customer, and a balance there brings out neither a
    // sheet for the place nor a summary.
    EXPECT_EQ(sheets, (QList<QPair<long, long>>{{2, 0}, {3, 2}}));
    EXPECT_EQ(counter(), 102);
}

TEST_F(InvoiceRunTest, EverySalesLineAndReceiptOfTheMonthIsOnExactlyOneInvoice) {
    recordLayout1();
    addCustomer(1);
    addPlace(1, 1, 1);
    addPlace(1, 2, 1);
    addPlace(1, 3, 2);
    addSale(10, 1, 0, QDate(2024, 6, 2), 6, {{0, 300}});  // names no place
    addSale(11, 1, 1, QDate(2024, 6, 3), 6, {{0, 1000}, {1, -100}});
    addSale(12, 1, 2, QDate(2024, 6, 4), 6, {{0, 2000}});
    addSale(13, 1, 3, QDate(2024, 6, 5), 6, {{0, 4000}});
    addReceipt(20, 1, 0, QDate(2024, 6, 6), 6, 1, 500);
    // Receipt 21 belongs to place 3, which is billed on its own, so its 800 is in that place's
    // month row and not in the customer's 500.
    addReceipt(21, 1, 3, QDate(2024, 6, 6), 6, 1, 800);
    // The totals as the ledger run keeps them: place 3 is its own account.
    monthRow(1, 0, 6, {0, 500, 3300, -100, 0, 0, 320});
    monthRow(1, 1, 6, {0, 0, 1000, -100, 0, 0, 90}, 1);
    monthRow(1, 2, 6, {0, 0, 2000, 0, 0, 0, 200}, 1);
    monthRow(1, 3, 6, {0, 800, 4000, 0, 0, 0, 400}, 2);
    runLayout1();
    ASSERT_EQ(seen.size(), 4);
    ASSERT_TRUE(seen[0].summary);
    // Receipts are left out of the sum. What remains is the customer's own 300 and one line for
    // each place billed through it, 900 and 2000, together 3200.
    Currency summaryTotal;
    for (const QVariantMap &l : seen[0].lines)
        if (l["UriFlag"].toString() != "*") summaryTotal += Currency::fromVariant(l["UGaku"]);
    EXPECT_EQ(summaryTotal, Currency(3200)) << "the summary's lines add up to its KTotal";
    // A multiset, so that a line printed on two invoices shows up twice and fails the comparison.
    // The "/" lines are skipped because they only sum up a place whose own invoice lists the same
    // sales. The flag in front keeps receipt "*20-1" apart from a sale with the same numbers.
    std::multiset<QString> billed;
    for (const Seen &s : seen)
        for (const QVariantMap &l : s.lines)
            if (l["UriFlag"].toString() != "/")
                billed.insert(QStringLiteral("%1%2-%3").arg(l["UriFlag"].toString(), l["Dno"].toString(), l["Eda"].toString()));
    const std::multiset<QString> all{"10-1", "11-1", "11-2", "12-1", "13-1", "*20-1", "*21-1"};
    EXPECT_EQ(billed, all);
}

TEST_F(InvoiceRunTest, OneInvoicePerCustomerListsItsPlacesButAPlaceBilledOnItsOwnKeepsItsInvoice) {
    s.gInvoicePerCustomer = -1;
    recordLayout1();
    addCustomer(1);
    addPlace(1, 1, 1);
    addPlace(1, 2, 2);
    addSale(10, 1, 0, QDate(2024, 6, 2), 6, {{0, 300}});
    addSale(11, 1, 1, QDate(2024, 6, 3), 6, {{0, 1000}});
    addSale(12, 1, 2, QDate(2024, 6, 4), 6, {{0, 2000}});
    // A receipt entered for a place counts where that place's sales do:
    // place 1's with the customer's own, place 2's on its own invoice.
    addReceipt(20, 1, 0, QDate(2024, 6, 6), 6, 1, 100);
    addReceipt(21, 1, 1, QDate(2024, 6, 6), 6, 1, 200);
    addReceipt(22, 1, 2, QDate(2024, 6, 6), 6, 1, 400);
    monthRow(1, 0, 6, {});  // amounts all 0: the lines alone issue the invoice
    monthRow(1, 1, 6, {}, 1);
    monthRow(1, 2, 6, {0, 0, 2000}, 2);
    runLayout1();
    // Two sheets and no summary: place 1 has no invoice of its own here, and its lines stand among
    // the customer's.
    ASSERT_EQ(seen.size(), 2);
    const auto slips = [](const Seen &s) {
        QStringList dnos;
        for (const QVariantMap &l : s.lines) dnos << l["UriFlag"].toString() + l["Dno"].toString();
        return dnos;
    };
    EXPECT_EQ(seen[0].nou, 0);
    EXPECT_FALSE(seen[0].summary);
    EXPECT_EQ(slips(seen[0]), (QStringList{"10", "11", "*20", "*21"}));
    EXPECT_EQ(seen[1].nou, 2);
    EXPECT_EQ(slips(seen[1]), (QStringList{"12", "*22"}));
    EXPECT_EQ(seen[0].number, seen[1].number);
}

TEST_F(InvoiceRunTest, AFailureStopsAtItsCustomerWithThoseBeforeNumberedAndItsNumberGivenBack) {
    // The error comes while customer 3 is being printed, after customers 1 and 2 have gone out
    // with 100 and 101.
    recordLayout1([](long tor) {
        if (tor == 3) throw print::PrintError(482, QStringLiteral("プリンターエラー"));
    });
    for (long c = 1; c <= 5; ++c) {
        addCustomer(c);
        monthRow(c, 0, 6, {0, 0, 100 * c});
    }
    const invoices::RunResult r = runLayout1();
    EXPECT_EQ(seen.size(), 2);
    // Customer 3's number 102 is free again, and customers 4 and 5 are not reached.
    EXPECT_EQ(counter(), 102);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.failedCustomer, 3);
    EXPECT_EQ(r.numbers, (QList<long>{100, 101}));
    const QString text = invoices::ResultMessage(r);
    EXPECT_TRUE(text.contains(QStringLiteral("得意先 3 の請求書でエラー"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("プリンターエラー"))) << text.toStdString();
    // A failed run must leave the session and the drawing job as a finished one does, or the next
    // print would start with this run's settings.
    EXPECT_EQ(s.gInvoiceLayout, 0) << "the layout comes back";
    EXPECT_FALSE(runner->drawing().job().FullSize);
}

TEST_F(InvoiceRunTest, TheRunsLayoutIsItsInputsAndTheSessionsStaysAsItWas) {
    addCustomer(1);
    monthRow(1, 0, 6, {0, 0, 100});
    QList<int> sessionLayout;
    // The form notes both layouts while it is being printed: 0 is the session's, 1 the run's own.
    // A check after the run alone would miss a value changed and then put back.
    replaceForm(invoices::InvoiceForm::Layout1, [&](InvoiceRun &run, long, long, int) {
        sessionLayout << run.session().gInvoiceLayout << run.Input.choice.layout;
        return true;
    });
    runLayout1();
    EXPECT_EQ(sessionLayout, (QList<int>{0, 1})) << "the session's layout is not replaced while the run prints";
}

TEST_F(InvoiceRunTest, TwoWorkstationsNeverPrintOneNumberTwice) {
    // Workstation B runs its range while A is in the middle of its run.
    const db::DatabasePtr b = data.openYear(2024);
    Session workstationB = session();
    workstationB.MasterDB = b;
    for (long c = 1; c <= 4; ++c) {
        addCustomer(c);
        monthRow(c, 0, 6, {0, 0, 100});
    }
    QList<long> numbers;
    bool bRan = false;
    // Both runs print through this form. A takes its number for customer 1 before B starts, so B's
    // customers 3 and 4 get 101 and 102 and A's customer 2 gets 103.
    replaceForm(invoices::InvoiceForm::Layout1, [&](InvoiceRun &run, long tor, long, int) {
        numbers << run.InvoiceNumber();
        // The condition starts B once, from inside A's first invoice; B's own calls carry
        // customers 3 and 4 and pass it by.
        if (tor == 1 && !bRan) {
            bRan = true;
            // The office's counter is taken on B's own connection.
            invoices::RunInput in = input(6, 20, 1);
            in.firstCode = 3;
            in.lastCode = 4;
            InvoiceRun(workstationB, in).SelectInvoiceCustomers();
        }
        if (tor == 2) throw print::PrintError(482, QStringLiteral("紙切れ"));
        return true;
    });
    invoices::RunInput in = input(6, 20, 1);
    in.firstCode = 1;
    in.lastCode = 2;
    InvoiceRun(session(), in).SelectInvoiceCustomers();
    EXPECT_EQ(numbers, (QList<long>{100, 101, 102, 103}));
    EXPECT_EQ(std::set<long>(numbers.begin(), numbers.end()).size(), 4u);
    // A's failed customer 2 took the last number: it is given back.
    EXPECT_EQ(counter(), 103);
}

TEST_F(InvoiceRunTest, AFailedCustomersNumberStaysUsedWhenALaterOneWasTaken) {
    addCustomer(1);
    monthRow(1, 0, 6, {0, 0, 100});
    replaceForm(invoices::InvoiceForm::Layout1, [&](InvoiceRun &run, long, long, int) {
        // Takes 100 for this customer, and the next line takes 101 for someone else. Giving 100
        // back would set the counter below a number already in use, so it stays at 102 and 100 is
        // left as a gap.
        run.InvoiceNumber();
        Utility::TakeSlipNo(s, QStringLiteral("Seikyu"), 1);  // another workstation's next number
        throw print::PrintError(482, QStringLiteral("紙切れ"));
        // Never reached, but it gives the lambda the bool result that the other replaced forms
        // return.
        return true;
    });
    runLayout1();
    EXPECT_EQ(counter(), 102);
}

TEST_F(InvoiceRunTest, LayoutsThatPrintNothingOrAreNotBuiltAreRefusedBeforeTheRun) {
    for (int layout : {2, 3, 13, 14, 15, -1, 17}) {
        invoices::PublishChoice c;
        c.layout = layout;
        EXPECT_TRUE(invoices::RefusalOf(c).contains(QStringLiteral("何も印刷されません"))) << layout;
    }
    invoices::PublishChoice sixteen;
    sixteen.layout = 16;
    // Layout 16 is refused here because both of its boxes are off, so neither part would be
    // printed.
    sixteen.coverBox = sixteen.statementBox = false;
    EXPECT_TRUE(invoices::RefusalOf(sixteen).contains(QStringLiteral("何も印刷されません")));
    // A form that is not installed is refused by its name.
    replaceForm(invoices::InvoiceForm::Layout6, {});
    invoices::PublishChoice withoutForm;
    withoutForm.layout = 6;
    EXPECT_EQ(invoices::RefusalOf(withoutForm), QStringLiteral("「請求書（様式6）」の印刷はまだ使用できません。"));
    // Puts the real form back; the loop below expects layout 6 to be accepted. An empty text from
    // RefusalOf means the run may go ahead.
    replacedForms.erase(invoices::InvoiceForm::Layout6);
    for (int layout : {0, 1, 4, 6, 7}) {
        invoices::PublishChoice built;
        built.layout = layout;
        EXPECT_EQ(invoices::RefusalOf(built), QString()) << layout;
    }
}

TEST_F(InvoiceRunTest, UnpostedLinesOfTheDaysCustomersInTheMonthAreFound) {
    addCustomer(1);
    addCustomer(2, 25);
    addSale(10, 1, 0, QDate(2024, 6, 2), 6, {{0, 300}});
    // Slip 10 is already posted and does not count. Of the four added next only 11 and -12 do: one
    // by its flag, the other by its negative number, although it is entered with the same flag as
    // slip 10.
    EXPECT_EQ(invoices::UnpostedLines(db(), 1, 6, 20), 0);
    addSale(11, 1, 0, QDate(2024, 6, 2), 6, {{0, 300}}, 1, -1);  // not posted yet
    addSale(-12, 1, 0, QDate(2024, 6, 2), 6, {{0, 300}});        // a corrected slip waiting for the run
    addSale(13, 2, 0, QDate(2024, 6, 2), 6, {{0, 300}}, 1, -1);  // another closing day
    addSale(14, 1, 0, QDate(2024, 7, 2), 7, {{0, 300}}, 1, -1);  // another month
    EXPECT_EQ(invoices::UnpostedLines(db(), 1, 6, 20), 2);
}

TEST_F(InvoiceRunTest, ResultMessagesJoinConsecutiveNumbers) {
    // A number without a neighbour stands alone, and a run of two is already written as a range.
    EXPECT_EQ(invoices::NumberRanges({120, 121, 122, 130, 132, 133}), QStringLiteral("120～122, 130, 132～133"));
    EXPECT_EQ(invoices::ResultMessage({}), QStringLiteral("発行する請求書はありませんでした。"));
}

}  // namespace
}  // namespace zv::test
