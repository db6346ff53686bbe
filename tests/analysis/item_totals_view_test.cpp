// What the item totals window, print and book show: the input checks, the
// texts of rows and totals, the print's header and pages, the book read
// back; the window from the keyboard.

#include "analysis/DaylyItems_frm.h"
#include "analysis/ItemTotalsView.h"
#include "AnalysisFixture.h"
#include "ItemRowsInMemory.h"
#include "platform/xlsx/XlsxBook.h"
#include "print/ExcelHost.h"
#include "print/PrintTestSupport.h"
#include "print/Prt_frm.h"
#include "support/ModalAnswer.h"
#include "support/PrinterChoice.h"
#include "support/FakeDialogs.h"
#include "masters/products/ScreenKeys.h"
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

class ItemViewTest : public test::AnalysisFixture {
protected:
    void SetUp() override {
        AnalysisFixture::SetUp();
        exec("INSERT INTO Tor (Code, Namae) VALUES (12, '山田商店')");
    }
    // A sales row without cost: 10 pieces for 1,000 with a rebate of 5.
    static ItemRow rebateRow() {
        ItemRow r;
        r.hinCode = "0000000000100";
        r.sizCode = "0000000000001";
        r.hinNamae = "清酒";
        r.sizNamae = "1.8L";
        r.suu = Currency(10);
        r.amount = Currency(1000);
        r.rebate = Currency(5);
        r.taxSums.taxedAfter = Currency(1000);
        return r;
    }
    ItemInputs april{"2024", "4", "1", "2024", "4", "30", ""};
};

TEST_F(ItemViewTest, InputsAreCheckedInOrder) {
    struct Case {
        ItemInputs inputs;
        const char *message;
        InputBox box;
    };
    const Case cases[] = {
        {{"99", "4", "1", "2024", "4", "30", ""}, "開始日の「年」は西暦で入力して下さい。", InputBox::sNen},
        {{"2024", "13", "1", "2024", "4", "30", ""}, "開始日の「月」は１から１２を入力して下さい。", InputBox::sTuki},
        {{"2024", "4", "32", "2024", "4", "30", ""}, "開始日の「日」は１から３１を入力して下さい。", InputBox::sHi},
        {{"2024", "4", "1", "99", "4", "30", ""}, "終了日の「年」は西暦で入力して下さい。", InputBox::eNen},
        {{"2024", "4", "1", "2024", "0", "30", ""}, "終了日の「月」は１から１２を入力して下さい。", InputBox::eTuki},
        {{"2024", "4", "1", "2024", "4", "x", ""}, "終了日の「日」は１から３１を入力して下さい。", InputBox::eHi},
        // A period typed backwards: the end box where the two dates part.
        {{"2024", "4", "1", "2023", "4", "30", ""}, "終了日が開始日より前です。終了日の「年」を直して下さい。", InputBox::eNen},
        {{"2024", "4", "1", "2024", "3", "31", ""}, "終了日が開始日より前です。終了日の「月」を直して下さい。", InputBox::eTuki},
        {{"2024", "4", "10", "2024", "4", "9", ""}, "終了日が開始日より前です。終了日の「日」を直して下さい。", InputBox::eHi},
        {{"2025", "1", "1", "2024", "12", "31", "13"}, "終了日が開始日より前です。終了日の「年」を直して下さい。", InputBox::eNen},
        {{"2024", "4", "1", "2024", "4", "30", "13"}, "得意先の指定が正しくありません。", InputBox::Partner},
    };
    for (const Case &c : cases) {
        const auto problem = checkItemInputs(session.db(), c.inputs, true);
        ASSERT_TRUE(problem.has_value()) << c.message;
        EXPECT_EQ(problem->message, QString::fromUtf8(c.message));
        EXPECT_EQ(problem->box, c.box);
    }
    EXPECT_FALSE(checkItemInputs(session.db(), {"2024", "4", "1", "2024", "4", "30", "12"}, true).has_value());
    // One day, and days past the month's end that come to the same last day.
    EXPECT_FALSE(checkItemInputs(session.db(), {"2024", "4", "30", "2024", "4", "30", ""}, true).has_value());
    EXPECT_FALSE(checkItemInputs(session.db(), {"2024", "4", "31", "2024", "4", "30", ""}, true).has_value());
    // Day 31 of April is its last day.
    EXPECT_EQ(itemRequest({"2024", "4", "31", "2024", "4", "31", ""}, true, session).to, QDate(2024, 4, 30));
}

// The texts the window's model gives for `row`.
QStringList shownTexts(const Session &session, const ItemRow &row) {
    ItemTotalsModel model;
    model.setTotals(test::itemTotalsOf({row}), session, true);
    QStringList texts;
    for (int c = 0; c < model.columnCount(); ++c) texts << model.index(0, c).data().toString();
    return texts;
}

TEST_F(ItemViewTest, RowAndTotalsTexts) {
    const QStringList row = shownTexts(session, rebateRow());
    ASSERT_EQ(row.size(), 13);
    EXPECT_EQ(row.mid(0, 2), (QStringList{"100", "1"}));
    EXPECT_EQ(row[4 + GrossProfit], "0");
    EXPECT_EQ(row[4 + RebateProfit], "1,050");
    EXPECT_EQ(row[4 + UnitPrice], "100.00");
    EXPECT_EQ(row[4 + Tax], "100");
    ItemRow wide = rebateRow();
    wide.amount = Currency(-123456789);
    EXPECT_EQ(shownTexts(session, wide)[4 + Amount], "-123,456,789");  // whole, with its sign
    wide.suu = Currency();
    EXPECT_EQ(shownTexts(session, wide)[4 + UnitPrice], "0");

    // The extended product list: the two name lines, no size code.
    ItemRow named = rebateRow();
    named.hinNamae = " 純米吟醸 ";
    named.hinPNamae = "720ml詰";
    session.gExtendedProductList = 1;
    EXPECT_EQ(shownTexts(session, named).mid(0, 4), (QStringList{"100", "", "純米吟醸", "720ml詰"}));
    EXPECT_EQ(productColumnHeadings(session), (QStringList{"商品コード", "", "商品名１", "商品名２"}));
    session.gExtendedProductList = 0;

    TotalsLine t{};
    t[Quantity] = Currency(10);
    t[UnitPrice] = Currency::fromRaw(1234500);
    EXPECT_EQ(totalsTexts(t).mid(0, 3), (QStringList{"10", "123.45", "-"}));
}

TEST_F(ItemViewTest, HeaderTexts) {
    EXPECT_EQ(rangeText(april), "＜ 2024/4/1 ～ 2024/4/30 ＞");
    EXPECT_EQ(fiscalYearText(session, 2024), "2024 年度");
    session.gCalendarMode = 1;
    EXPECT_EQ(fiscalYearText(session, 2024), "令和 6 年度");
    EXPECT_EQ(fiscalYearText(session, 2008), "平成 20 年度");
}

class ItemPrintTest : public ItemViewTest {
protected:
    void SetUp() override {
        ItemViewTest::SetUp();
        printers->printers = {test::laserPrinter()};
        printers->systemDefault = test::laserPrinter().name;
    }
    std::shared_ptr<test::FakePrinters> printers = std::make_shared<test::FakePrinters>();
    const test::TestServices services{{.printers = printers}};
};

TEST_F(ItemPrintTest, PagesFollowThePaperAndValuesTheRows) {
    QVector<ItemRow> rows;
    for (int i = 0; i < 60; ++i) {
        ItemRow r = rebateRow();
        r.sizCode = QString::number(i + 1);
        rows << r;
    }
    const ItemTotals totals = test::itemTotalsOf(rows);
    ItemTotalsPrint owner(session, totals, true, april);
    dialog::SetPaper(12, 2);
    owner.prepare();
    PB::RunJob(owner.job());
    const auto &b4 = PB::LastDocument(owner.job());
    ASSERT_EQ(b4.pageCount(), 2);
    EXPECT_TRUE(b4.find(0, "45").has_value());
    EXPECT_FALSE(b4.find(0, "46").has_value());
    EXPECT_TRUE(b4.find(0, "＜ 2024/4/1 ～ 2024/4/30 ＞").has_value());
    EXPECT_TRUE(b4.find(0, "2024 年度").has_value());
    EXPECT_TRUE(b4.find(0, "商品別売上集計").has_value());
    bool rebateProfit = false;  // リ込み粗利 of a row, right-aligned in its column
    for (const auto &t : b4.texts(0)) rebateProfit = rebateProfit || t.text.trimmed() == "1,050";
    EXPECT_TRUE(rebateProfit);
    dialog::SetPaper(8, 2);  // A3 holds the fifty; A4 turned holds fewer
    owner.prepare();
    PB::RunJob(owner.job());
    EXPECT_TRUE(PB::LastDocument(owner.job()).find(0, "50").has_value());
    EXPECT_FALSE(PB::LastDocument(owner.job()).find(0, "51").has_value());
}

// The window's print names the period its rows were built for, not what
// was typed into the boxes since (a period refused, or one not yet run).
TEST_F(ItemPrintTest, TheWindowsPrintNamesThePeriodOfItsRows) {
    test::FakeDialogs dialogs;
    const auto prints = std::make_shared<test::PrintRecord>();
    const test::TestServices recorded({.printers = printers, .printed = prints});
    exec("INSERT INTO Hin (Code, Namae) VALUES ('0000000000100', '清酒')");
    exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES ('0000000000100', '0000000000001', '一升瓶')");
    exec("INSERT INTO Dud (Dno, Eda, EigCode, Hizuke, HinCode, SizCode, Suu, UGaku, ZeiFlag) "
         "VALUES (1, 1, 1, '2024-04-10', '0000000000100', '0000000000001', 4, 1000, 1)");
    DaylyItems_frm w(opening("Uri"));
    test::showActive(w);
    QLineEdit *dateBoxes[] = {w.sNen, w.sTuki, w.sHi, w.eNen, w.eTuki, w.eHi};
    const QString april[] = {"2024", "4", "1", "2024", "4", "30"}, may[] = {"2024", "5", "1", "2024", "5", "31"};
    for (int i = 0; i < 6; ++i) dateBoxes[i]->setText(april[i]);
    w.Refresh();
    ASSERT_EQ(w.totals[0]->text(), "4");
    for (int i = 0; i < 6; ++i) dateBoxes[i]->setText(may[i]);
    test::ModalAnswer answer([](QWidget *d) {
        if (auto *choice = qobject_cast<Prt_frm *>(d)) test::pressOk(*choice);
        else d->close();
    });
    w.Print();
    const auto &doc = prints->last();
    ASSERT_GT(doc.pageCount(), 0);
    EXPECT_TRUE(doc.find(0, "＜ 2024/4/1 ～ 2024/4/30 ＞").has_value());
    EXPECT_FALSE(doc.find(0, "＜ 2024/5/1 ～ 2024/5/31 ＞").has_value());
    EXPECT_TRUE(doc.find(0, "一升瓶").has_value());
}

TEST_F(ItemViewTest, BookReadsBack) {
    test::FakeDialogs dialogs;  // the question after saving is answered
    ItemRow bought = rebateRow();
    bought.suu = Currency(3);
    const ItemTotals totals = test::itemTotalsOf({bought});
    session.gDecimalQuantities = 1;  // the quantity shown with its tenth, as on screen
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    bool saved = false;
    {
        const test::TestServices clock({.spreadsheets = test::clockStoppedAt(QDateTime(QDate(2024, 5, 1), QTime(9, 0, 0)))});
        saved = writeItemBook(session, totals, true);
    }
    xlsx::Book book;
    QString error;
    const bool opened = book.open(QDir(folder.path()).filePath("商品別日報20240501090000.xlsx"), "Sheet1", &error);
    QDir::setCurrent(previous);
    ASSERT_TRUE(saved && opened) << error.toStdString();
    EXPECT_EQ(book.value(1, 7).text, "売上額");
    EXPECT_EQ(book.value(2, 1).text, "100");
    EXPECT_NEAR(book.value(2, 6).number, 1000.0 / 3, 1e-9);  // unit price unrounded
    EXPECT_EQ(book.value(2, 9).number, 0);                    // 粗利益
    EXPECT_EQ(book.value(2, 11).number, 1015);               // リ込粗利: 1,000 + 3 x 5
    EXPECT_EQ(book.value(1, 18).text, "小分類");
    EXPECT_EQ(zv::test::numberFormat(book, 2, 5), "##,###,##0.0");
    EXPECT_EQ(zv::test::numberFormat(book, 2, 7), "##,###,###");
}

// A partner code typed over and the totals refreshed by a click, without
// Enter: the name beside the box is that of the partner totalled.
TEST_F(ItemViewTest, RefreshByAClickNamesThePartnerTotalled) {
    test::FakeDialogs dialogs;
    DaylyItems_frm w(opening("Uri"));
    test::showActive(w);
    w.eTorCode->setFocus();
    test::enter(QStringLiteral("0"));
    ASSERT_EQ(w.sTorNamae->text(), "すべて");
    QLineEdit *boxes[] = {w.sNen, w.sTuki, w.sHi, w.eNen, w.eTuki, w.eHi};
    const QString typed[] = {"2024", "4", "1", "2024", "4", "30"};
    for (int i = 0; i < 6; ++i) boxes[i]->setText(typed[i]);
    for (const auto &[code, name] : {std::pair{"12", "山田商店"}, std::pair{"0", "すべて"}}) {
        w.eTorCode->setFocus();
        w.eTorCode->setText(code);
        w.ListUp->click();
        EXPECT_TRUE(dialogs.alerts.isEmpty()) << code;
        EXPECT_EQ(w.sTorNamae->text(), name) << code;
    }
}

TEST_F(ItemViewTest, WindowFromTheKeyboard) {
    test::FakeDialogs dialogs;
    DaylyItems_frm w(opening("Uri"));
    test::showActive(w);
    EXPECT_EQ(w.Title->text(), "商品別売上集計");
    w.eTorCode->setFocus();
    test::enter(QStringLiteral("0"));
    EXPECT_EQ(w.sTorNamae->text(), "すべて");
    EXPECT_EQ(w.eTorCode->text(), "      0");
    w.sTuki->setText("13");
    w.Refresh();
    EXPECT_EQ(dialogs.alerts, QStringList{"開始日の「月」は１から１２を入力して下さい。"});
    EXPECT_EQ(test::focused(), w.sTuki);
    EXPECT_EQ(w.sTuki->selectedText(), "13");

    // 25 rows: ten a page, scroll maximum 15.
    exec("INSERT INTO Hin (Code, Namae) VALUES ('0000000000100', '清酒')");
    for (int i = 1; i <= 25; ++i) {
        exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES ('0000000000100', ?, 'x')", {QString::number(i).rightJustified(13, '0')});
        exec("INSERT INTO Dud (Dno, Eda, EigCode, Hizuke, HinCode, SizCode, Suu, UGaku, ZeiFlag) "
             "VALUES (?, 1, 1, '2024-04-10', '0000000000100', ?, 1, 100, 1)",
             {i, QString::number(i).rightJustified(13, '0')});
    }
    w.sNen->setText("2024");
    w.sTuki->setText("4");
    w.sHi->setText("1");
    w.eNen->setText("2024");
    w.eTuki->setText("4");
    w.eHi->setText("30");
    w.Refresh();
    EXPECT_EQ(w.Bar->maximum(), 15);
    EXPECT_EQ(w.cell(0, 1)->text(), "1");
    w.Bar->setValue(15);
    EXPECT_EQ(w.cell(9, 1)->text(), "25");
    EXPECT_EQ(w.totals[0]->text(), "25");
    // A period typed backwards is refused at the end box, and the rows and
    // totals shown stay.
    w.eTuki->setText("3");
    dialogs.alerts.clear();
    w.Refresh();
    EXPECT_EQ(dialogs.alerts, QStringList{"終了日が開始日より前です。終了日の「月」を直して下さい。"});
    EXPECT_EQ(test::focused(), w.eTuki);
    EXPECT_EQ(w.eTuki->selectedText(), "3");
    EXPECT_EQ(w.totals[0]->text(), "25");
    EXPECT_EQ(w.cell(9, 1)->text(), "25");
}

// Where slips take decimal quantities, the window shows a quantity with
// its tenth, as its print does, in the rows and in the totals line.
TEST_F(ItemViewTest, DecimalQuantitiesShowTheirTenthOnScreen) {
    test::FakeDialogs dialogs;
    exec("INSERT INTO Hin (Code, Namae) VALUES ('0000000000100', '清酒')");
    exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES ('0000000000100', '0000000000001', 'x')");
    exec("INSERT INTO Dud (Dno, Eda, EigCode, Hizuke, HinCode, SizCode, Suu, UGaku, ZeiFlag) "
         "VALUES (1, 1, 1, '2024-04-10', '0000000000100', '0000000000001', 2.5, 250, 1)");
    exec("INSERT INTO Thi (HinCode, SizCode, EigCode, Zan) VALUES ('0000000000100', '0000000000001', 1, 7.5)");
    session.gDecimalQuantities = 1;
    DaylyItems_frm w(opening("Uri"));
    const QString april[] = {"2024", "4", "1", "2024", "4", "30"};
    QLineEdit *boxes[] = {w.sNen, w.sTuki, w.sHi, w.eNen, w.eTuki, w.eHi};
    for (int i = 0; i < 6; ++i) boxes[i]->setText(april[i]);
    w.Refresh();
    EXPECT_EQ(w.cell(0, 4 + Quantity)->text().trimmed(), "2.5");
    EXPECT_EQ(w.cell(0, 4 + Stock)->text().trimmed(), "7.5");  // the product ledger's stock
    EXPECT_EQ(w.totals[Quantity]->text().trimmed(), "2.5");
    EXPECT_EQ(totalsTexts({Currency::fromDouble(-1234567.5)}, true)[Quantity], "-1,234,567.5");
}

// A year of 120 sizes of product 300 named 寸1 to 寸120, one sales line
// each; the masters lack size 30, whose line gives no row: 119 rows, more
// than the window reads at once.
class StoredItemViewTest : public ItemPrintTest {
protected:
    static constexpr int Sizes = 120;
    void SetUp() override {
        ItemPrintTest::SetUp();
        exec("INSERT INTO Hin (Code, Namae) VALUES (?, '地酒')", {code("300")});
        session.db().begin();
        for (int size = 1; size <= Sizes; ++size) {
            const QString siz = code(QString::number(size));
            if (size != 30)
                exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES (?, ?, ?)", {code("300"), siz, QStringLiteral("寸%1").arg(size)});
            exec("INSERT INTO Dud (Dno, Eda, EigCode, Hizuke, HinCode, SizCode, Suu, UGaku, ZeiFlag) "
                 "VALUES (?, 1, 1, '2024-04-10', ?, ?, 1, 100, 1)",
                 {size, code("300"), siz});
        }
        session.db().commit();
    }
    // The window on April's sales, refreshed.
    void refreshApril(DaylyItems_frm &w) {
        const QString typed[] = {"2024", "4", "1", "2024", "4", "30"};
        QLineEdit *boxes[] = {w.sNen, w.sTuki, w.sHi, w.eNen, w.eTuki, w.eHi};
        for (int i = 0; i < 6; ++i) boxes[i]->setText(typed[i]);
        w.eTorCode->setText("0");
        w.Refresh();
    }
    static QStringList expectedNames() {
        QStringList names;
        for (int size = 1; size <= Sizes; ++size)
            if (size != 30) names << QStringLiteral("寸%1").arg(size);
        return names;
    }
    // The size names the window shows, page after page down to the last.
    static QStringList pagedNames(DaylyItems_frm &w) {
        QStringList names;
        for (int position = 0;; position += DaylyItems_frm::PageRows) {
            position = std::min(position, w.Bar->maximum());
            w.Bar->setValue(position);
            for (int line = 0; line < DaylyItems_frm::PageRows; ++line)
                if (position + line >= names.size()) names << w.cell(line, 3)->text();
            if (position == w.Bar->maximum()) return names;
        }
    }
    // The book "商品別日報" of the window's result, saved in a fresh folder;
    // the size names of its rows.
    QStringList bookNames(DaylyItems_frm &w, bool *saved) {
        QTemporaryDir folder;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        {
            const test::TestServices clock({.spreadsheets = test::clockStoppedAt(QDateTime(QDate(2024, 5, 1), QTime(9, 0, 0)))});
            *saved = writeItemBook(session, w.result().totals(), true);
        }
        QDir::setCurrent(previous);
        xlsx::Book book;
        QStringList names;
        QString error;
        if (*saved && book.open(QDir(folder.path()).filePath("商品別日報20240501090000.xlsx"), "Sheet1", &error))
            for (int row = 2; !book.value(row, 4).text.isEmpty(); ++row) names << book.value(row, 4).text;
        return names;
    }
};

TEST_F(StoredItemViewTest, WindowPrintAndBookShowTheSameRowsOnceInOrder) {
    test::FakeDialogs dialogs;
    DaylyItems_frm w(opening("Uri"));
    refreshApril(w);
    ASSERT_EQ(w.result().rowCount(), Sizes - 1);
    EXPECT_EQ(w.totals[0]->text(), "120");  // the line of size 30 counts in the totals
    EXPECT_EQ(pagedNames(w), expectedNames());

    ItemTotalsPrint owner(session, w.result().totals(), true, w.inputs());
    dialog::SetPaper(12, 2);
    owner.prepare();
    PB::RunJob(owner.job());
    const auto &printed = PB::LastDocument(owner.job());
    QStringList printedNames;
    for (int page = 0; page < printed.pageCount(); ++page) {
        QList<print::RecordedDocument::Text> texts = printed.texts(page);
        std::stable_sort(texts.begin(), texts.end(), [](const auto &a, const auto &b) { return a.y < b.y; });
        for (const auto &t : texts)
            if (t.text.startsWith(QStringLiteral("寸"))) printedNames << t.text.trimmed();
    }
    EXPECT_EQ(printedNames, expectedNames());

    bool saved = false;
    EXPECT_EQ(bookNames(w, &saved), expectedNames());
    EXPECT_TRUE(saved);
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join(' ').toStdString();
}

// A refresh shows the lines as they stand then, not rows read before it.
TEST_F(StoredItemViewTest, RefreshShowsTheLinesAsTheyStand) {
    test::FakeDialogs dialogs;
    DaylyItems_frm w(opening("Uri"));
    refreshApril(w);
    EXPECT_EQ(w.cell(0, 4)->text(), "1");
    exec("UPDATE Dud SET Suu = 7 WHERE SizCode = ?", {code("1")});
    w.Refresh();
    EXPECT_EQ(w.cell(0, 4)->text(), "7");
    EXPECT_EQ(w.totals[0]->text(), "126");
}

// The result's table gone (as with a server connection lost and made
// again): the window tells it once and shows blank lines, the book is
// not saved and says why.
TEST_F(StoredItemViewTest, RowsThatCannotBeReadAreToldOnce) {
    test::FakeDialogs dialogs;
    DaylyItems_frm w(opening("Uri"));
    refreshApril(w);
    QStringList tables;
    session.db().forEachRow(session.db().phrase(db::SqlPhrase::ScratchTables), {},
                            [&tables](const db::Recordset &r) { tables << r.text(QStringLiteral("name")); });
    for (const QString &table : tables) exec("DROP TABLE " + table);
    w.Bar->setValue(w.Bar->maximum());  // beyond the rows read for the first page
    w.Bar->setValue(w.Bar->maximum() - 1);
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith("集計結果を読めませんでした。「最新の情報に更新」で集計し直して下さい。"));
    EXPECT_EQ(w.cell(0, 3)->text(), "");
    bool saved = true;
    EXPECT_TRUE(bookNames(w, &saved).isEmpty());
    EXPECT_FALSE(saved);
    EXPECT_EQ(dialogs.alerts.size(), 2);
    // A new result reads again.
    w.Refresh();
    EXPECT_EQ(w.cell(0, 3)->text(), "寸1");
}

}  // namespace
