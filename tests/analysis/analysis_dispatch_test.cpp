// The analysis screens as the menu opens them (the history chooser and
// the history across years among them), and the department sheet's
// refusals from its window.

#include "analysis/BumSheet_frm.h"
#include "analysis/Chouha_frm.h"
#include "analysis/DaylyItems_frm.h"
#include "analysis/Reki_frm.h"
#include "analysis/RestWork_frm.h"
#include "foundation/Session.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "masters/products/ScreenKeys.h"
#include "support/FocusKeys.h"
#include "support/TestData.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// Opens analysis screens through a real main menu on a fresh year 2026 and finds them again among
// the menu's open windows, then drives the department sheet's period checks in a window of its
// own. The menu is built from the session, and SetUp gives that session its database before a test
// dispatches anything. Member order matters: the current folder needs the test data, and the menu
// needs the session, which therefore outlives it.
class AnalysisDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.makeYear(2026);
        year.MasterDB = data.openYear(2026);
        year.MasterDB->execute("INSERT INTO Eig (Code, Namae) VALUES (1, '本社')");
    }
    void TearDown() override {
        // The windows go before the database is released, so that none is left open on a closed
        // year.
        for (QWidget *w : session.workForms().openForms()) delete w;
        year.MasterDB.reset();
    }
    test::TestData data;
    test::CurrentFolder here{data.root()};
    test::FakeDialogs dialogs;
    Session year;  // settings at their defaults
    main_menu menu{year};
    MenuSession &session = menu.Session();
};

// A title leads to a window class and a kind, and the window is looked up again by that pair. A
// wrong class fails at the cast, a wrong kind at the lookup.
TEST_F(AnalysisDispatchTest, TitlesOpenTheirScreens) {
    session.dispatcher().DispatchMenu(QStringLiteral("商品別売上集計"));
    session.dispatcher().DispatchMenu(QStringLiteral("商品別仕入集計"));
    // One class serves both titles, so the kind alone tells the two windows apart, and both must
    // be open at once.
    auto *sales = qobject_cast<DaylyItems_frm *>(session.workForms().find("DaylyItems_frm", "Uri"));
    auto *purchases = qobject_cast<DaylyItems_frm *>(session.workForms().find("DaylyItems_frm", "Kai"));
    ASSERT_TRUE(sales && purchases);
    EXPECT_EQ(sales->Title->text(), "商品別売上集計");
    EXPECT_EQ(purchases->Title->text(), "商品別仕入集計");
    session.dispatcher().DispatchMenu(QStringLiteral("部門別売上"));
    EXPECT_NE(session.workForms().find("BumSheet_frm", ""), nullptr);
    session.dispatcher().DispatchMenu(QStringLiteral("仕入明細表"));
    auto *summary = qobject_cast<Chouha_frm *>(session.workForms().find("Chouha_frm", "KAI"));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->mode(), analysis::SummaryMode::Suppliers);
    // Compared by its ending, which leaves room for text before the name.
    EXPECT_TRUE(summary->Title->text().endsWith("仕入明細表"));
    session.dispatcher().DispatchMenu(QStringLiteral("日報リスト"));
    EXPECT_NE(session.workForms().find("DaylyList_frm", ""), nullptr);
    session.dispatcher().DispatchMenu(QStringLiteral("仕入先別未入荷一覧"));
    auto *orders = qobject_cast<RestWork_frm *>(session.workForms().find("RestWork_frm", "Dhr"));
    ASSERT_TRUE(orders);
    EXPECT_EQ(orders->Title->text(), "仕入先別未入荷一覧");
    session.dispatcher().DispatchMenu(QStringLiteral("仕入歴、販売歴"));
    QWidget *chooser = session.workForms().find("DealRltListSlct_frm", "");
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->windowTitle().trimmed(), "選択");
    session.dispatcher().DispatchMenu(QStringLiteral("仕入履歴一覧"));
    auto *history = qobject_cast<Reki_frm *>(session.workForms().find("Reki_frm", "Sir"));
    ASSERT_TRUE(history);
    EXPECT_EQ(history->windowTitle().trimmed(), "仕入履歴一覧");
}

// Five periods are refused one after another in the same window. Each is checked for the box that
// takes the focus, and at the end for its message and for no file left behind.
TEST_F(AnalysisDispatchTest, DepartmentSheetRefusesBadPeriodsAndWritesNothing) {
    year.gCalendarMode = 2;
    BumSheet_frm w(ScreenOpening{year, {}, {}});  // as the menu opens it
    // Boxes 0 to 2 take the start's year, month and day, boxes 3 to 5 the end's.
    const auto setDates = [&w](const char *from[3], const char *to[3]) {
        for (int i = 0; i < 3; ++i) {
            w.dates->ebox[i]->setText(QString::fromLatin1(from[i]));
            w.dates->ebox[3 + i]->setText(QString::fromLatin1(to[i]));
        }
    };
    const char *april1[] = {"2024", "4", "1"}, *may22[] = {"2024", "5", "22"}, *march[] = {"2024", "3", "31"},
               *bad[] = {"2024", "x", "1"}, *feb30[] = {"2024", "2", "30"}, *month13[] = {"2023", "13", "1"};
    // Focus can be checked only in an active window.
    test::showActive(w);
    // Each refusal leaves the focus where the period is to be corrected.
    setDates(april1, may22);
    // 1 April to 22 May is 52 days counting both ends, more than the sheet takes.
    w.MakeExcel_Click();
    EXPECT_EQ(test::focused(), w.dates->ebox[3]);
    setDates(april1, march);
    w.MakeExcel_Click();
    EXPECT_EQ(test::focused(), w.dates->ebox[4]) << "the end's month, where it parts from the start";
    // A row that forms no date: refused in the box at fault, named.
    setDates(bad, april1);
    w.MakeExcel_Click();
    EXPECT_EQ(test::focused(), w.dates->ebox[1]);
    // 30 February also lies before the start of 1 April, yet the message is about the day: whether
    // the dates exist is settled before their order.
    setDates(april1, feb30);
    w.MakeExcel_Click();
    EXPECT_EQ(test::focused(), w.dates->ebox[5]);
    // The faulty part is selected, so typing replaces it.
    EXPECT_EQ(w.dates->ebox[5]->selectedText(), "30");
    setDates(month13, april1);
    w.MakeExcel_Click();
    EXPECT_EQ(test::focused(), w.dates->ebox[1]);
    // The alerts were not cleared between clicks, so this also shows that each refusal spoke once
    // and in this order.
    EXPECT_EQ(dialogs.alerts, (QStringList{"期間が長すぎます。", "日付を確認してください。",
                                           "「開始日（月）」には数値を入力してください。",
                                           "終了日の「日」が正しくありません。その月にある日を入力して下さい。",
                                           "開始日の「月」が正しくありません。１から１２を入力して下さい。"}));
    // The fixture made the data folder current, so a sheet written under a relative name would
    // turn up here.
    EXPECT_TRUE(QDir(data.root()).entryList({"部門別日報*"}).isEmpty());
}

}  // namespace
