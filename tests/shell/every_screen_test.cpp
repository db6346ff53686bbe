// Every menu title opens its real screen on a year of either engine,
// without an error box: nothing a screen reads at load is left to one
// engine.
#include "foundation/Session.h"
#include "shell/DispatchTable.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "support/CurrentFolder.h"
#include "support/EngineYear.h"
#include "support/FakeDialogs.h"
#include "support/ScreenTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zv;

namespace {

class EveryScreen : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        if (IsSkipped()) return;
        Session opened;
        // Server mode is the workstation's setting (row 384), as start-up reads it.
        opened.gSqlServerMode = onServer() ? -1 : 0;
        opened.gNendo = opened.gLatestNendo = year().year();
        opened.gCounterNendo = 0;
        opened.gEigCode = 1;
        opened.MasterDB = open();
        opened.db().execute(QStringLiteral("INSERT INTO Eig (Code, Namae) VALUES (1, '本社')"));
        // The partner screens want a class to file a partner under.
        opened.db().execute(QStringLiteral("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')"));
        opened.db().execute(QStringLiteral("INSERT INTO Sbn (Code, Namae) VALUES (1, '問屋')"));
        menu = std::make_unique<main_menu>(program);
        menu->Session().session() = opened;
    }
    void TearDown() override {
        if (!menu) return;
        for (QWidget *w : menu->Session().workForms().openForms()) delete w;
        menu->Session().session() = Session{};
        menu.reset();
    }

    test::CurrentFolder here{data.root()};
    test::FakeDialogs dialogs;
    Session program;  // the session the menu works on, as start-up makes it
    std::unique_ptr<main_menu> menu;
};

}  // namespace

TEST_P(EveryScreen, EveryTitleOpensItsScreenWithoutAnErrorBox) {
    for (const QString &title : dispatchTitles()) {
        const std::optional<MenuRoute> route = routeForTitle(title, menu->Session().session().settings());
        ASSERT_TRUE(route) << title.toStdString();
        // The menu's procedures end the program or ask for their own input.
        if (route->procedure != MenuProcedure::None) continue;
        dialogs.alerts.clear();
        dialogs.errors.clear();
        // A modal screen holds the menu until it closes.
        if (route->modal)
            QTimer::singleShot(0, [] {
                if (QWidget *m = QApplication::activeModalWidget()) m->close();
            });
        menu->Session().dispatcher().DispatchMenu(title);
        QApplication::processEvents();
        EXPECT_EQ(dialogs.errors, QStringList{}) << title.toStdString();
        const QList<QWidget *> open = menu->Session().workForms().openForms();
        // A screen of a year's files says on a server that it does not
        // run there, and opens nothing.
        if (route->filesOnly && onServer()) {
            EXPECT_EQ(dialogs.alerts.size(), 1) << title.toStdString();
            EXPECT_EQ(open, QList<QWidget *>{}) << title.toStdString();
            continue;
        }
        EXPECT_EQ(dialogs.alerts, QStringList{}) << title.toStdString();
        if (!route->modal) {
            EXPECT_FALSE(open.isEmpty()) << title.toStdString() << " opened no screen";
        }
        for (QWidget *w : open) delete w;
    }
}

// The button that leads back to the menu reads the same on every screen
// and is shown whole.
TEST_P(EveryScreen, TheButtonBackToTheMenuReadsTheSameOnEveryScreen) {
    if (onServer()) GTEST_SKIP() << "the buttons do not depend on the engine";
    const QString back = QStringLiteral("メニューに戻る(Esc)");
    QStringList wrong;
    int seen = 0;
    for (const QString &title : dispatchTitles()) {
        const std::optional<MenuRoute> route = routeForTitle(title, menu->Session().session().settings());
        if (!route || route->procedure != MenuProcedure::None || route->modal) continue;
        menu->Session().dispatcher().DispatchMenu(title);
        QApplication::processEvents();
        for (QWidget *form : menu->Session().workForms().openForms()) {
            for (const QAbstractButton *b : form->findChildren<QAbstractButton *>()) {
                const QString text = b->text();
                const bool toMenu = (text.contains(QStringLiteral("ﾒﾆｭ")) || text.contains(QStringLiteral("メニュー"))) &&
                                    text.contains(QStringLiteral("(Esc)"));
                if (!toMenu || !b->isVisibleTo(form)) continue;
                ++seen;
                if (text != back) wrong << title + QStringLiteral(": ") + text;
                if (const QString cut = test::cutText(b); !cut.isEmpty()) wrong << title + QStringLiteral(": ") + cut;
            }
        }
        for (QWidget *w : menu->Session().workForms().openForms()) delete w;
    }
    EXPECT_GT(seen, 10) << "the screens with a button back to the menu were looked at";
    EXPECT_EQ(wrong, QStringList{});
}

// Keyboard first: on a screen that runs its work with a button, Enter
// walks the boxes (taking what they propose) to that button.
TEST_P(EveryScreen, EnterWalksTheBoxesToTheButtonThatRunsTheWork) {
    if (onServer()) GTEST_SKIP() << "the keys do not depend on the engine";
    const struct {
        const char *title, *button;
    } screens[] = {
        {"請求書 発行", "請求書発行"}, {"請求書 印字", "印 刷"},       {"請求一覧", "最新の情報に更新"},
        {"月次更新", "月 次 更 新"},   {"日報リスト", "実行"},         {"商品別売上集計", "最新の情報に更新"},
        {"売掛残高一覧", "最新の情報に更新する。"}, {"部門別売上", "エクセルシート作成"},
        {"会計売掛台帳", "発 行"},      {"弥生会計", "実行"},           {"酒税報告", "集    計"},
    };
    for (const auto &screen : screens) {
        const QString title = QString::fromUtf8(screen.title);
        SCOPED_TRACE(screen.title);
        menu->Session().dispatcher().DispatchMenu(title);
        QApplication::processEvents();
        const QList<QWidget *> open = menu->Session().workForms().openForms();
        ASSERT_FALSE(open.isEmpty());
        QApplication::setActiveWindow(open.first());
        QApplication::processEvents();
        QWidget *focus = QApplication::focusWidget();
        for (int presses = 0; presses < 12 && focus && !qobject_cast<QPushButton *>(focus); ++presses) {
            QTest::keyClick(focus, Qt::Key_Return);
            QApplication::processEvents();
            focus = QApplication::focusWidget();
        }
        const auto *button = qobject_cast<QPushButton *>(focus);
        EXPECT_EQ(button ? button->text() : QStringLiteral("(no button)"), QString::fromUtf8(screen.button));
        EXPECT_EQ(dialogs.alerts, QStringList{});
        dialogs.alerts.clear();
        for (QWidget *w : menu->Session().workForms().openForms()) delete w;
    }
}

ZV_ON_BOTH_ENGINES(EveryScreen);
