// The balance-list window: the scope question, the month rebuild before
// listing, fifteen rows at a time, the office it was opened for.

#include "ListsFixture.h"

#include "ledgers/lists/Zandaka_frm.h"
#include "shell/Dispatcher.h"
#include "shell/LedgerRebuilds.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "support/ModalAnswer.h"
#include "support/ScreenControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace zv::test {
namespace {

using lists::Zandaka_frm;

// Drives the balance-list window as a user would: fills the month and day boxes, runs the list,
// moves through it with keys on the scroll bar, and reads the cells, totals and alerts. Rows are
// stored first, and answers to questions are queued before the window is opened, because the scope
// question comes up while it opens. Where the month rebuild matters, a callback takes its place
// and records or counts the calls.
class BalanceWindowTest : public ListsTest {
protected:
    static void list(Zandaka_frm &w, const QString &month, const QString &day = {}) {
        // Leaving out the day empties its box, so a day from an earlier call does not narrow the
        // next list.
        w.ebox[0]->setText(month);
        w.ebox[1]->setText(day);
        w.Command_Click();
    }
    static QString total(const Zandaka_frm &w, int column) { return shownText(control(w, QStringLiteral("Total%1").arg(column))); }
    static QScrollBar *bar(const Zandaka_frm &w) { return control<QScrollBar>(w, "Bar"); }
};

TEST_F(BalanceWindowTest, TheMonthIsRebuiltBeforeItIsListed) {
    customerMonth(1001, 0, 6, {1000});
    QList<LedgerRebuilds::Month> asked;
    const TestServices rebuild({.monthRebuild = [&](const LedgerRebuilds::Month &r) {
        asked << r;
        // Changes the stored 1,000 to 2,500, so the total shows whether the list was read before
        // or after the rebuild.
        exec("UPDATE TtoD SET Zenkaigaku = 2500");
        return true;
    }});
    Zandaka_frm w(opening("Uza"));
    control<QCheckBox>(w, "Check1")->click();
    list(w, "6", "20");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].customers);
    EXPECT_EQ(asked[0].month, 6);
    EXPECT_EQ(asked[0].closingDay, 20);
    list(w, "6");
    EXPECT_EQ(total(w, 0), "2,500") << "the list reads the rebuilt rows";

    list(w, "14");
    // The two calls are those for day 20 and for the whole month; month 14 is stopped by the range
    // check before a third.
    EXPECT_EQ(asked.size(), 2) << "a refused month rebuilds nothing";
    EXPECT_EQ(dialogs.alerts.last(), "月度の範囲は１から１３です。");
}

TEST_F(BalanceWindowTest, AfterAFailedRebuildTheListStillComes) {
    int asked = 0;
    // The comma counts the call and then returns false, the sign of a failed rebuild.
    const TestServices rebuild({.monthRebuild = [&](const LedgerRebuilds::Month &) { return ++asked, false; }});
    customerMonth(1001, 0, 6, {1000});
    Zandaka_frm w(opening("Uza"));
    control<QCheckBox>(w, "Check1")->click();
    list(w, "6");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(w.Cells[0][0]->text(), "1001");
}

TEST_F(BalanceWindowTest, FifteenRowsAtATimeAndTheScopeQuestion) {
    session.gZandakaOfficeScope = -1;
    for (int i = 1; i <= 16; ++i) customerMonth(1000 + i, 0, 6, {1000});
    // Customer 1001 also has a month in office 2. Office 1 alone lists 16 rows totalling 16,000;
    // all offices list 17 totalling 16,500, this one marked [2].
    customerMonth(1001, 0, 6, {500}, 0, 31, 2);
    dialogs.choices = {true};
    Zandaka_frm office(opening("Uza"));
    EXPECT_EQ(dialogs.questions, QStringList{"表示の範囲"});
    list(office, "6");
    // The bar counts first rows, not pages: 16 rows less the 15 on show leave one step.
    EXPECT_EQ(bar(office)->maximum(), 1);
    // Down past the foot of the page takes the page on a row.
    for (int i = 0; i < 15; ++i) QTest::keyClick(bar(office), Qt::Key_Down);
    EXPECT_EQ(office.Cells[0][0]->text(), "1002");
    EXPECT_EQ(office.Cells[14][0]->text(), "1016");
    // The total is that of all 16 rows, though only 15 are on show.
    EXPECT_EQ(total(office, 0), "16,000");

    dialogs.choices = {false};
    Zandaka_frm all(opening("Uza"));
    list(all, "6");
    EXPECT_EQ(all.Cells[1][0]->text(), "[2]1001");
    EXPECT_EQ(total(all, 0), "16,500");
    list(all, "7");
    EXPECT_EQ(dialogs.alerts, QStringList{"対象がありません。"});
    EXPECT_EQ(all.Cells[0][0]->text(), "");
    // Nothing to print: the print says so and asks for no printer.
    ModalAnswer printer({"OK"});
    control<QPushButton>(all, "PrintBtn")->click();
    EXPECT_EQ(printer.count(), 0);
    EXPECT_EQ(dialogs.alerts, (QStringList{"対象がありません。", "対象がありません。"}));
}

// A list longer than the rows read at a time: every page the keys of the
// list move the marked row to shows its own rows, and the amounts stay
// those of their partner.
TEST_F(BalanceWindowTest, EveryPageOfALongListShowsItsOwnRows) {
    for (int i = 1; i <= 200; ++i) customerMonth(1000 + i, 0, 6, {i * 100});
    Zandaka_frm w(opening("Uza"));
    list(w, "6");
    EXPECT_EQ(bar(w)->maximum(), 185);
    const auto shownCode = [&w](int line) { return w.Cells[line][0]->text(); };
    // End marks row 200 at the foot, so the page starts at 186; a page up moves the start back 15
    // rows, to 171.
    QTest::keyClick(bar(w), Qt::Key_End);
    EXPECT_EQ(shownCode(0), "1186");
    EXPECT_EQ(shownCode(14), "1200");
    EXPECT_EQ(w.Cells[14][2]->text(), "20,000");
    QTest::keyClick(bar(w), Qt::Key_PageUp);
    EXPECT_EQ(shownCode(0), "1171");
    QTest::keyClick(bar(w), Qt::Key_Home);
    EXPECT_EQ(shownCode(0), "1001");
    // From the first row, 60 steps mark row 61, which stays at the foot: the page runs from 1047
    // to 1061, whose amount is 61 x 100 = 6,100.
    for (int i = 0; i < 60; ++i) QTest::keyClick(bar(w), Qt::Key_Down);
    EXPECT_EQ(shownCode(0), "1047");
    EXPECT_EQ(shownCode(14), "1061");
    EXPECT_EQ(w.Cells[14][2]->text(), "6,100");
    // The mark climbs to the top line in 14 steps without moving the page; the fifteenth scrolls
    // it by one row.
    for (int i = 0; i < 15; ++i) QTest::keyClick(bar(w), Qt::Key_Up);
    EXPECT_EQ(shownCode(0), "1046");
    // 100 x (1 + 2 + ... + 200) = 2,010,000, whichever page is on show.
    EXPECT_EQ(total(w, 0), "2,010,000");
}

TEST_F(BalanceWindowTest, AListOpenedFromTheMenuKeepsItsOfficeWhenTheMenuMovesToTheNext) {
    exec("INSERT INTO Eig (Code, Namae) VALUES (2, '支店')");
    customerMonth(1001, 0, 6, {1000});
    customerMonth(1002, 0, 6, {2000}, 0, 31, 2);
    dialogs.choices = {false};  // no ledger run first
    main_menu menu{session};
    MenuSession &running = menu.Session();
    running.dispatcher().DispatchMenu(QStringLiteral("売掛残高一覧"));
    auto *w = qobject_cast<Zandaka_frm *>(running.workForms().find("Zandaka_frm", "Uza"));
    ASSERT_NE(w, nullptr);
    running.nextOffice();  // the Space key on the menu
    ASSERT_EQ(session.gEigCode, 2);
    // The list is run only after the menu has moved to office 2, so it must use the office kept at
    // opening; reading the menu's current one would show 1002 and 2,000.
    list(*w, "6");
    EXPECT_EQ(w->Cells[0][0]->text(), "1001");
    EXPECT_EQ(w->Cells[1][0]->text(), "");
    EXPECT_EQ(total(*w, 0), "1,000");
    delete w;
}

}  // namespace
}  // namespace zv::test
