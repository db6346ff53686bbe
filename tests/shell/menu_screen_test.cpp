// The menu screen driven by keys and clicks in an offscreen window.
#include "menu_script.h"
#include "support/FakeDialogs.h"
#include "shell/DispatchTable.h"
#include "shell/Dispatcher.h"
#include "foundation/SysFunc.h"
#include "shell/MenuScreen.h"
#include "shell/MenuSession.h"
#include "shell/main_menu.h"
#include "shell/ExitActions.h"
#include "platform/db/Recordset.h"
#include "support/MenuKeys.h"
#include "support/ScreenControls.h"
#include "support/TestData.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace zv;
using zv::test::selectedCategory;
using zv::test::selectedSlot;
using zv::test::shownTitles;
using zv::test::slotText;

namespace {

QString titleNo(int i) { return QStringLiteral("機能%1").arg(i); }

// A menu whose category `group` holds `n` titles 機能0, 機能1, ...
MenuTable tableWith(int group, int n) {
    MenuTable t;
    for (int i = 0; i < n; ++i) t.AddMenuTitle(group, titleNo(i));
    return t;
}

QStringList titleRange(int from, int to) {
    QStringList titles;
    for (int i = from; i <= to; ++i) titles << titleNo(i);
    return titles;
}

void press(MenuScreen &s, Qt::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::keyClick(&s, key);
}

QColor background(const QWidget *l) { return l ? l->palette().color(QPalette::Window) : QColor(); }

// The labels of the screen, by the names it gives them.
QWidget *category(const QWidget &s, int group) { return test::control(s, QStringLiteral("Category%1").arg(group)); }
QWidget *picture(const QWidget &s, int group) { return test::control(s, QStringLiteral("Picture%1").arg(group)); }
QWidget *slot(const QWidget &s, int index) { return test::control(s, QStringLiteral("Slot%1").arg(index)); }

class MenuScreenTest : public ::testing::Test {
protected:
    void show(const MenuTable &t) {
        table = t;
        screen.start();
        screen.show();
    }
    MenuTable table;
    Settings settings;
    MenuScreen screen{table, settings};
};

}  // namespace

TEST(MenuTableTest, GroupLimitsAndExistMenu) {
    MenuTable t;
    for (int i = 0; i < MenuTable::Rows; ++i) ASSERT_TRUE(t.AddMenuTitle(6, titleNo(i)));
    EXPECT_FALSE(t.AddMenuTitle(6, "32番目"));
    EXPECT_FALSE(t.AddMenuTitle(8, "群の外"));
    EXPECT_EQ(t.count(6), 31);

    t.AddMenuTitle(3, "商品 ");
    t.AddMenuTitle(7, "部門");
    EXPECT_FALSE(t.ExistMenu("商品")) << "a trailing blank does not match";
    EXPECT_FALSE(t.ExistMenu("部門")) << "group 7 is not searched";
    t.AddMenuTitle(4, "商品");
    EXPECT_TRUE(t.ExistMenu("商品"));
    EXPECT_FALSE(t.ExistMenu("ｼｮｳﾋﾝ"));
}

TEST_F(MenuScreenTest, StartsOnCategoryZeroWithItsFirstTitleSelected) {
    MenuTable t = tableWith(0, 3);
    t.AddMenuTitle(1, "別の群");
    show(t);
    EXPECT_EQ(selectedCategory(screen), 0);
    EXPECT_EQ(selectedSlot(screen), 0);
    EXPECT_GE(selectedSlot(screen), 0) << "the slot column has the keys";
    EXPECT_EQ(shownTitles(screen), titleRange(0, 2));
    EXPECT_EQ(background(category(screen, 0)), QColor(255, 255, 0));
    EXPECT_EQ(background(category(screen, 1)), QColor(0, 0, 255));
    EXPECT_EQ(background(slot(screen, 0)), QColor(192, 255, 192));
    EXPECT_EQ(background(slot(screen, 1)), QColor(0, 128, 128));
    for (int g = 0; g < 7; ++g) EXPECT_EQ(test::shownText(category(screen, g)), MenuTable::categoryCaption(g));
    EXPECT_EQ(MenuTable::categoryCaption(3), "商品,ﾏｽﾀｰ");
}

TEST_F(MenuScreenTest, ThreeTitlesHideTheOtherSlotsAndWrap) {
    show(tableWith(0, 3));
    for (int i = 3; i < 13; ++i) EXPECT_TRUE(slot(screen, i)->isHidden()) << i;
    press(screen, Qt::Key_Down, 2);
    EXPECT_EQ(selectedSlot(screen), 2);
    press(screen, Qt::Key_Down);
    EXPECT_EQ(selectedSlot(screen), 0);
    press(screen, Qt::Key_Up);
    EXPECT_EQ(selectedSlot(screen), 2);
    EXPECT_EQ(background(slot(screen, 2)), QColor(192, 255, 192));
    EXPECT_EQ(background(slot(screen, 0)), QColor(0, 128, 128));
}

TEST_F(MenuScreenTest, ThirteenTitlesWrapWithoutScrolling) {
    show(tableWith(0, 13));
    EXPECT_EQ(shownTitles(screen), titleRange(0, 12));
    press(screen, Qt::Key_Up);
    EXPECT_EQ(selectedSlot(screen), 12);
    EXPECT_EQ(slotText(screen, 0), titleNo(0));  // the window starts at title 0
    press(screen, Qt::Key_Down);
    EXPECT_EQ(selectedSlot(screen), 0);
    EXPECT_EQ(shownTitles(screen), titleRange(0, 12));
}

TEST_F(MenuScreenTest, FourteenTitlesScrollByOneThenWrapToTheFirst) {
    show(tableWith(0, 14));
    EXPECT_EQ(shownTitles(screen), titleRange(0, 12));
    press(screen, Qt::Key_Down, 12);
    EXPECT_EQ(selectedSlot(screen), 12);
    press(screen, Qt::Key_Down);
    EXPECT_EQ(shownTitles(screen), titleRange(1, 13));
    EXPECT_EQ(selectedSlot(screen), 12);
    EXPECT_EQ(slotText(screen, 0), titleNo(1));  // the window starts at title 1
    press(screen, Qt::Key_Down);
    EXPECT_EQ(selectedSlot(screen), 0);
    EXPECT_EQ(slotText(screen, 0), titleNo(0));  // the window starts at title 0
    EXPECT_EQ(shownTitles(screen), titleRange(0, 12));
}

TEST_F(MenuScreenTest, UpFromTheFirstOfTwentyShowsTheLastThirteen) {
    show(tableWith(0, 20));
    press(screen, Qt::Key_Up);
    EXPECT_EQ(shownTitles(screen), titleRange(7, 19));
    EXPECT_EQ(selectedSlot(screen), 12);
    EXPECT_EQ(slotText(screen, 12), titleNo(19));
    // Up on slot 0 with the window scrolled moves the window by one.
    press(screen, Qt::Key_Up, 12);
    EXPECT_EQ(selectedSlot(screen), 0);
    EXPECT_EQ(slotText(screen, 0), titleNo(7));  // the window starts at title 7
    press(screen, Qt::Key_Up);
    EXPECT_EQ(slotText(screen, 0), titleNo(6));  // the window starts at title 6
    EXPECT_EQ(selectedSlot(screen), 0);
    EXPECT_EQ(slotText(screen, 0), titleNo(6));
}

TEST_F(MenuScreenTest, LeftAfterScrollingThenRightStartsAtTheFirstTitle) {
    show(tableWith(0, 20));
    press(screen, Qt::Key_Up);
    press(screen, Qt::Key_Left);
    EXPECT_EQ(selectedSlot(screen), -1) << "the category column has the keys";
    EXPECT_EQ(shownTitles(screen), titleRange(0, 12));
    EXPECT_EQ(background(slot(screen, 12)), QColor(0, 128, 128));
    press(screen, Qt::Key_Right);
    EXPECT_GE(selectedSlot(screen), 0) << "the slot column has the keys";
    EXPECT_EQ(selectedSlot(screen), 0);
    EXPECT_EQ(slotText(screen, 0), titleNo(0));  // the window starts at title 0
    EXPECT_EQ(background(slot(screen, 0)), QColor(192, 255, 192));
}

TEST_F(MenuScreenTest, CategoriesWrapRoundAndShowTheirTitles) {
    MenuTable t = tableWith(0, 2);
    t.AddMenuTitle(6, "その他の機能");
    show(t);
    press(screen, Qt::Key_Left);
    press(screen, Qt::Key_Up);
    EXPECT_EQ(selectedCategory(screen), 6);
    EXPECT_EQ(shownTitles(screen), QStringList{"その他の機能"});
    EXPECT_EQ(background(category(screen, 6)), QColor(255, 255, 0));
    EXPECT_EQ(background(category(screen, 0)), QColor(0, 0, 255));
    press(screen, Qt::Key_Down);
    EXPECT_EQ(selectedCategory(screen), 0);
    press(screen, Qt::Key_Down, 3);
    EXPECT_EQ(selectedCategory(screen), 3);
    EXPECT_TRUE(shownTitles(screen).isEmpty());
}

TEST_F(MenuScreenTest, EnterRunsTheSelectedTitleOnlyInTheSlotColumn) {
    show(tableWith(0, 20));
    QSignalSpy chosen(&screen, &MenuScreen::titleChosen);
    press(screen, Qt::Key_Up);
    press(screen, Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toString(), titleNo(19));
    press(screen, Qt::Key_Right);  // nothing while the slots are active
    EXPECT_EQ(selectedSlot(screen), 12);
    press(screen, Qt::Key_Left);
    press(screen, Qt::Key_Return);
    EXPECT_EQ(chosen.count(), 0);
}

TEST_F(MenuScreenTest, AnEmptyCategoryRunsNothing) {
    MenuTable t = tableWith(0, 2);
    show(t);
    QSignalSpy chosen(&screen, &MenuScreen::titleChosen);
    press(screen, Qt::Key_Left);
    press(screen, Qt::Key_Down);  // category 1 has no titles
    press(screen, Qt::Key_Right);
    press(screen, Qt::Key_Down);
    press(screen, Qt::Key_Up);
    EXPECT_EQ(selectedSlot(screen), 0);
    press(screen, Qt::Key_Return);
    EXPECT_EQ(chosen.count(), 0);
    press(screen, Qt::Key_Left);
    EXPECT_EQ(selectedSlot(screen), -1) << "the category column has the keys";
}

TEST_F(MenuScreenTest, ClicksShowACategoryAndRunASlot) {
    MenuTable t = tableWith(0, 20);
    t.AddMenuTitle(2, "データ最適化");
    t.AddMenuTitle(2, "データ復旧");
    show(t);
    QSignalSpy chosen(&screen, &MenuScreen::titleChosen);
    press(screen, Qt::Key_Up);  // scrolled, slot 12
    QTest::mouseClick(category(screen, 2), Qt::LeftButton);
    EXPECT_EQ(selectedCategory(screen), 2);
    EXPECT_EQ(selectedSlot(screen), 0) << "the slot column has the keys, on the first title";
    EXPECT_EQ(shownTitles(screen), (QStringList{"データ最適化", "データ復旧"}));
    EXPECT_EQ(chosen.count(), 0);
    QTest::mouseClick(slot(screen, 1), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toString(), "データ復旧");
    EXPECT_EQ(selectedSlot(screen), 1);
    EXPECT_EQ(background(slot(screen, 1)), QColor(192, 255, 192));
    EXPECT_EQ(background(slot(screen, 0)), QColor(0, 128, 128));
}

TEST_F(MenuScreenTest, HiddenOpeningsNeedShiftCtrlAndAlt) {
    show(tableWith(0, 1));
    screen.resize(800, 600);
    QSignalSpy settingsEditor(&screen, &MenuScreen::settingsEditorRequested);
    QSignalSpy history(&screen, &MenuScreen::historyRequested);
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    const QPoint background(screen.width() - 2, screen.height() / 2);
    ASSERT_EQ(screen.childAt(background), nullptr);

    QTest::mousePress(&screen, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, background);
    EXPECT_EQ(settingsEditor.count(), 0);
    QTest::mousePress(&screen, Qt::RightButton, all, background);
    EXPECT_EQ(settingsEditor.count(), 1);
    QTest::mousePress(category(screen, 1), Qt::LeftButton, all);
    EXPECT_EQ(settingsEditor.count(), 1) << "a label is not the background";
    EXPECT_EQ(history.count(), 0);
    QTest::mousePress(picture(screen, 4), Qt::LeftButton, all);
    EXPECT_EQ(history.count(), 1);
    QTest::mousePress(picture(screen, 4), Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(history.count(), 1);
}

TEST_F(MenuScreenTest, ProductInformationIsShownOnAClick) {
    test::FakeDialogs dialogs;
    show(tableWith(0, 1));
    QTest::mouseClick(test::control(screen, "Info"), Qt::LeftButton);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].contains("Zorvek"));
}

// The screen inside a running menu: offices and the end of the program.
class MenuSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        running() = Session{};
        data.makeYear(2026);
        running().MasterDB = data.openYear(2026);
        menu.Table() = tableWith(0, 5);
        menu.show();
    }
    void TearDown() override { running().MasterDB.reset(); }
    void addOffice(int code, const QString &name) {
        running().MasterDB->execute("INSERT INTO Eig (Code, Namae) VALUES (?, ?)", {code, name});
    }

    test::TestData data;
    test::FakeDialogs dialogs;
    Session program;  // the session start-up made
    main_menu menu{program};
    MenuScreen &screen = menu.Screen();
    MenuSession &session = menu.Session();
    // The menu's session: the year and office the screens open with.
    Session &running() const { return session.session(); }
    int ended = 0;
    const test::TestServices ending{{.programEnd = [this] { ++ended; }}};
};

TEST_F(MenuSessionTest, SpaceStepsThroughTheOfficesInCodeOrder) {
    addOffice(1, "本社");
    addOffice(2, "大阪");
    addOffice(5, "福岡");
    running().gEigCode = 5;
    press(screen, Qt::Key_Space);
    EXPECT_EQ(running().gEigCode, 1);
    EXPECT_EQ(running().gEigName, "本社");
    EXPECT_EQ(menu.EigListBox->text(), "本社");
    press(screen, Qt::Key_Space);
    EXPECT_EQ(running().gEigCode, 2);
    EXPECT_EQ(menu.EigListBox->text(), "大阪");

    running().gEigCode = 3;  // no longer among the offices: the first one
    press(screen, Qt::Key_Space);
    EXPECT_EQ(running().gEigCode, 1);
}

// A screen keeps the office it was opened for; the office changed on the
// menu is the one of the screens opened after it.
TEST_F(MenuSessionTest, AnOfficeChangedOnTheMenuReachesTheScreensOpenedAfterIt) {
    addOffice(1, "本社");
    addOffice(2, "大阪");
    running().gEigCode = 1;
    struct OpenedFor : test::StandInForm {
        explicit OpenedFor(const ScreenOpening &o) : StandInForm(QStringLiteral("OpenedFor")), session(o.session) {}
        Session session;
    };
    const auto opener = [](const ScreenOpening &o) -> QWidget * { return new OpenedFor(o); };
    test::ScopedScreen options("Opt_frm", opener), backup("Backup_frm", opener);
    session.dispatcher().DispatchMenu("オプション");
    auto *before = dynamic_cast<OpenedFor *>(session.workForms().find("Opt_frm", ""));
    ASSERT_TRUE(before);
    press(screen, Qt::Key_Space);
    ASSERT_EQ(running().gEigCode, 2);
    session.dispatcher().DispatchMenu("バックアップ");
    auto *after = dynamic_cast<OpenedFor *>(session.workForms().find("Backup_frm", ""));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->session.gEigCode, 2);
    EXPECT_EQ(after->session.gEigName, "大阪");
    EXPECT_EQ(before->session.gEigCode, 1) << "the open screen keeps its office";
    for (QWidget *w : session.workForms().openForms()) delete w;
}

TEST_F(MenuSessionTest, SpaceWithOneOfficeChangesNothing) {
    addOffice(4, "本社");
    running().gEigCode = 4;
    running().gEigName = "本社";
    menu.SetOffice("本社", true);
    press(screen, Qt::Key_Space);
    EXPECT_EQ(running().gEigCode, 4);
    EXPECT_EQ(menu.EigListBox->text(), "本社");
}

TEST_F(MenuSessionTest, EscAnsweredNoLeavesTheMenuAsItWas) {
    press(screen, Qt::Key_Down, 2);
    for (bool slotColumn : {true, false}) {
        if (!slotColumn) press(screen, Qt::Key_Left);
        const int group = selectedCategory(screen), slot = selectedSlot(screen);
        dialogs.choices = {false};
        press(screen, Qt::Key_Escape);
        EXPECT_EQ(dialogs.questions.last(), "終了しますか？");
        EXPECT_EQ(ended, 0);
        EXPECT_TRUE(running().MasterDB);
        EXPECT_EQ(selectedCategory(screen), group);
        EXPECT_EQ(selectedSlot(screen), slot);
        EXPECT_EQ(selectedSlot(screen) >= 0, slotColumn);
    }
}

TEST_F(MenuSessionTest, EscAnsweredYesClosesTheDatabasesAndEnds) {
    dialogs.choices = {true};
    press(screen, Qt::Key_Escape);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(running().MasterDB);
}

TEST(InstalledMenuTest, TheInstallationsMenuNamesEveryTitleOnce) {
    test::TestData data;
    data.makeYear(2026);
    auto master = data.openYear(2026);
    QStringList onMenu;
    QList<int> perGroup(MenuTable::ShownGroups, 0);
    master->forEachRow("SELECT Contents FROM zSysFunc WHERE Code>20000 AND Code<21000 ORDER BY Code", {},
                       [&](const db::Recordset &r) {
                           const QString row = r.text("Contents");
                           const int group = row.left(1).toInt();
                           ASSERT_TRUE(group >= 0 && group < MenuTable::ShownGroups) << row.toStdString();
                           ++perGroup[group];
                           onMenu << row.mid(1);
                       });
    for (int g = 0; g < MenuTable::ShownGroups; ++g) EXPECT_TRUE(perGroup[g] > 0 && perGroup[g] <= 29) << g;
    EXPECT_GT(perGroup[6], 13) << "その他 scrolls";
    // The history titles and the customers' product codes come from settings.
    onMenu << "売上履歴一覧" << "仕入履歴一覧" << "得意先商品ｺｰﾄﾞ設定";
    QStringList titles = dispatchTitles();
    onMenu.sort();
    titles.sort();
    EXPECT_EQ(onMenu, titles);
}

TEST_F(MenuSessionTest, TheMenuWindowShowsItsTableAndHandsItsKeysToTheScreen) {
    EXPECT_EQ(shownTitles(screen), titleRange(0, 4));
    QApplication::setActiveWindow(&menu);
    menu.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &screen) << "the keys of the window reach the screen";
    QSignalSpy chosen(&screen, &MenuScreen::titleChosen);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toString(), titleNo(1));
    EXPECT_TRUE(menu.ExistMenu(titleNo(4)));
    EXPECT_FALSE(menu.ExistMenu(titleNo(5)));
}

TEST_F(MenuSessionTest, APressOnTheWindowsBackgroundNotOnItsLabelsOpensTheSettingsEditor) {
    QSignalSpy editor(&screen, &MenuScreen::settingsEditorRequested);
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // A real press goes to the widget under the pointer.
    auto pressAt = [&](const QPoint &p) {
        QWidget *target = menu.childAt(p);
        ASSERT_NE(target, nullptr);
        QTest::mousePress(target, Qt::LeftButton, all, target->mapFrom(&menu, p));
    };
    pressAt(menu.Title[0]->geometry().center());
    pressAt(menu.nendoLabel->geometry().center());
    EXPECT_EQ(editor.count(), 0);
    pressAt(QPoint(menu.width() - 3, menu.height() / 2));
    EXPECT_EQ(editor.count(), 1);
}

TEST_F(MenuSessionTest, ClosingTheWindowEndsTheProgram) {
    EXPECT_TRUE(menu.close());
    EXPECT_EQ(dialogs.questions, QStringList{"台帳処理を実行しますか?"});
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(running().MasterDB);
}

TEST(MenuScaleTest, TheScreensFontsFollowTheScreenScale) {
    Session standardScale;
    main_menu plain(standardScale);
    plain.show();
    const double standard = slot(plain.Screen(), 0)->font().pointSizeF();
    Session scaledSession;
    scaledSession.gScreenScale = Currency::fromDouble(1.5);
    main_menu scaled(scaledSession);
    SysFunc::ScaleForm(&scaled, scaledSession.gScreenScale);
    scaled.show();
    EXPECT_DOUBLE_EQ(slot(scaled.Screen(), 0)->font().pointSizeF(), standard * 1.5);
    EXPECT_EQ(scaled.Screen().size(), scaled.size()) << "the screen covers the scaled window";
}
