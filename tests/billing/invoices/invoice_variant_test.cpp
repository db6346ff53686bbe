// Layout 9's invoice screen: per customer a summary invoice and a detail
// statement under one invoice number.

#include "InvoiceFixture.h"
#include "billing/ScreensFromTheMenu.h"

#include "billing/invoices/InvoiceLines.h"
#include "billing/invoices/InvoiceVariant.h"
#include "billing/invoices/Seikyu_frm.h"
#include "print/PB.h"
#include "print/PrintError.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "support/ModalAnswer.h"
#include "support/PdfReading.h"
#include "support/TestServices.h"

#include <QLineEdit>
#include <QPushButton>

namespace zv::test {
namespace {

using invoices::InvoiceForm;
using invoices::InvoiceForms::Routine;

// Document positions.
constexpr int NumberX = 10180, NumberY = 240, RowsY = 4680;

// Tests run through `run()` or `runAgain()`, which leave their outcome in `result` and their pages
// in `runner`. `textAt` and `column` then look texts up by page and position in that recorded
// document. `mei` reads the work table instead and so needs no run.
class InvoiceVariantTest : public InvoiceTest {
protected:
    // The base fixture is set up first, then layout 9 is switched on. The two form routines are
    // copied here, before a test can replace either, so that a replacement can still call the real
    // one.
    void SetUp() override {
        InvoiceTest::SetUp();
        s.gInvoiceLayout = 9;
        saved = {Routine(InvoiceForm::VariantSummary), Routine(InvoiceForm::VariantDetail)};
    }
    // The layout given here goes into the run's input only and leaves `s.gInvoiceLayout` at 9. A
    // test can therefore choose another style for the statement while the screen's own setting
    // stays as it was.
    static invoices::RunInput variant(int layout = 9) {
        invoices::RunInput in = input(6, 20, layout);
        in.choice.variant = true;
        return in;
    }
    // Each call replaces `runner`, which destroys the previous run. A document reference obtained
    // from an earlier call must not be used after the next one.
    const print::RecordedDocument &run(invoices::RunInput in = variant()) {
        runner = std::make_unique<invoices::InvoiceRun>(session(), in);
        return runAgain();
    }
    // The run made last, run (again).
    const print::RecordedDocument &runAgain() {
        // The result is kept in a member because the caller gets only the document back, and tests
        // also check the numbers taken and the failure state.
        result = runner->SelectInvoiceCustomers();
        return runner->pages().document();
    }
    // The first text recorded at exactly this position, trimmed. The coordinates are compared
    // without tolerance, so a form that moves a field by one unit yields `nullopt`. A blank text
    // that was drawn yields an empty string instead, which keeps "drawn blank" apart from "not
    // drawn".
    std::optional<QString> textAt(int page, double x, double y) const {
        for (const auto &t : runner->pages().document().texts(page))
            if (t.x == x && t.y == y) return t.text.trimmed();
        return std::nullopt;
    }
    // The texts at one x from the first detail row down, in the order they were recorded. Blanks
    // are dropped, so an index in this list is not a row number: a column filled on rows 2 to 5
    // gives four entries, starting at 0.
    QStringList column(int page, double x) const {
        QStringList found;
        for (const auto &t : runner->pages().document().texts(page))
            if (t.x == x && t.y >= RowsY && !t.text.trimmed().isEmpty()) found << t.text.trimmed();
        return found;
    }
    // `order` is pasted into the SQL as it stands and may hold any ORDER BY expression. Each row
    // is copied into a map by field name, so the rows can be read after the query has finished.
    QList<QVariantMap> mei(const QString &order) {
        QList<QVariantMap> rows;
        db().forEachRow("SELECT * FROM temp.Mei ORDER BY " + order, {}, [&](const db::Recordset &rs) {
            QVariantMap m;
            for (const QString &f : rs.fieldNames()) m[f] = rs.value(f);
            rows << m;
        });
        return rows;
    }

    // Null until `run()` or the test itself fills it, and the page readers do not check for that.
    std::unique_ptr<invoices::InvoiceRun> runner;
    invoices::RunResult result;
    // Index 0 is the summary's routine, index 1 the detail statement's.
    std::array<invoices::FormRoutine, 2> saved;
};

TEST_F(InvoiceVariantTest, BothDocumentsOfACustomerBearItsNumberAndTheCounterGrowsOncePerCustomer) {
    // Starting at 120, customers 1, 2 and 4 take 120, 121 and 122 and leave the counter at 123.
    // Customer 3 has an all-zero month and uses up no number.
    exec("UPDATE Eig SET SeikyuNo = 120");
    for (long code : {1, 2, 3, 4}) addCustomer(code);
    monthRow(1, 0, 6, {0, 0, 1000});
    monthRow(2, 0, 6, {500});  // only a balance brought forward
    monthRow(3, 0, 6, {0, 0, 0, 0, 0, 0, 0});  // nothing at all: skipped
    monthRow(4, 0, 6, {0, 0, 0, 0, 0, 300});  // expenses alone
    const print::RecordedDocument &doc = run();
    EXPECT_EQ(result.numbers, (QList<long>{120, 121, 122}));
    EXPECT_EQ(counter(), 123);
    ASSERT_EQ(doc.pageCount(), 6) << "a summary and a statement each";
    const char *expected[] = {"120", "120", "121", "121", "122", "122"};
    for (int page = 0; page < 6; ++page) EXPECT_EQ(textAt(page, NumberX, NumberY), QString(expected[page])) << page;
    // Page 4 opens the third pair. Code 4 there proves that customer 3 was the one passed over,
    // which the numbers alone would not show.
    EXPECT_EQ(textAt(4, 2160, 240), QStringLiteral("4")) << "the customer code";
}

TEST_F(InvoiceVariantTest, TheSixAmountsOfTheHeadStandOnBothDocuments) {
    addCustomer(1);
    // 10,000 billed before less 8,000 received carries 2,000 over. Purchases of 5,200 less 200
    // returned make 5,000, and with 240 tax the amount billed is 2,000 + 5,000 + 240 = 7,240.
    monthRow(1, 0, 6, {10000, 8000, 5200, -200, 0, 0, 240});
    const print::RecordedDocument &doc = run();
    ASSERT_EQ(doc.pageCount(), 2);
    const std::pair<QPoint, const char *> amounts[] = {{{400, 3720}, "10,000"}, {{2080, 3720}, "8,000"},
                                                       {{4800, 3720}, "2,000"}, {{6300, 3720}, "5,000"},
                                                       {{6300, 3960}, "240"},   {{8000, 3720}, "7,240"}};
    for (int page : {0, 1})
        for (const auto &[at, text] : amounts) EXPECT_EQ(textAt(page, at.x(), at.y()), QString(text)) << page << " " << at.x();
    EXPECT_EQ(textAt(0, 6240, 460), QStringLiteral("2024"));
    EXPECT_EQ(textAt(0, 7200, 460), QStringLiteral("6"));
    EXPECT_EQ(textAt(0, 7820, 460), QStringLiteral("20"));
}

TEST_F(InvoiceVariantTest, TheSummaryListsThePlacesWithPurchasesThenTheLabelledReceipts) {
    addCustomer(1);
    monthRow(1, 0, 6, {0, 0, 0, 0, 0, 0, 0});
    // The update has no WHERE clause, so it must run while the customer's own row is the only one.
    // After the place rows below it would mark them as well.
    exec("UPDATE TtoD SET Genkin = 1");  // a receipt makes the month count
    monthRow(1, 1, 6, {0, 0, 0});              // first place: no purchases
    monthRow(1, 2, 6, {0, 0, 3000, 0, 0, 0, 300});
    monthRow(1, 3, 6, {0, 0, 7000}, 2);        // billed on its own
    addReceipt(50, 1, 0, QDate(2024, 6, 10), 6, 2, 1500, QStringLiteral("手形分"));
    addReceipt(51, 1, 0, QDate(2024, 6, 12), 6, 7, 400, QStringLiteral("値引"));
    addReceipt(52, 1, 0, QDate(2024, 6, 11), 6, 1, 100);
    // Booked against a place billed through the customer: counted in the
    // customer's receipts, so listed with them.
    addReceipt(53, 1, 2, QDate(2024, 6, 11), 6, 1, 999, QStringLiteral("支店分"));
    addReceipt(54, 1, 0, QDate(2024, 6, 11), 6, 1, 888, {}, 2);  // another office

    // The two steps are called directly here so that the work table can be examined before any
    // form prints it. The run further down goes through the same data from the start.
    invoices::LoadMonthLines(db(), 1, 6, 1, 1);
    invoices::FillSummaryMei(db(), 1, 6);
    // `Hizuke IS NOT NULL` is 0 for the undated place line, which puts it first. The receipts
    // follow by date and then by number: 50 of the 10th, 52 and 53 of the 11th, 51 of the 12th.
    const QList<QVariantMap> rows = mei("Hizuke IS NOT NULL, Hizuke, Dno");
    // One place and four receipts. Place 1 has no purchases, place 3 is billed on its own and
    // receipt 54 belongs to another office, so none of them is listed.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0]["Dno"].toInt(), 2) << "the place keeps its position";
    EXPECT_EQ(rows[0]["UriFlag"].toString(), "/");
    EXPECT_EQ(rows[1]["HinNamae"].toString(), QStringLiteral("小切手: 手形分"));
    EXPECT_EQ(rows[2]["HinNamae"].toString(), QStringLiteral("現  金:"));
    EXPECT_EQ(rows[3]["HinNamae"].toString(), QStringLiteral("現  金: 支店分"));
    EXPECT_EQ(rows[4]["HinNamae"].toString(), QStringLiteral("値引")) << "kind 7 keeps its note";
    for (int i : {1, 2, 3, 4}) EXPECT_EQ(rows[i]["UriFlag"].toString(), "*");

    run();
    EXPECT_EQ(column(0, 2400), (QStringList{"納品先2", "小切手: 手形分", "現  金:", "現  金: 支店分", "値引"}));
    EXPECT_EQ(column(0, 9240), (QStringList{"3,000", "1,500", "100", "999", "400"}));
    // Four marks for five rows, because `column` leaves out the blank one. The next check shows
    // that the blank belongs to the first row, the place's.
    EXPECT_EQ(column(0, 10740), (QStringList{"*", "*", "*", "*"}));
    EXPECT_EQ(textAt(0, 10740, RowsY).value_or(""), "") << "no mark on a place's line";
}

// A place billed on its own is an account of its own: the customer's
// documents leave its sales and receipts out, and it gets its own pair
// under the customer's number, billing its own month.
TEST_F(InvoiceVariantTest, APlaceBilledOnItsOwnGetsItsOwnDocumentsUnderTheCustomersNumber) {
    addCustomer(1);
    addPlace(1, 1, 1, QStringLiteral("梅田店"));
    addPlace(1, 2, 2, QStringLiteral("難波店"));
    addSale(10, 1, 0, QDate(2024, 6, 3), 6, {{0, 1000}});
    addSale(11, 1, 1, QDate(2024, 6, 4), 6, {{0, 2000}});
    addSale(12, 1, 2, QDate(2024, 6, 5), 6, {{0, 4000}});
    addReceipt(20, 1, 0, QDate(2024, 6, 6), 6, 1, 300);
    addReceipt(21, 1, 2, QDate(2024, 6, 6), 6, 1, 500);
    // The customer's 3,000 is its own sale of 1,000 plus the 2,000 of place 1, which is billed
    // through it. The 4,000 of place 2 stands only in that place's row.
    monthRow(1, 0, 6, {0, 300, 3000});
    monthRow(1, 1, 6, {0, 0, 2000}, 1);
    monthRow(1, 2, 6, {0, 500, 4000}, 2);
    run();
    ASSERT_EQ(runner->pages().document().pageCount(), 4) << "the customer's summary and statement, then the place's";
    // Four pages but one number: the place's pair shares the customer's, so the counter moves by
    // one and not by two.
    EXPECT_EQ(result.numbers, QList<long>{100});
    EXPECT_EQ(counter(), 101);
    for (int page = 0; page < 4; ++page) EXPECT_EQ(textAt(page, NumberX, NumberY), QStringLiteral("100")) << page;
    EXPECT_EQ(column(0, 9240), (QStringList{"2,000", "300"})) << "place 1's line and the customer's receipt";
    EXPECT_EQ(column(1, 9240), (QStringList{"1,000", "2,000"}));
    // The place's own summary has no place line to show, only its receipt. Its sale appears on its
    // statement, the page after.
    EXPECT_EQ(column(2, 9240), QStringList{"500"});
    EXPECT_EQ(column(3, 9240), QStringList{"4,000"});
    // 3,000 bought less 300 received leaves 2,700 for the customer. For the place, 4,000 less 500
    // leaves 3,500.
    EXPECT_EQ(textAt(0, 8000, 3720), QStringLiteral("2,700")) << "the customer's amount billed";
    EXPECT_EQ(textAt(2, 2080, 3720), QStringLiteral("500")) << "the place's own receipts";
    EXPECT_EQ(textAt(2, 8000, 3720), QStringLiteral("3,500")) << "the place's amount billed";
}

TEST_F(InvoiceVariantTest, TheStatementNamesEachPlaceOnItsFirstLineAndAnswersOnlyUnderLayoutNine) {
    addCustomer(1);
    addPlace(1, 3, 0, QStringLiteral("梅田店"));
    monthRow(1, 0, 6, {0, 0, 2700});
    addSale(10, 1, 0, QDate(2024, 6, 3), 6, {{0, 1200}});
    addSale(11, 1, 3, QDate(2024, 6, 4), 6, {{0, 1000}, {0, 500}});
    addSale(12, 2, 0, QDate(2024, 6, 4), 6, {{0, 7777}});  // another customer's
    struct Case {
        int layout;
        QStringList names, quantities, units, prices;
    } cases[] = {
        // Whole quantities print without a decimal, as on layout 9.
        {9, {"梅田店"}, {"1", "1", "1"}, {"本", "本", "本"}, {"1,200", "1,000", "500"}},
        {0, {}, {}, {}, {}},  // another style chosen: the computed columns stay empty
    };
    for (const Case &c : cases) {
        // The counter is put back before each case, so that both runs start from the same number.
        exec("UPDATE Eig SET SeikyuNo = 100");
        run(variant(c.layout));
        ASSERT_EQ(runner->pages().document().pageCount(), 2) << c.layout;
        EXPECT_EQ(column(1, 3080), (QStringList{"商品", "商品", "商品"})) << c.layout;
        EXPECT_EQ(column(1, 9240), (QStringList{"1,200", "1,000", "500"})) << c.layout;
        EXPECT_EQ(column(1, 740), c.names) << c.layout;
        if (c.layout == 9) {
            // `column` would drop the blanks and could not tell which row bears the name, so the
            // texts are read directly here.
            QStringList cells;  // the place column row by row, blanks included
            for (const auto &t : runner->pages().document().texts(1))
                if (t.x == 740 && t.y >= RowsY) cells << t.text.trimmed();
            EXPECT_EQ(cells, (QStringList{"", "梅田店", ""})) << "place 0 first, then the second place's two lines";
        }
        EXPECT_EQ(column(1, 6580), c.quantities) << c.layout;
        EXPECT_EQ(column(1, 7500), c.units) << c.layout;
        EXPECT_EQ(column(1, 8000), c.prices) << c.layout;
        EXPECT_EQ(column(1, 10740), QStringList{}) << c.layout;
        // Checked after each case, since the run for style 0 must not leave its choice behind in
        // the setting that the screen goes by.
        EXPECT_EQ(s.gInvoiceLayout, 9) << "the screen's layout comes back";
    }
}

TEST_F(InvoiceVariantTest, TheStatementListsTheMonthsLinesOfThisOfficeAsTheStandardInvoiceDoes) {
    addCustomer(1);
    monthRow(1, 0, 6, {0, 0, 1200});
    addSale(10, 1, 0, QDate(2024, 6, 3), 6, {{0, 1200}});
    addSale(11, 1, 0, QDate(2024, 5, 3), 5, {{0, 5555}});      // another month
    addSale(12, 1, 0, QDate(2024, 6, 3), 6, {{0, 6666}}, 2);   // another office
    addSale(-10, 1, 0, QDate(2024, 6, 3), 6, {{0, -1200}});    // negated, waiting for the ledger run
    run(variant(9));
    ASSERT_EQ(runner->pages().document().pageCount(), 2);
    // Of the four sales only number 10 is left. The others differ from it in one respect each: the
    // month, the office or the sign of the slip number.
    EXPECT_EQ(column(1, 9240), QStringList{"1,200"});
}

TEST_F(InvoiceVariantTest, TheSummarySetsItsOwnAreaWhateverThePreviousJobLeft) {
    addCustomer(1);
    monthRow(1, 0, 6, {0, 0, 1000});
    dialog::SetPaper(12, LayoutPaper::Landscape);  // the paper the summary is drawn for
    // The run is built by hand because `run()` would build and start it in one go, leaving no
    // moment to set the drawing area in between.
    runner = std::make_unique<invoices::InvoiceRun>(session(), variant());
    // An upright area, as an earlier job might leave it. If the summary did not set its own, these
    // values would still be there when the statement's turn comes.
    runner->drawing().job().AreaWidth = 11280;
    runner->drawing().job().AreaHeight = 19420;
    QSize afterSummary;
    // The statement's routine runs right after the summary's, so a replacement there sees the area
    // the summary left. It returns true so that the run carries on as after a printed form.
    replaceForm(InvoiceForm::VariantDetail, [&](invoices::InvoiceRun &run, long, long, int) {
        afterSummary = QSize(run.drawing().job().AreaWidth, run.drawing().job().AreaHeight);
        return true;
    });
    runAgain();
    EXPECT_EQ(afterSummary, QSize(15600, 13200));
}

TEST_F(InvoiceVariantTest, AFailedStatementTakesNoNumberAndPutsTheLayoutAndFullSizeBack) {
    for (long code : {1, 2}) addCustomer(code);
    monthRow(1, 0, 6, {0, 0, 1000});
    monthRow(2, 0, 6, {0, 0, 2000});
    // Customer 1 goes to the real routine and prints normally. For customer 2 the error comes when
    // its summary has already been drawn, so the run has both a page and a number to take back.
    replaceForm(InvoiceForm::VariantDetail, [this](invoices::InvoiceRun &run, long tor, long nou, int getudo) {
        if (tor == 2) throw print::PrintError(482, QStringLiteral("プリンタエラー"));
        return saved[1](run, tor, nou, getudo);
    });
    s.gInvoiceLayout = 9;
    run(variant(9));
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.failedCustomer, 2);
    EXPECT_EQ(result.numbers, QList<long>{100});
    // Customer 1 used 100. Had customer 2 kept its number, the counter would stand at 102.
    EXPECT_EQ(counter(), 101) << "the failed customer's number is given back";
    EXPECT_EQ(runner->pages().document().pageCount(), 2) << "customer 1's documents only";
    EXPECT_EQ(s.gInvoiceLayout, 9);
    EXPECT_FALSE(runner->drawing().job().FullSize);
}

// The same data and checks, but reached through the menu and the screen's boxes and button, with
// the printed result read from PDF files.
class VariantScreenTest : public ScreensFromTheMenu<InvoiceVariantTest> {
protected:
    void SetUp() override {
        InvoiceVariantTest::SetUp();
        addCustomer(1, 20, QStringLiteral("山田商店"));
        // The same month as in the test of the six amounts, so the amount billed is again 7,240.
        monthRow(1, 0, 6, {10000, 8000, 5200, -200, 0, 0, 240});
    }
    invoices::Seikyu_frm *openScreen() { return open<invoices::Seikyu_frm>(QStringLiteral("請求書 発行")); }
    // Sets all four boxes on each call. Leaving out `last` empties its box, so nothing typed for
    // an earlier case remains.
    void fill(invoices::Seikyu_frm *form, const QString &month, const QString &day, const QString &first,
              const QString &last = QString()) {
        form->ebox[0]->setText(month);
        form->ebox[1]->setText(day);
        form->ebox[2]->setText(first);
        form->ebox[3]->setText(last);
    }
    QStringList pdfFiles() const { return pdfFilesIn(pdfFolder.path()); }

    // A ledger run that does nothing. As a member it is constructed before `SetUp` and lasts until
    // the test object is destroyed.
    const TestServices noLedgerRun{{.ledgerRun = [](const Session &, int) {}}};
};

TEST_F(VariantScreenTest, TheMenuUnderLayoutNinePrintsAClosingDayToPdf) {
    auto *form = openScreen();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle().trimmed(), QStringLiteral("請求書発行"));
    EXPECT_EQ(form->Command->text(), QStringLiteral("発 行"));
    EXPECT_TRUE(form->ebox[4]->isHidden()) << "no issue date";
    fill(form, "6", "20", "");
    {
        // The answer has to be waiting before the click, because the click does not return until
        // the printer dialog has been closed.
        ModalAnswer printer({QStringLiteral("OK")});
        form->Command->click();
    }
    EXPECT_EQ(counter(), 101);
    ASSERT_EQ(pdfFiles().size(), 1);
    // pdftotext ends each page with a form feed, so splitting there gives one text per page. The
    // empty piece after the last one is skipped.
    const QStringList pages = pdfToText(QDir(pdfFolder.path()).filePath(pdfFiles()[0]), {QStringLiteral("-layout")})
                                  .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    for (int page : {0, 1}) {
        EXPECT_TRUE(pages[page].contains("100")) << page;
        EXPECT_TRUE(pages[page].contains("7,240")) << page;
        EXPECT_TRUE(pages[page].contains(QStringLiteral("山田商店"))) << page;
    }
}

TEST_F(VariantScreenTest, BadBoxesAndACancelledPrinterPrintNothingAndTakeNoNumber) {
    auto *form = openScreen();
    ASSERT_NE(form, nullptr);
    struct Case {
        const char *month, *day, *first, *last;
        QString message;
    } cases[] = {
        {"13", "20", "", "", QStringLiteral("「対象月度」の範囲は１から１２です。")},
        {"0", "20", "", "", QStringLiteral("「対象月度」の範囲は１から１２です。")},
        {"6", "32", "", "", QStringLiteral("「締日」の範囲は１から３１です。")},
        {"6", "", "", "", QStringLiteral("「締日」の範囲は１から３１です。")},
        {"6", "99", "", "", QStringLiteral("「締日」の範囲は１から３１です。")},
        {"6", "20", "1 OR 1=1", "", QStringLiteral("「得意先（から）」には数値を入力してください。")},
        {"6", "20", "1", "9;", QStringLiteral("「得意先（まで）」には数値を入力してください。")},
    };
    // No dialog answer is prepared inside this loop: each of these inputs has to be turned down
    // before the printer choice comes up.
    for (const Case &c : cases) {
        // Emptied for each case, so that the comparison sees only the message of this click and
        // also catches a second one.
        dialogs.alerts.clear();
        fill(form, c.month, c.day, c.first, c.last);
        form->Command->click();
        EXPECT_EQ(dialogs.alerts, QStringList{c.message}) << c.month << " " << c.day << " " << c.first << " " << c.last;
    }
    dialogs.alerts.clear();
    // Valid boxes this time, so that the click gets past the checks and as far as the printer
    // choice.
    fill(form, "6", "20", "1");
    {
        ModalAnswer printer({QStringLiteral("ｷｬﾝｾﾙ")});
        form->Command->click();
    }
    EXPECT_EQ(dialogs.alerts, QStringList{}) << "a cancelled printer choice says nothing";
    // Still the starting value, so neither the refused inputs nor the cancelled choice has used up
    // a number.
    EXPECT_EQ(counter(), 100);
    EXPECT_TRUE(pdfFiles().isEmpty());
}

TEST_F(VariantScreenTest, DayNinetyNineFollowsTheInvoiceButtonsRule) {
    // The customer was set up with closing day 20 and has to be moved to 99 to be found by a run
    // for that day.
    exec("UPDATE Tor SET Sime = 99");
    // With this setting day 99 is accepted. The test of the bad boxes leaves it alone, and there
    // the same 99 is refused as out of range.
    s.gMonthEndClosing = -1;
    auto *form = openScreen();
    ASSERT_NE(form, nullptr);
    fill(form, "6", "99", "1");
    {
        ModalAnswer printer({QStringLiteral("OK")});
        form->Command->click();
    }
    EXPECT_EQ(counter(), 101) << "a month-end customer is invoiced";
    // `fill` left this box empty, so the "1" was put there by the screen and limits the run to the
    // one customer.
    EXPECT_EQ(form->ebox[3]->text(), "1") << "the last code follows the first";
}

}  // namespace
}  // namespace zv::test
