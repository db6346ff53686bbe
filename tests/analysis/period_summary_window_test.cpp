// The period summary window: the run from the keyboard, the empty range,
// the print (its columns and sums, and to a PDF file through the printer
// choice) and the book of the grid.

#include "analysis/Chouha_frm.h"
#include "analysis/PeriodSummaryPrint.h"
#include "AnalysisFixture.h"
#include "platform/db/Recordset.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/xlsx/XlsxBook.h"
#include "print/ExcelHost.h"
#include "print/PB.h"
#include "print/PrintTestSupport.h"
#include "print/Prt_frm.h"
#include "support/PrinterChoice.h"
#include "print/dialog.h"
#include "support/FakeDialogs.h"
#include "support/ModalAnswer.h"
#include "support/PdfReading.h"
#include "support/ListCells.h"
#include "masters/products/ScreenKeys.h"
#include "support/TestServices.h"
#include "support/CellFormats.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

using namespace zv;
using namespace zv::analysis;

namespace {

// Shared stage for the window tests. Customer 10 nets 1,000 - 200 = 800 and customer 20 nets
// 3,000, so code order and sales order give opposite sequences and a test can tell from the first
// row which order was used. A full April run therefore lists three rows: two customers and the
// totals.
class ChouhaTest : public test::AnalysisFixture {
protected:
    void SetUp() override {
        AnalysisFixture::SetUp();
        exec("INSERT INTO Tor (Code, Namae) VALUES (10, '山田商店'), (20, '鈴木酒店')");
        int dno = 0;
        // Each entry is customer, kind, net amount and counter amount, while the statement binds
        // the customer last, so the two sequences must be kept apart when a column is added. Every
        // line gets a slip number of its own, which lets Eda stay at 1.
        for (auto [tor, kubun, amount, counter] : std::initializer_list<std::array<int, 4>>{
                 {10, 0, 1000, 750}, {10, 1, -200, -150}, {20, 0, 3000, 2000}})
            exec("INSERT INTO Dud (Dno, Eda, EigCode, Hizuke, Kubun, UGaku, SGaku, TorCode) VALUES (?, 1, 1, ?, ?, ?, ?, ?)",
                 {++dno, db::dateParam(QDate(2024, 4, 10)), kubun, amount, counter, tor});
        // The services member already holds this same shared object, so printers filled in here
        // are seen through it as well.
        printers->printers = {test::laserPrinter()};
        printers->systemDefault = test::laserPrinter().name;
    }
    // Boxes 0 to 2 take the start year, month and day, boxes 3 to 5 the end. The list must hold
    // six texts, as all six are read by index. Nothing is run here; the caller starts the run.
    static void setRange(Chouha_frm &w, const QStringList &texts) {
        for (int i = 0; i < 6; ++i) w.dates->ebox[i]->setText(texts[i]);
    }
    static QString cell(const Chouha_frm &w, int r, int c) {
        return test::cellText(w.List, r, c);
    }
    const QStringList april{"2024", "4", "1", "2024", "4", "30"};
    // Must stay declared above services: members are initialised in declaration order, and
    // services copies this pointer while it is being built.
    std::shared_ptr<test::FakePrinters> printers = std::make_shared<test::FakePrinters>();
    const test::TestServices services{{.printers = printers}};
    test::FakeDialogs dialogs;
};

TEST_F(ChouhaTest, RunFromTheKeyboardShowsRowsAndTotals) {
    Chouha_frm w(opening("URI"));
    test::showActive(w);
    EXPECT_EQ(w.Title->text(), "2024 年度 売上明細表");
    EXPECT_EQ(test::listRows(w.List), 0);
    setRange(w, april);
    w.dates->ebox[5]->setFocus();
    test::enter();  // to the order list
    EXPECT_EQ(test::focused(), w.cbox);
    // Index 1 puts customer 20 with 3,000 above customer 10 with 800, the reverse of code order,
    // so the first row checked below shows that the choice reached the run.
    w.cbox->setCurrentIndex(1);  // 売上順
    test::enter();  // to the button
    EXPECT_EQ(test::focused(), w.Command);
    test::press(Qt::Key_Space);
    // Two customers and the totals row; the return of customer 10 shares its row with the sale
    // instead of adding one.
    ASSERT_EQ(test::listRows(w.List), 3);
    EXPECT_EQ(cell(w, 0, 1), "鈴木酒店");
    EXPECT_EQ(cell(w, 1, 3), "-200");
    EXPECT_EQ(cell(w, 1, 9), "25.00");  // 200 / 800
    EXPECT_EQ(cell(w, 2, 1), "合計");
    // 1,000 - 200 + 3,000, the net column summed over both customers.
    EXPECT_EQ(cell(w, 2, 6), "3,800");
    EXPECT_EQ(cell(w, 2, 9), "");
    // F1 empties the grid; a range without lines says so and shows nothing.
    w.Command->setFocus();
    test::press(Qt::Key_F1);
    EXPECT_EQ(test::listRows(w.List), 0);
    setRange(w, {"2024", "5", "1", "2024", "5", "31"});
    w.FillSummaryTable();
    // The alerts were not cleared since the window opened, so equality with a single text also
    // shows that the April run raised none.
    EXPECT_EQ(dialogs.alerts, QStringList{"対象の伝票がありません。"});
    EXPECT_EQ(test::listRows(w.List), 0);
}

// A period typed backwards is no period without slips: it is refused at
// the end box where the dates part, and the rows shown stay.
TEST_F(ChouhaTest, BackwardsPeriodIsRefusedAtTheEndBox) {
    Chouha_frm w(opening("URI"));
    test::showActive(w);
    setRange(w, april);
    w.FillSummaryTable();
    ASSERT_EQ(test::listRows(w.List), 3);
    // The box is the first part, from the year down, in which the end differs from the start. In
    // the second case the end day 31 is larger than 1, yet the month 3 against 4 has already
    // decided, so box 4 is expected.
    const struct {
        QStringList range;
        int box;
        const char *message;
    } cases[] = {
        {{"2024", "4", "1", "2023", "4", "30"}, 3, "終了日が開始日より前です。終了日の「年」を直して下さい。"},
        {{"2024", "4", "1", "2024", "3", "31"}, 4, "終了日が開始日より前です。終了日の「月」を直して下さい。"},
        {{"2024", "4", "30", "2024", "4", "29"}, 5, "終了日が開始日より前です。終了日の「日」を直して下さい。"},
    };
    for (const auto &c : cases) {
        // Emptied for each case, so that the comparison below sees this case's message alone and
        // would notice a second one.
        dialogs.alerts.clear();
        setRange(w, c.range);
        w.Command->setFocus();
        test::press(Qt::Key_Space);
        EXPECT_EQ(dialogs.alerts, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(test::focused(), w.dates->ebox[c.box]);
        // The whole entry is selected, so that typing replaces it.
        EXPECT_EQ(w.dates->ebox[c.box]->selectedText(), c.range[c.box]);
        EXPECT_EQ(test::listRows(w.List), 3);
    }
}

// A date that is none is refused in the box at fault, named, and the rows
// shown stay; a month or day of 0 is still completed (the first day), and
// 29 February of a leap year is a date.
TEST_F(ChouhaTest, DateThatIsNoneIsRefusedInItsBox) {
    Chouha_frm w(opening("URI"));
    test::showActive(w);
    setRange(w, april);
    w.FillSummaryTable();
    ASSERT_EQ(test::listRows(w.List), 3);
    const QString day = QStringLiteral("の「日」が正しくありません。その月にある日を入力して下さい。");
    const QString month = QStringLiteral("の「月」が正しくありません。１から１２を入力して下さい。");
    // Apart from the part at fault, each end lies after its start, so the refusal for a backwards
    // period cannot be what answers here. 2024 and 2023 differ on 29 February, April ends at 30,
    // and month 13 is reported at the month box although its day 1 is fine.
    const struct {
        QStringList range;
        int box;
        QString message;
    } cases[] = {
        {{"2024", "2", "30", "2024", "4", "30"}, 2, "開始日" + day},
        {{"2023", "2", "29", "2024", "4", "30"}, 2, "開始日" + day},
        {{"2024", "4", "1", "2024", "4", "31"}, 5, "終了日" + day},
        {{"2024", "4", "1", "2024", "13", "1"}, 4, "終了日" + month},
        {{"2024", "4", "1", "2024", "12", "32"}, 5, "終了日" + day},
    };
    for (const auto &c : cases) {
        dialogs.alerts.clear();
        setRange(w, c.range);
        w.Command->setFocus();
        test::press(Qt::Key_Space);
        EXPECT_EQ(dialogs.alerts, QStringList{c.message}) << c.range.join('/').toStdString();
        EXPECT_EQ(test::focused(), w.dates->ebox[c.box]) << c.range.join('/').toStdString();
        EXPECT_EQ(w.dates->ebox[c.box]->selectedText(), c.range[c.box]);
        EXPECT_EQ(test::listRows(w.List), 3);
    }
    // Both ranges contain 10 April, the date of all the slips, so each must bring back the full
    // three rows.
    for (const QStringList &accepted : {QStringList{"2024", "4", "0", "2024", "4", "30"},
                                        QStringList{"2024", "2", "29", "2024", "4", "30"}}) {
        dialogs.alerts.clear();
        w.Command->setFocus();
        // Without emptying the grid first, three rows left from the run before would satisfy the
        // count below even if the new range were refused.
        test::press(Qt::Key_F1);  // the grid emptied
        setRange(w, accepted);
        w.FillSummaryTable();
        EXPECT_TRUE(dialogs.alerts.isEmpty()) << accepted.join('/').toStdString();
        EXPECT_EQ(test::listRows(w.List), 3) << accepted.join('/').toStdString();
    }
}

TEST_F(ChouhaTest, PrintReadsTheOrderAtPrintingTimeWithNetAndSums) {
    Chouha_frm w(opening("URI"));
    setRange(w, april);
    w.FillSummaryTable();
    // The print is tied to the window only by the name of its work table; it reads the rows the
    // run left there, so the window must have been filled first.
    PeriodSummaryPrint owner(session.db(), SummaryMode::Customers, PrintOptions::of(session), w.workTable());
    dialog::SetPaper(12, 2);
    // The order is handed over here and not taken from the window, whose order list this test
    // never touches.
    ASSERT_TRUE(owner.prepare(SummaryOrder::BySales));
    PB::RunJob(owner.job());
    const auto &doc = PB::LastDocument(owner.job());
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.find(0, "売上明細表").has_value());
    EXPECT_TRUE(doc.find(0, "売上額").has_value());
    EXPECT_FALSE(doc.find(0, "粗利率").has_value());
    // Collects the page's texts in document order, trimmed because figures may be padded to their
    // mask; the position in this list stands for the printing order.
    QStringList shown;
    for (const auto &t : doc.texts(0)) shown << t.text.trimmed();
    EXPECT_LT(shown.indexOf("鈴木酒店"), shown.indexOf("山田商店"));
    // With customer 20 first, the sum runs 3,000 and then 3,000 + 800.
    EXPECT_TRUE(shown.contains("3,800"));  // the running sum of the net amounts
    EXPECT_TRUE(shown.contains("800"));    // the net of 山田商店
    // An empty table prints nothing and asks for no printer.
    exec(QStringLiteral("DELETE FROM temp.%1").arg(w.workTable()));
    EXPECT_FALSE(owner.prepare(SummaryOrder::ByCode));
}

// 売上明細表 and 仕入明細表 open side by side: the run of one never changes
// what the other prints or saves, and closing one leaves the other's rows.
TEST_F(ChouhaTest, TwoSummaryWindowsKeepTheirOwnRows) {
    exec("INSERT INTO Sir (Code, Namae) VALUES (5, '丸一問屋')");
    exec("INSERT INTO Dsd (Dno, Eda, EigCode, Hizuke, Kubun, UGaku, SGaku, SirCode) VALUES (1, 1, 1, ?, 0, 400, 600, 5)",
         {db::dateParam(QDate(2024, 4, 10))});
    Chouha_frm sales(opening("URI"));
    setRange(sales, april);
    sales.FillSummaryTable();
    {
        // The inner block closes this window before the sales rows are read again, so the checks
        // after it cover both the second run and the closing.
        Chouha_frm purchases(opening("KAI"));
        setRange(purchases, april);
        purchases.FillSummaryTable();
        ASSERT_EQ(test::listRows(purchases.List), 2);
        // Separate table names are what keep the two windows apart, since both work on the same
        // session.
        EXPECT_NE(purchases.workTable(), sales.workTable());
    }
    QStringList names;
    for (const SummaryRow &r : readPeriodSummary(session.db(), SummaryOrder::ByCode, sales.workTable())) names << r.name;
    EXPECT_EQ(names, (QStringList{"山田商店", "鈴木酒店"}));
    PeriodSummaryPrint owner(session.db(), SummaryMode::Customers, PrintOptions::of(session), sales.workTable());
    dialog::SetPaper(12, 2);
    ASSERT_TRUE(owner.prepare(SummaryOrder::ByCode));
    PB::RunJob(owner.job());
    const auto &doc = PB::LastDocument(owner.job());
    EXPECT_TRUE(doc.find(0, "山田商店").has_value());
    EXPECT_FALSE(doc.find(0, "丸一問屋").has_value());
}

TEST_F(ChouhaTest, F9PrintsToAPdfFile) {
    QTemporaryDir pdfFolder;
    const test::TestServices pdfOutput({.pdfFolder = pdfFolder.path()});
    dialog::SetDefaultPrinter(print::pdfPrinterName());
    Chouha_frm w(opening("KAI"));
    // The fixture enters customer sales only, so a purchase window needs a supplier and a purchase
    // line of its own to have something to print.
    exec("INSERT INTO Sir (Code, Namae) VALUES (5, '丸一問屋')");
    exec("INSERT INTO Dsd (Dno, Eda, EigCode, Hizuke, Kubun, UGaku, SGaku, SirCode) VALUES (1, 1, 1, ?, 0, 400, 600, 5)",
         {db::dateParam(QDate(2024, 4, 10))});
    setRange(w, april);
    w.FillSummaryTable();
    ASSERT_EQ(test::listRows(w.List), 2);
    test::showActive(w);
    int choices = 0;
    // Has to be in place before F9 is pressed, because a modal dialog holds up the key press until
    // it is answered. The printer choice is confirmed and counted; any other dialog is closed so
    // that the test cannot hang on it.
    test::ModalAnswer answer([&choices](QWidget *d) {
        if (auto *choice = qobject_cast<Prt_frm *>(d)) {
            ++choices;
            test::pressOk(*choice);
        } else {
            d->close();
        }
    });
    w.Command->setFocus();
    test::press(Qt::Key_F9);
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(test::pdfFilesIn(pdfFolder.path()).size(), 1);
}

TEST_F(ChouhaTest, BookHoldsTheGridAsShownEndingWithTheTotals) {
    Chouha_frm w(opening("URI"));
    setRange(w, april);
    w.FillSummaryTable();
    // Another order chosen and not yet run: the grid and the book keep the
    // code order of the run.
    w.cbox->setCurrentIndex(1);  // 売上順
    QTemporaryDir folder;
    // The current folder belongs to the whole process. It is put back before the assertion on
    // opening, since a failing ASSERT leaves the test at once, and before the temporary folder is
    // deleted.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    {
        // The file name ends in the time of saving, so the clock is held at 2024-05-01 09:00:00 to
        // make it 20240501090000.
        const test::TestServices clock({.spreadsheets = test::clockStoppedAt(QDateTime(QDate(2024, 5, 1), QTime(9, 0, 0)))});
        w.ExportSummary();
    }
    xlsx::Book book;
    QString error;
    const bool opened = book.open(QDir(folder.path()).filePath("売上明細表20240501090000.xlsx"), "Sheet1", &error);
    QDir::setCurrent(previous);
    ASSERT_TRUE(opened) << error.toStdString();
    // Book cells count from 1 with the headings in row 1, so grid row 0, column 3 is found at row
    // 2, column 4.
    EXPECT_EQ(book.value(1, 2).text, "得意先名");
    EXPECT_EQ(book.value(1, 9).text, "粗利");
    EXPECT_EQ(book.value(2, 2).text, "山田商店");
    // Customer 20 comes second although it sells more, which shows the code order of the run was
    // kept.
    EXPECT_EQ(book.value(3, 2).text, "鈴木酒店");
    EXPECT_EQ(book.value(2, 1).kind, xlsx::CellValue::Kind::Number);
    EXPECT_EQ(book.value(2, 4).kind, xlsx::CellValue::Kind::Number);
    EXPECT_EQ(book.value(2, 4).number, -200);  // the figures as numbers, in the grid's format
    EXPECT_EQ(zv::test::numberFormat(book, 2, 4), "###,###,###");
    EXPECT_EQ(book.value(4, 1).text, "");
    EXPECT_EQ(book.value(4, 2).text, "合計");
    EXPECT_EQ(book.value(4, 7).number, 3800);
    EXPECT_EQ(book.value(4, 10).text, "");  // no rate column
}

}  // namespace
