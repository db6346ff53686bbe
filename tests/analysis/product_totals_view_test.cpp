// What the product totals window, print and book show of the product
// totals, and the window opened instead of the item totals.

#include "AnalysisFixture.h"
#include "analysis/DaylyItems2_frm.h"
#include "analysis/ProductTotalsView.h"
#include "platform/db/Recordset.h"
#include "platform/xlsx/XlsxBook.h"
#include "print/ExcelHost.h"
#include "print/PrintTestSupport.h"
#include "shell/DispatchRegistry.h"
#include "print/Prt_frm.h"
#include "support/FakeDialogs.h"
#include "support/FocusKeys.h"
#include "support/ModalAnswer.h"
#include "support/PrinterChoice.h"
#include "support/CellFormats.h"
#include "support/TestServices.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>

#include <memory>

using namespace zv;
using namespace zv::analysis;

namespace {

// row() makes a product in memory for the model, the book and the print; sale() stores a line for
// the window to read itself.
class ProductViewTest : public test::AnalysisFixture {
protected:
    // The unit price is not set here, since it follows from amount and quantity: 1000 for 3 pieces
    // shows as 333.
    static ProductRow row(const char *hin, int suu, int amount) {
        ProductRow r;
        r.hinCode = code(hin);
        r.hinNamae = "清酒";
        r.suu = Currency(suu);
        r.amount = Currency(amount);
        r.returnSuu = Currency(-1);
        r.returnAmount = Currency(-100);
        r.assumedPrice = Currency(50);
        r.grossProfit = Currency(400);
        return r;
    }
    // The line number is fixed at 1, so callers give each sale its own slip number.
    void sale(int dno, const QString &hin, int suu, int amount) {
        exec("INSERT INTO Dud (Dno, Eda, EigCode, Hizuke, HinCode, HinNamae, SizCode, Kubun, Suu, UGaku, SGaku) "
             "VALUES (?, 1, 1, '2024-04-10', ?, '品', '1', 0, ?, ?, 0)",
             {dno, hin, suu, amount});
    }
};

// The texts the window's model gives for `product`.
QStringList shownTexts(const ProductRow &product) {
    // Just the rows are filled; the totals keep their defaults, which the row's texts do not need.
    ProductTotals totals;
    totals.rows << product;
    ProductTotalsModel model;
    model.setTotals(totals);
    QStringList texts;
    for (int c = 0; c < model.columnCount(); ++c) texts << model.index(0, c).data().toString();
    return texts;
}

TEST_F(ProductViewTest, TextsOfAProductAndTheTotals) {
    EXPECT_EQ(shownTexts(row("100", 3, 1000)),
              (QStringList{"100", "清酒", "3", "1,000", "-1", "-100", "333", "50", "400"}));
    // The code and the name take the first two columns, so a figure's column is its index plus 2.
    // A quantity of 0 gives a price of 0 instead of a division.
    EXPECT_EQ(shownTexts(row("100", 0, 0))[2 + PUnitPrice], "0");
    ProductTotals t;
    t.totals[PQuantity] = Currency(1234567);
    EXPECT_EQ(productTotalsTexts(t)[PQuantity], "1,234,567");
    // With false the headings are those of purchases.
    EXPECT_EQ(productHeadings(false)[PQuantity], "仕入数");
}

TEST_F(ProductViewTest, BookKeepsTheUnitPriceUnrounded) {
    test::FakeDialogs dialogs;  // the question after saving is answered
    ProductTotals t;
    t.rows << row("100", 3, 1000);
    QTemporaryDir folder;
    // The book is saved into the current folder, so the test moves to a temporary one. It moves
    // back before the first ASSERT, because a failed ASSERT leaves the function at once and later
    // tests would run in a deleted folder.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    bool saved = false;
    {
        // The file name carries the time of saving; the stopped clock makes it 20240501090000, the
        // name opened below.
        const test::TestServices clock({.spreadsheets = test::clockStoppedAt(QDateTime(QDate(2024, 5, 1), QTime(9, 0, 0)))});
        saved = writeProductBook(t, true, true);  // quantities with their tenth
    }
    xlsx::Book book;
    QString error;
    const bool opened = book.open(QDir(folder.path()).filePath("商品別日報20240501090000.xlsx"), "Sheet1", &error);
    QDir::setCurrent(previous);
    ASSERT_TRUE(saved && opened) << error.toStdString();
    EXPECT_EQ(book.value(1, 7).text, "単価");
    EXPECT_EQ(book.value(1, 8).text, "想定仕入単価");
    // Cells count from 1, with the headings in row 1. Columns 3 and 5 are the sold and returned
    // quantities and get a decimal; column 4 is an amount and gets none.
    EXPECT_EQ(zv::test::numberFormat(book, 2, 3), "###,###,##0.0");
    EXPECT_EQ(zv::test::numberFormat(book, 2, 5), "###,###,##0.0");
    EXPECT_EQ(zv::test::numberFormat(book, 2, 4), "###,###,###");
    EXPECT_EQ(book.value(2, 1).text, "100");
    // The cell holds 333.333..., not the 333 of the screen, so sums made in the book do not gather
    // rounding errors.
    EXPECT_NEAR(book.value(2, 7).number, 1000.0 / 3, 1e-9);
    EXPECT_EQ(book.value(2, 9).number, 400);
    EXPECT_EQ(book.value(1, 14).text, "小分類");
}

TEST_F(ProductViewTest, PrintHasNineColumnsAndFiftyRowsAPage) {
    auto printers = std::make_shared<test::FakePrinters>();
    printers->printers = {test::laserPrinter()};
    printers->systemDefault = test::laserPrinter().name;
    // The fake printers stand in while this object lives, so it is made before the print is
    // prepared.
    const test::TestServices services({.printers = printers});
    ProductTotals t;
    // One product more than a page holds, so that the last has to start a second page.
    for (int i = 1; i <= 51; ++i) t.rows << row(QByteArray::number(i).constData(), 3, 1000);
    ProductTotalsPrint owner(session, t, true, {"2024", "4", "1", "2024", "4", "30", ""});
    owner.prepare();
    PB::RunJob(owner.job());
    const auto &doc = PB::LastDocument(owner.job());
    EXPECT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(doc.find(0, "50").has_value());
    EXPECT_FALSE(doc.find(0, "51").has_value());
    EXPECT_TRUE(doc.find(0, "想定仕入@").has_value());
    EXPECT_TRUE(doc.find(0, "＜ 2024/4/1 ～ 2024/4/30 ＞").has_value());
}

// Where slips take decimal quantities, the window shows a quantity with
// its tenth, as its print does, in the rows and in the totals.
TEST_F(ProductViewTest, DecimalQuantitiesShowTheirTenthOnScreen) {
    test::FakeDialogs dialogs;
    exec("INSERT INTO Dud (Dno, Eda, EigCode, Hizuke, HinCode, HinNamae, SizCode, Kubun, Suu, UGaku, SGaku) "
         "VALUES (1, 1, 1, '2024-04-10', ?, '品', '1', 0, 2.5, 250, 0), (2, 1, 1, '2024-04-11', ?, '品', '1', 1, -0.5, -50, 0)",
         {code("10"), code("10")});
    session.gDecimalQuantities = 1;
    // The window is made through the registry, under the name it is registered with, and the
    // pointer deletes it at the end of the test.
    std::unique_ptr<QWidget> screen(ScreenRegistry::find("DaylyItems2_frm")(opening("Uri")));
    auto *w = qobject_cast<DaylyItems2_frm *>(screen.get());
    ASSERT_NE(w, nullptr);
    const QString april[] = {"2024", "4", "1", "2024", "4", "30"};
    QLineEdit *boxes[] = {w->sNen, w->sTuki, w->sHi, w->eNen, w->eTuki, w->eHi};
    for (int i = 0; i < 6; ++i) boxes[i]->setText(april[i]);
    w->Refresh();
    // The sale of 2.5 and the return of -0.5 stay in columns of their own; they are not netted to
    // 2.0.
    EXPECT_EQ(w->cell(0, 2 + PQuantity)->text().trimmed(), "2.5");
    EXPECT_EQ(w->cell(0, 2 + PReturnQuantity)->text().trimmed(), "-0.5");
    EXPECT_EQ(w->totals[PQuantity]->text().trimmed(), "2.5");
    EXPECT_EQ(w->totals[PReturnQuantity]->text().trimmed(), "-0.5");
}

TEST_F(ProductViewTest, WindowPagesTwentyFiveProducts) {
    test::FakeDialogs dialogs;
    // Codes 10, 20 up to 250, each with 3 pieces for 1000.
    for (int i = 1; i <= 25; ++i) sale(i, code(QByteArray::number(i * 10).constData()), 3, 1000);
    auto factory = ScreenRegistry::find("DaylyItems2_frm");
    ASSERT_TRUE(bool(factory));
    std::unique_ptr<QWidget> screen(factory(opening("Uri")));
    auto *w = qobject_cast<DaylyItems2_frm *>(screen.get());
    ASSERT_NE(w, nullptr);
    test::showActive(*w);
    w->sNen->setText("2024");
    w->sTuki->setText("4");
    w->sHi->setText("1");
    w->eNen->setText("2024");
    w->eTuki->setText("4");
    // April has 30 days, yet 31 is taken as the end of the month without an alert.
    w->eHi->setText("31");  // the last day of April
    w->Refresh();
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('\n').toStdString();
    // The window shows ten rows, so the last position of the bar is 25 - 10 = 15.
    EXPECT_EQ(w->Bar->maximum(), 15);
    EXPECT_EQ(w->cell(0, 0)->text(), "10");
    EXPECT_EQ(w->cell(0, 2 + PUnitPrice)->text(), "333");
    w->Bar->setValue(15);
    // Row 9 on screen at position 15 is index 24, the 25th product.
    EXPECT_EQ(w->cell(9, 0)->text(), "250");
    // 25 x 3: the totals cover all the products, not just the ten in view.
    EXPECT_EQ(w->totals[PQuantity]->text(), "75");
    // The end typed before the start is refused at its day box; the rows stay.
    w->eHi->setText("1");
    // The period now runs from the 2nd to the 1st.
    w->sHi->setText("2");
    w->Refresh();
    EXPECT_EQ(dialogs.alerts, QStringList{"終了日が開始日より前です。終了日の「日」を直して下さい。"});
    // The refused day is selected, so that typing replaces it.
    EXPECT_EQ(w->eHi->selectedText(), "1");
    // The total of the earlier list is still there, which shows that the refusal came before
    // anything was cleared.
    EXPECT_EQ(w->totals[PQuantity]->text(), "75");
    // Its print names the period the rows were built for, not the one refused.
    const auto printers = std::make_shared<test::FakePrinters>();
    printers->printers = {test::laserPrinter()};
    printers->systemDefault = test::laserPrinter().name;
    const auto prints = std::make_shared<test::PrintRecord>();
    const test::TestServices recorded({.printers = printers, .printed = prints});
    // The printer dialog is modal and Print() waits for it, so the answer is set up first. A
    // dialog of another kind is closed, which keeps the test from hanging.
    test::ModalAnswer answer([](QWidget *d) {
        if (auto *choice = qobject_cast<Prt_frm *>(d)) test::pressOk(*choice);
        else d->close();
    });
    w->Print();
    ASSERT_GT(prints->last().pageCount(), 0);
    // The boxes now read 2 and 1, while the print keeps the 1 and 31 of the last accepted
    // Refresh().
    EXPECT_TRUE(prints->last().find(0, "＜ 2024/4/1 ～ 2024/4/31 ＞").has_value());
}

}  // namespace
