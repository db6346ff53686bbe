// The accounting receivable balance list and its screen.

#include "accounting/KaikeiZandaka_frm.h"
#include "accounting/ReceivableListPrint.h"

#include "foundation/YearFixture.h"
#include "platform/print/RecordedDocument.h"
#include "platform/xlsx/XlsxBook.h"
#include "print/ExcelHost.h"
#include "print/PB.h"
#include "print/dialog.h"
#include "print/PrintLayoutCheck.h"
#include "shell/DispatchRegistry.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/ListCells.h"
#include "support/TestServices.h"
#include "support/CellFormats.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace zv;
using namespace zv::accounting;

namespace {

// Checks one set of month-end balances through four outlets: the row list, the screen's grid, the
// printed list and the workbook (an export and template pages). SetUp seeds the same accounts for
// every test, and tests that need other figures delete or add rows before they build anything.
// Expected values are worked out from the seeded amounts, so a change to the seed shifts the
// expectations in several tests. Screens are made from a ScreenOpening on the year's session and
// driven by key presses or direct calls, with their alerts collected in the fake dialogs.
class ReceivableListTest : public test::YearFixture {
protected:
    void SetUp() override {
        // The base must run first: it opens the year's database that the inserts below write to.
        YearFixture::SetUp();
        // Classes 1 and 2 with two customers each; customer 10 has place 1
        // billed with it and place 2 billed separately.
        exec("INSERT INTO Tor (Code, TbnCode, Namae, Ryaku, Zeituuchi) VALUES (10, 1, '山田商店', '山田', 2), "
             "(11, 1, '川村商会', '川村', 2), (20, 2, '丸一', '丸一', 2), (21, 2, '北商', '北商', 2)");
        // SeiFlag decides whether a place is an account of its own: place 1 (flag 1) is counted
        // with customer 10, place 2 (flag 2) gets its own line. Six balance rows are stored below,
        // but five accounts are listed.
        exec("INSERT INTO Nou (TorCode, Code, Ryaku, SeiFlag) VALUES (10, 1, '本町', 1), (10, 2, '駅前', 2)");
        for (const auto &[tor, nou] : {std::pair{10, 0}, {10, 1}, {10, 2}, {11, 0}, {20, 0}, {21, 0}}) {
            // The place comes first in the bindings because it fills the selected column, and the
            // customer second, for the WHERE.
            exec("INSERT INTO Tto (TorCode, NouCode, EigCode, TorNamae) SELECT Code, ?, 1, Namae FROM Tor WHERE Code=?",
                 {nou, tor});
            // The closing balance the tests expect follows from these figures: 1000 carried over -
            // 200 received + 500 sold + 50 tax = 1350. The month is stored as 206 and asked for as
            // 6.
            exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, Gaku, KTotal, Zeigaku, Genkin, "
                 "NTotal) VALUES (?, ?, 1, 206, 1000, 500, 500, 50, 200, 200)",
                 {tor, nou});
        }
    }
    test::FakeDialogs dialogs;
};

}  // namespace

// Checks order, labels and sums together by flattening each row to one string. Subtotal and total
// rows carry code 0. Class 1 has three accounts, so 3 x 1350 = 4050; class 2 has two, so 2700;
// together 6750.
TEST_F(ReceivableListTest, AccountsByClassWithSubtotalsAndATotal) {
    QStringList got;
    // The first and the last of the fourteen amounts stand for the row: the balance carried over
    // and the closing balance.
    for (const ReceivableRow &r : ReceivableList(yearSession().db(), 6, 1))
        got << QStringLiteral("%1 %2 %3 %4").arg(r.code).arg(r.name).arg(r.amounts[0].toString(), r.amounts[13].toString());
    EXPECT_EQ(got, (QStringList{"10 山田商店 1000 1350", "10 山田 駅前 1000 1350", "11 川村商会 1000 1350",
                                "0 小計 3000 4050", "20 丸一 1000 1350", "21 北商 1000 1350", "0 小計 2000 2700",
                                "0 総計 5000 6750"}));
    // A month without balances, and an office without any, give no rows at all, not even a total
    // of zero.
    EXPECT_TRUE(ReceivableList(yearSession().db(), 7, 1).isEmpty());
    EXPECT_TRUE(ReceivableList(yearSession().db(), 6, 2).isEmpty());
}

// A place counted in its customer's total row is no account of its own:
// one billed through the customer, one whose master row was deleted since
// and one whose billing was never set all count with the customer, and
// listing them again would count their amounts twice in the sums.
TEST_F(ReceivableListTest, PlacesCountedInTheCustomersRowAreNotListedAgain) {
    // NULL and 0 are both stored because a plain comparison with NULL in SQL is neither true nor
    // false, so a condition that handles 0 can still miss NULL.
    exec("INSERT INTO Nou (TorCode, Code, Ryaku, SeiFlag) VALUES (11, 3, '支店', NULL), (11, 4, '倉庫', 0)");
    for (const int nou : {3, 4, 9}) {  // place 9 is in no master row
        exec("INSERT INTO Tto (TorCode, NouCode, EigCode, TorNamae) VALUES (11, ?, 1, '川村商会')", {nou});
        // The amounts differ from the seeded ones, so a place listed or summed by mistake changes
        // the expected strings: each would add 300 to the opening sum of 3000.
        exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, Gaku, KTotal, Zeigaku, Genkin, "
             "NTotal) VALUES (11, ?, 1, 206, 300, 100, 100, 10, 50, 50)",
             {nou});
    }
    QStringList got;
    for (const ReceivableRow &r : ReceivableList(yearSession().db(), 6, 1))
        got << QStringLiteral("%1 %2 %3 %4").arg(r.code).arg(r.name).arg(r.amounts[0].toString(), r.amounts[13].toString());
    EXPECT_EQ(got, (QStringList{"10 山田商店 1000 1350", "10 山田 駅前 1000 1350", "11 川村商会 1000 1350",
                                "0 小計 3000 4050", "20 丸一 1000 1350", "21 北商 1000 1350", "0 小計 2000 2700",
                                "0 総計 5000 6750"}));
    // the paper list counts the same accounts
    ReceivableListPrint list(yearSession());
    ASSERT_TRUE(list.BuildJob(6, "6"));
    PB::RunJob(list.job());
    const print::RecordedDocument &doc = PB::LastDocument(list.job());
    int accounts = 0;
    for (const auto &t : doc.texts(0)) accounts += t.text == "川村商会" ? 1 : 0;
    EXPECT_EQ(accounts, 1);
    // The date is the one shown on the page, not the month listed, which is the 6 before it.
    const QVector<TemplatePage> pages = ReceivableTemplatePages(yearSession(), 6, QDate(2024, 7, 1));
    ASSERT_EQ(pages.size(), 1);
    int lines = 0;
    // A line takes two sheet rows but has its name in column B of the first alone, so counting B
    // cells counts lines.
    for (const auto &[address, text] : pages.first().cells)
        lines += address.startsWith('B') ? 1 : 0;
    EXPECT_EQ(lines, 8);  // the five accounts, two subtotals and the total, as the list
}

// Follows the operator's path: a refused month, an accepted one, then the button that rebuilds the
// month and lists it. Customer 20 starts with a slip and no balance row, customer 21 with a
// balance row and no slip, so the grid shows whether the rebuild both creates and resets balances.
TEST_F(ReceivableListTest, TheScreenRebuildsAndListsAMonthByKeyboard) {
    // Customer 21 keeps its stored 1350, which the rebuild has to replace with 0.
    exec("DELETE FROM TtoD WHERE Getudo=206 AND NOT (TorCode=21)");
    exec("INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, Kubun, EigCode) VALUES (1, '2024-06-05', 20, 0, 0, 1)");
    exec("INSERT INTO Dud (Dno, Eda, Hizuke, Kubun, UGaku, ZeiGaku, ZeiFlag, TorCode, EigCode) "
         "VALUES (1, 1, '2024-06-05', 0, 3000, 300, 1, 20, 1)");
    const ScreenFactory make = ScreenRegistry::find(QStringLiteral("KaikeiZandaka_frm"));
    ASSERT_TRUE(make);
    // The factory returns a general screen pointer. The cast gives null for another class, which
    // the assertion below catches, and the unique_ptr owns the form from here on.
    std::unique_ptr<KaikeiZandaka_frm> form(qobject_cast<KaikeiZandaka_frm *>(make(ScreenOpening{yearSession(), {}, {}})));
    ASSERT_TRUE(form);
    form->show();
    // Qt reports a focus widget only for the active window, so the focus checks below depend on
    // this.
    QApplication::setActiveWindow(form.get());
    form->ebox->setFocus();

    QTest::keyClicks(form->ebox, "13");
    QTest::keyClick(form->ebox, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.alerts, QStringList{"「月度」は１から１２までを入力します。"});
    EXPECT_EQ(QApplication::focusWidget(), form->ebox);

    // setText replaces the refused 13, where typed keys could be added to it.
    form->ebox->setText("6");
    QTest::keyClick(form->ebox, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), form->Command[0]);
    QTest::keyClick(form->Command[0], Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(test::listRows(form->List), 4);  // 丸一 and 北商, 小計, 総計
    EXPECT_EQ(test::cellText(form->List, 0, 1), "丸一");
    // Code and name take the first two grid columns, so amounts[i] stands in column i + 2: the
    // closing balance, amounts[13], is column 15. Here 0 carried over + 3,000 + 300 tax = 3,300.
    EXPECT_EQ(test::cellText(form->List, 0, 10), "3,000");
    EXPECT_EQ(test::cellText(form->List, 0, 14), "300");
    EXPECT_EQ(test::cellText(form->List, 0, 15), "3,300");
    // 北商 has no slip: the month's amounts are rebuilt to 0, and it opens
    // with May's closing balance, of which there is none.
    EXPECT_EQ(test::cellText(form->List, 1, 15), "0");
    EXPECT_EQ(test::cellText(form->List, 3, 1), "総計");
    EXPECT_EQ(test::cellText(form->List, 3, 15), "3,300");
    // Still the one alert from the refused 13: rebuilding and listing raised none.
    EXPECT_EQ(dialogs.alerts.size(), 1);
    // The keys rest on the list, not on 画面ｸﾘｱ: Return there keeps it.
    EXPECT_EQ(QApplication::focusWidget(), form->List);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(test::listRows(form->List), 4);
    EXPECT_TRUE(form->isVisible());
}

// The form has to hold on to its office from the opening. Office 2 has no balances, so reading the
// session's office at listing time would leave the grid without the eight lines expected here.
TEST_F(ReceivableListTest, TheScreenListsTheOfficeItWasOpenedForAfterTheMenuChangesOffice) {
    const ScreenFactory make = ScreenRegistry::find(QStringLiteral("KaikeiZandaka_frm"));
    ASSERT_TRUE(make);
    std::unique_ptr<KaikeiZandaka_frm> form(qobject_cast<KaikeiZandaka_frm *>(make(ScreenOpening{yearSession(), {}, {}})));
    ASSERT_TRUE(form);
    yearSession().gEigCode = 2;  // the session it was opened from changes office while the screen is open
    form->ebox->setText("6");
    QTest::keyClick(form->ebox, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The key goes straight to the second button, wherever the focus rests after the month was
    // accepted.
    QTest::keyClick(form->Command[1], Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('\n').toStdString();
    ASSERT_EQ(test::listRows(form->List), 8);  // office 1's accounts, subtotals and total
    EXPECT_EQ(test::cellText(form->List, 7, 1), "総計");
}

// Reads the recorded document in the order its texts were drawn, so the labels and balances also
// prove that each subtotal follows its class. The job must be built, then run, before a document
// can be read.
TEST_F(ReceivableListTest, ThePaperListTotalsEachClassAndTheWhole) {
    ReceivableListPrint list(yearSession());
    EXPECT_FALSE(list.BuildJob(7, "7"));  // a month without rows prints nothing
    ASSERT_TRUE(list.BuildJob(6, "6"));
    PB::RunJob(list.job());
    const print::RecordedDocument &doc = PB::LastDocument(list.job());
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.find(0, "売掛残高一覧表  6月度"));
    EXPECT_TRUE(doc.find(0, "山田  駅前"));  // a place billed separately: both short names
    EXPECT_TRUE(doc.find(0, "川村商会"));
    QStringList labels;
    for (const auto &t : doc.texts(0))
        if (t.text == "小計：" || t.text == "総計：") labels << t.text;
    EXPECT_EQ(labels, (QStringList{"小計：", "小計：", "総計："}));
    QStringList balances;  // the last column: each account, then the sums
    // These endings pick out the closing balances and their sums. No other figure on the page ends
    // so: the opening sums are 3,000, 2,000 and 5,000, for example.
    for (const auto &t : doc.texts(0))
        if (t.text.trimmed().endsWith(",350") || t.text.trimmed().endsWith(",050") || t.text.trimmed().endsWith(",700") ||
            t.text.trimmed().endsWith(",750"))
            balances << t.text.trimmed();
    EXPECT_EQ(balances, (QStringList{"1,350", "1,350", "1,350", "4,050", "1,350", "1,350", "2,700", "6,750"}));
}

// The paper list at its edges: a seven-digit code, a name that fills its
// field and the widest figures of every column, for a customer and a place
// billed on its own; every text whole and clear of the others.
TEST_F(ReceivableListTest, ThePaperListPrintsSevenDigitCodesAndTheWidestFiguresWhole) {
    // The seeded accounts go, leaving the customer and its place as the two lines with a code.
    exec("DELETE FROM TtoD");
    exec("DELETE FROM Tto");
    exec("INSERT INTO Tor (Code, TbnCode, Namae, Ryaku, Zeituuchi) VALUES (9876543, 1, '株式会社長い名前の店', "
         "'長い名前の', 2)");
    exec("INSERT INTO Nou (TorCode, Code, Ryaku, SeiFlag) VALUES (9876543, 3, '第二倉庫東', 2)");
    for (const int nou : {0, 3}) {
        exec("INSERT INTO Tto (TorCode, NouCode, EigCode, TorNamae) SELECT Code, ?, 1, Namae FROM Tor WHERE Code=9876543",
             {nou});
        // Negative figures need room for the sign as well. The sums are wider still: two accounts
        // of 99,999,999 add up to 199,999,998, so the total lines are put to the test too.
        exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, Genkin, Kogite, Furikomi, Tegata, Sousai, "
             "Chousei, NTotal, Gaku, HGaku, NGaku, KGaku, Zeigaku, KTotal) VALUES (9876543, ?, 1, 206, 99999999, "
             "9999999, 9999999, 9999999, 9999999, 9999999, -9999999, 99999999, 99999999, -9999999, -9999999, 9999999, "
             "9999999, 99999999)",
             {nou});
    }
    // Selected before the job is built, so that the layout is checked on the paper the list itself
    // asks for.
    dialog::SetPaper(ReceivableListPrint::paper().paper, ReceivableListPrint::paper().orientation);
    ReceivableListPrint list(yearSession());
    ASSERT_TRUE(list.BuildJob(6, "6"));
    PB::RunJob(list.job());
    const print::RecordedDocument &doc = PB::LastDocument(list.job());
    int codes = 0;
    for (const auto &t : doc.texts(0)) codes += t.text.trimmed() == "9876543";
    EXPECT_EQ(codes, 2);
    EXPECT_TRUE(doc.find(0, "株式会社長い名前の店"));
    EXPECT_TRUE(doc.find(0, "長い名前の  第二倉庫東"));
    const QStringList faults = test::layoutFaults(doc);
    EXPECT_EQ(faults, QStringList()) << test::faultReport(faults);
}

TEST_F(ReceivableListTest, TheExportCopiesTheGridAsShown) {
    // The export is looked for in the data folder, so that folder is made current before the
    // screen runs.
    test::CurrentFolder here(data.root());
    {
        // The file name carries the time of export, so the clock stands still: 2024-07-01 09:30:05
        // becomes 20240701093005.
        const test::TestServices clock({.spreadsheets = test::clockStoppedAt(QDateTime(QDate(2024, 7, 1), QTime(9, 30, 5)))});
        KaikeiZandaka_frm form(ScreenOpening{yearSession(), {}, {}});
        form.ebox->setText("6");
        form.ShowList();
        form.ExportList();
    }
    xlsx::Book book;
    QString error;
    ASSERT_TRUE(book.open(data.file("会計売掛残高20240701093005.xlsx"), "Sheet1", &error)) << error.toStdString();
    // Sheet rows and columns count from 1 and row 1 holds the headings, so grid row 7, column 15
    // (the total's closing balance) is found at row 9, column 16.
    EXPECT_EQ(book.value(1, 16).text, "今回請求額");
    EXPECT_EQ(book.value(2, 2).text, "山田商店");
    EXPECT_EQ(book.value(3, 2).text, "山田 駅前");
    EXPECT_EQ(book.value(9, 2).text, "総計");
    EXPECT_EQ(book.value(9, 16).kind, xlsx::CellValue::Kind::Number);
    EXPECT_DOUBLE_EQ(book.value(9, 16).number, 6750);  // figures as numbers, in the list's format
    EXPECT_EQ(zv::test::numberFormat(book, 9, 16), "##,###,###,##0");
    EXPECT_EQ(book.value(2, 1).kind, xlsx::CellValue::Kind::Number) << "a customer code is a number";
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('\n').toStdString();
}

// Eighteen customers of one class make 18 + 1 subtotal + 1 total = 20 lines: 17 on the first page
// and 3 on the second. Line n of a page, from 0, starts at row 7 + 2n, so the seventeenth is at
// row 39 and row 41 stays empty.
TEST_F(ReceivableListTest, TheTemplatePagesBreakAfter17LinesOfTwoRows) {
    exec("DELETE FROM TtoD");
    exec("DELETE FROM Tto");
    for (int code = 100; code < 118; ++code) {
        exec("INSERT INTO Tor (Code, TbnCode, Namae) VALUES (?, 3, ?)", {code, QStringLiteral("得意先%1").arg(code)});
        exec("INSERT INTO Tto (TorCode, NouCode, EigCode, TorNamae) VALUES (?, 0, 1, ?)",
             {code, QStringLiteral("得意先%1").arg(code)});
        exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku) VALUES (?, 0, 1, 206, 100)", {code});
    }
    // This mode prints the month heading in the Japanese era, 2024 being 令和 6, while the date in
    // H3 stays western.
    yearSession().gCalendarMode = 1;
    const QVector<TemplatePage> pages = ReceivableTemplatePages(yearSession(), 6, QDate(2024, 7, 2));
    ASSERT_EQ(pages.size(), 2);
    const auto cellsOf = [](const TemplatePage &p) {
        QMap<QString, QString> m;
        for (const auto &[a, t] : p.cells) m[a] = t;
        return m;
    };
    // Both maps are const, so looking up an address that is not there gives an empty text and adds
    // nothing that would upset the contains checks.
    const QMap<QString, QString> first = cellsOf(pages[0]), second = cellsOf(pages[1]);
    EXPECT_EQ(first["A3"], "令和 6年 6月度");
    EXPECT_EQ(first["H3"], "2024/07/02");
    // Each line two rows: its first seven amounts, then the other seven.
    EXPECT_EQ(first["B7"], "得意先100");
    // This 100 is the balance carried over, not the customer's code, which happens to be the same
    // number. The total in C11 bears it out: 18 x 100 = 1,800.
    EXPECT_EQ(first["C7"], "100");
    EXPECT_TRUE(first.contains("I7") && first.contains("C8") && first.contains("I8"));
    EXPECT_FALSE(first.contains("B8") || first.contains("J7") || first.contains("J8"));
    EXPECT_EQ(first["B39"], "得意先116");
    EXPECT_FALSE(first.contains("B41"));
    EXPECT_EQ(second["H1"], "ﾍﾟｰｼﾞ 2");
    EXPECT_EQ(second["B7"], "得意先117");
    EXPECT_EQ(second["B9"], "3 小計");
    EXPECT_EQ(second["B11"], " 合計");
    EXPECT_EQ(second["C11"], "1,800");
    EXPECT_TRUE(ReceivableTemplatePages(yearSession(), 7, QDate(2024, 7, 2)).isEmpty());
}
