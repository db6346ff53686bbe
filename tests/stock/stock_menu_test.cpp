// Through the menu: a shelf counted and posted with F8, the month's stock
// listed, and the liquor-tax report filled.

#include "masters/YearSessionFixture.h"
#include "print/ExcelHost.h"
#include "print/PrintTestSupport.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "stock/MultiTana_frm.h"
#include "stock/SingleTana_frm.h"
#include "stock/Stocktaking.h"
#include "stock/Syuzei_frm.h"
#include "stock/ZaikoList_frm.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/ModalAnswer.h"
#include "support/ListCells.h"

#include "platform/xlsx/XlsxBook.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QProcess>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace zv::test {
namespace {

// Runs the stock screens together as a user reaches them, from the menu's dispatcher to the ledger
// rows and the printed sheet. The tests put master, slip and ledger rows straight into the
// database, open each screen by its menu caption and look it up again among the open work forms.
// What one step posts is what the next reads: a count changes ThiD, and the stock list and the
// liquor-tax report then show figures drawn from it. Each test deletes the open forms itself at
// its end, while the menu and session they were opened with still exist.
class StockMenuTest : public YearSessionFixture {};

TEST_F(StockMenuTest, AShelfIsCountedPostedListedAndReported) {
    // The printed report is looked for by name in data.root(), so the working folder has to be
    // that one before the report screen writes its file.
    CurrentFolder here(data.root());
    FakeDialogs dialogs;
    auto printers = std::make_shared<FakePrinters>();
    printers->printers = {laserPrinter()};
    // With no office suite offered, the report is left as a workbook in the data folder, and the
    // test can open it and read a cell back.
    const TestServices services({.printers = printers, .spreadsheets = withoutOfficeSuite()});
    main_menu menu{session};
    MenuSession &menuSession = menu.Session();
    const QString sake = QStringLiteral("0000000000001");
    exec("INSERT INTO Tni (Code, Namae) VALUES (1, 'L')");
    exec("INSERT INTO Hin (Code, Namae, BgrCode, ZaiFlag) VALUES (?, '清酒', 1, 0)", {sake});
    // Youryo 2 and STanka 1000 are the two factors behind the later figures: 7 counted bottles
    // make 14 litres in the report and a value of 7,000 in the stock list.
    exec("INSERT INTO Siz (HinCode, Code, Namae, Irisu, Youryo, TniCode, STanka) VALUES (?, '0000000000001', '一升', 1, 2, 1, 1000)", {sake});
    exec("INSERT INTO Thi (HinCode, SizCode, EigCode, HinNamae, SizNamae, Zan) VALUES (?, '0000000000001', 1, '清酒', '一升', 9)", {sake});
    // The June ledger row starts level with Thi at 9, so the difference posted later comes from
    // the count alone.
    exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, ZSuu, TSuu) VALUES (?, '0000000000001', 1, 6, 9, 9)", {sake});

    menuSession.dispatcher().DispatchMenu(QStringLiteral("在庫棚卸入力"));
    auto *shelf = qobject_cast<stock::MultiTana_frm *>(menuSession.workForms().find("MultiTana_frm", ""));
    ASSERT_NE(shelf, nullptr);
    shelf->Command_Click();
    ASSERT_EQ(test::listRows(shelf->List), 1);
    // The count date is typed on the shelf list, before the entry is opened, because the entry
    // takes its date from there.
    shelf->ebox[0]->setText("2024");
    shelf->ebox[1]->setText("6");
    shelf->ebox[2]->setText("30");
    test::setCurrentCell(shelf->List, 0, 1);
    // The entry opens for the list's current row, so a row has to be current first.
    shelf->OpenSingleEntry();
    stock::SingleTana_frm *entry = shelf->entry();
    entry->dTsuu->setText("7");
    ASSERT_TRUE(entry->Confirm());
    // The answer to the question asked before posting has to be waiting in the fake, since the
    // click runs through to the end of the posting without returning here.
    dialogs.choices = {true};
    entry->Command_Click(1);  // 転記(F8)
    // KSuu is the count less the book stock: 7 - 9 = -2.
    EXPECT_EQ(scalar("SELECT KSuu FROM ThiD WHERE Getudo=6").toInt(), -2);

    menuSession.dispatcher().DispatchMenu(QStringLiteral("在庫一覧表"));
    auto *stockList = qobject_cast<stock::ZaikoList_frm *>(menuSession.workForms().find("ZaikoList_frm", ""));
    ASSERT_NE(stockList, nullptr);
    stockList->ebox->setText("6");
    dialogs.choices = {true};
    stockList->Command_Click();
    ASSERT_EQ(test::listRows(stockList->List), 1);
    EXPECT_EQ(test::cellText(stockList->List, 0, 8).trimmed(), "7");
    // The stock value is the counted 7 times the size's STanka of 1,000, not the 9 that stood in
    // the book before posting.
    EXPECT_EQ(test::cellText(stockList->List, 0, 10).trimmed(), "7,000");

    menuSession.dispatcher().DispatchMenu(QStringLiteral("酒税報告"));
    auto *report = qobject_cast<stock::Syuzei_frm *>(menuSession.workForms().find("Syuzei_frm", ""));
    ASSERT_NE(report, nullptr);
    // Only the end of the period is typed; the first box keeps what the screen put there on
    // opening.
    report->ebox[1]->setText("2024/06/30");
    report->Shuukei_Click();
    EXPECT_EQ(report->cellText(4, 0), "14") << "the counted stock of June, 7 bottles of 2 litres";
    QProcess maker;
    // Printing fills a template workbook, so the templates are made in the data folder's Prt
    // before the print button is used. waitForFinished also returns false when the program could
    // not be started, so a failed start stops the test here.
    maker.start(QDir(QCoreApplication::applicationDirPath()).filePath("../zorvek-templates"), {data.file("Prt")});
    ASSERT_TRUE(maker.waitForFinished(30000));
    {
        // The printer dialog holds up Prt_Click until it is answered, so the answer must exist
        // before the call; the braces end its life right after it.
        ModalAnswer printer({"OK"});
        report->Prt_Click();
    }
    // The pattern leaves the rest of the file name open, and the size check below makes sure that
    // one print made exactly one file.
    const QStringList pages = QDir(data.root()).entryList({"酒税報告書*"}, QDir::Files);
    ASSERT_EQ(pages.size(), 1);
    xlsx::Book page;
    QString error;
    ASSERT_TRUE(page.open(data.file(pages[0]), "Sheet1", &error)) << error.toStdString();
    // The same 14 litres as on the screen, printed with two decimals.
    EXPECT_EQ(page.value(20, 31).text, "14.00");
    for (QWidget *w : menuSession.workForms().openForms()) delete w;
}

TEST_F(StockMenuTest, AShortageIsReportedOnceInTheMonthItWasCounted) {
    FakeDialogs dialogs;
    main_menu menu{session};
    MenuSession &menuSession = menu.Session();
    // One-litre bottles of sake: 10 bought and 4 sold in May, 3 sold in
    // June, posted; 5 counted at the end of May, one short.
    const QString sake = QStringLiteral("0000000000001");
    exec("INSERT INTO Tni (Code, Namae) VALUES (1, 'L')");
    exec("INSERT INTO Hin (Code, Namae, BgrCode, ZaiFlag) VALUES (?, '清酒', 1, 0)", {sake});
    exec("INSERT INTO Siz (HinCode, Code, Namae, Irisu, Youryo, TniCode) VALUES (?, '1', '一升', 1, 1, 1)", {sake});
    // Writes one slip to Dsd (purchases) or Dud (sales). The day of the month serves as slip
    // number, so two slips in one table must not fall on the same day number; the month code is
    // the calendar month.
    const auto line = [&](const char *table, const QDate &day, int suu) {
        exec(QStringLiteral("INSERT INTO %1 (Dno, Eda, Kubun, Hizuke, HinCode, SizCode, Suu, EigCode, Getudo, ThiFlag) "
                            "VALUES (?, 1, 0, ?, ?, '1', ?, 1, ?, 0)").arg(QLatin1String(table)),
             {day.day(), db::dateParam(day), sake, suu, day.month()});
    };
    line("Dsd", QDate(2024, 5, 10), 10);
    line("Dud", QDate(2024, 5, 20), 4);
    line("Dud", QDate(2024, 6, 15), 3);
    exec("INSERT INTO Thi (HinCode, SizCode, EigCode, Zan) VALUES (?, '1', 1, 3)", {sake});
    // The twelve ledger months run from April to March. Stock is 0 in April, 10 - 4 = 6 in May and
    // 6 - 3 = 3 from June on, which agrees with the 3 in Thi.
    for (int m : {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3}) {
        const int stock = m == 4 ? 0 : m == 5 ? 6 : 3;
        exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, SSuu, USuu, ZSuu, TSuu, KSuu) "
             "VALUES (?, '1', 1, ?, ?, ?, ?, ?, 0)",
             {sake, m, m == 5 ? 10 : 0, m == 5 ? 4 : m == 6 ? 3 : 0, stock, stock});
    }
    stock::Stocktaking::StoreCount(session.db(), session.gEigCode, sake, QStringLiteral("1"), Currency(5), 5,
                                   stock::Stocktaking::Mode::Replace);
    // Posting turns May's 6 into the counted 5 with a difference of -1, and carries 5 - 3 = 2 into
    // June and the months after it.
    stock::Stocktaking::Post(session, session.gEigCode,
                             QDate(2024, 5, 31), 5, [](const QString &) {});

    menuSession.dispatcher().DispatchMenu(QStringLiteral("酒税報告"));
    auto *report = qobject_cast<stock::Syuzei_frm *>(menuSession.workForms().find("Syuzei_frm", ""));
    ASSERT_NE(report, nullptr);
    // A widget has the keyboard focus only in the active window, and the steps below depend on
    // Return moving the focus.
    QApplication::setActiveWindow(report);
    // The six figures are opening stock, sold, bought, book stock, counted stock and shortage. For
    // May: 0 + 10 - 4 = 6 in the book, 5 counted, 1 short. June opens with the counted 5, so 5 - 3
    // = 2 and nothing is short. Over both months 0 + 10 - 7 = 3 against 2, so May's missing bottle
    // appears once.
    struct Case {
        const char *from, *to;
        QStringList figures;  // 前月末数量 to 欠減数量 of 清酒
    } const cases[] = {
        {"2024/05/01", "2024/05/31", {"0", "4", "10", "6", "5", "1"}},
        {"2024/06/01", "2024/06/30", {"5", "3", "0", "2", "2", "0"}},
        {"2024/05/01", "2024/06/30", {"0", "7", "10", "3", "2", "1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        for (QLineEdit *box : {report->ebox[0], report->ebox[1]}) {
            box->setFocus();
            // The box still holds the date of the case before, and selecting it all lets the typed
            // date replace it.
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(box == report->ebox[0] ? c.from : c.to));
            QTest::keyClick(box, Qt::Key_Return);
        }
        // Return in the second box has to land on the button, or the space typed next would go
        // elsewhere.
        ASSERT_TRUE(report->Shuukei->hasFocus());
        QTest::keyClick(report->Shuukei, Qt::Key_Space);  // 集計
        QStringList figures;
        for (int column = 0; column < 6; ++column) figures << report->cellText(column, 0);
        EXPECT_EQ(figures, c.figures);
    }
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    for (QWidget *w : menuSession.workForms().openForms()) delete w;
}

// 酒税報告 from the menu closes on Esc wherever the focus is: in either
// period box or on either button.
TEST_F(StockMenuTest, TheLiquorTaxReportClosesOnEscWhereverTheFocusIs) {
    CurrentFolder here(data.root());
    FakeDialogs dialogs;
    main_menu menu{session};
    MenuSession &menuSession = menu.Session();
    for (int place = 0; place < 4; ++place) {
        SCOPED_TRACE(place);
        menuSession.dispatcher().DispatchMenu(QStringLiteral("酒税報告"));
        auto *report = qobject_cast<stock::Syuzei_frm *>(menuSession.workForms().find("Syuzei_frm", ""));
        ASSERT_NE(report, nullptr);
        QApplication::setActiveWindow(report);
        // The list is built anew in each round because its widgets belong to the form just opened;
        // the form of the round before has been deleted.
        QWidget *const places[] = {report->ebox[0], report->ebox[1], report->Shuukei, report->Prt};
        places[place]->setFocus();
        QTest::keyClick(places[place], Qt::Key_Escape);
        // Events are run first so that a close put in the queue has taken effect before visibility
        // is checked.
        QCoreApplication::processEvents();
        EXPECT_FALSE(report->isVisible());
        EXPECT_EQ(dialogs.alerts, QStringList{});
        for (QWidget *w : menuSession.workForms().openForms()) delete w;
    }
}

}  // namespace
}  // namespace zv::test
