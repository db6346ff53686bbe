// Every menu title opens its real screen on a year of either engine,
// without an error box: nothing a screen reads at load is left to one
// engine.
#include "foundation/Global.h"
#include "shell/DispatchTable.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "support/CurrentFolder.h"
#include "support/EngineYear.h"
#include "support/FakeDialogs.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zv;

namespace {

class EveryScreen : public test::EngineTest {
protected:
    void SetUp() override {
        resetSettingsToDefaults();
        test::EngineTest::SetUp();
        if (IsSkipped()) return;
        // Server mode is the workstation's setting (row 384), as start-up reads it.
        gSqlServerMode = onServer() ? -1 : 0;
        gNendo = gLatestNendo = year().year();
        gCounterNendo = 0;
        gEigCode = 1;
        MasterDB = open();
        MasterDB->execute(QStringLiteral("INSERT INTO Eig (Code, Namae) VALUES (1, '本社')"));
        // The partner screens want a class to file a partner under.
        MasterDB->execute(QStringLiteral("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')"));
        MasterDB->execute(QStringLiteral("INSERT INTO Sbn (Code, Namae) VALUES (1, '問屋')"));
        menu = std::make_unique<main_menu>();
    }
    void TearDown() override {
        if (menu)
            for (QWidget *w : menu->Session().workForms().openForms()) delete w;
        menu.reset();
        MasterDB.reset();
        resetSettingsToDefaults();
    }

    test::CurrentFolder here{data.root()};
    test::FakeDialogs dialogs;
    std::unique_ptr<main_menu> menu;
};

}  // namespace

TEST_P(EveryScreen, EveryTitleOpensItsScreenWithoutAnErrorBox) {
    for (const QString &title : dispatchTitles()) {
        const std::optional<MenuRoute> route = routeForTitle(title);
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
        EXPECT_EQ(dialogs.alerts, QStringList{}) << title.toStdString();
        const QList<QWidget *> open = menu->Session().workForms().openForms();
        if (!route->modal) {
            EXPECT_FALSE(open.isEmpty()) << title.toStdString() << " opened no screen";
        }
        for (QWidget *w : open) delete w;
    }
}

// Esc closes a screen from whichever of its entry boxes has the focus.
TEST_P(EveryScreen, EscInAnyEntryBoxClosesTheScreen) {
    if (onServer()) GTEST_SKIP() << "the keys do not depend on the engine";
    const auto isEntryBox = [](const QWidget *w) {
        return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
               qobject_cast<const QAbstractSpinBox *>(w);
    };
    QStringList stayed;
    for (const QString &title : dispatchTitles()) {
        const std::optional<MenuRoute> route = routeForTitle(title);
        if (!route || route->procedure != MenuProcedure::None || route->modal) continue;
        for (int box = 0;; ++box) {
            menu->Session().dispatcher().DispatchMenu(title);
            QApplication::processEvents();
            const QList<QWidget *> open = menu->Session().workForms().openForms();
            if (open.isEmpty()) break;
            QWidget *form = open.first();
            QList<QWidget *> boxes;
            for (QWidget *w : form->findChildren<QWidget *>())
                if (isEntryBox(w) && w->isVisibleTo(form) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus &&
                    !isEntryBox(w->parentWidget()))
                    boxes << w;
            if (box >= boxes.size()) {
                for (QWidget *w : open) delete w;
                break;
            }
            QApplication::setActiveWindow(form);
            boxes[box]->setFocus();
            QTest::keyClick(boxes[box], Qt::Key_Escape);
            QApplication::processEvents();
            if (form->isVisible()) stayed << title + QStringLiteral(" / box %1 (%2)").arg(box).arg(boxes[box]->metaObject()->className());
            for (QWidget *w : menu->Session().workForms().openForms()) delete w;
        }
    }
    EXPECT_EQ(stayed, QStringList{});
}

ZV_ON_BOTH_ENGINES(EveryScreen);
