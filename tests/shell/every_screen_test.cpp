// Every menu title opens its real screen on a year of either engine,
// without an error box: nothing a screen reads at load is left to one
// engine. Every screen of the registry is worked from the keyboard: Tab
// reaches every control that takes input, Return presses the focused
// button, every list box takes digits, F6 and Down alike, and every list
// window takes the focus into its list and scrolls it by its keys.
#include "MenuOnEngine.h"
#include "RegistryWindows.h"
#include "ShopYearFixture.h"
#include "foundation/BinderForm.h"
#include "foundation/LabelPage.h"
#include "foundation/ListBoxKeys.h"
#include "foundation/ListGrid.h"
#include "foundation/Session.h"
#include "shell/DispatchRegistry.h"
#include "shell/DispatchTable.h"
#include "shell/Dispatcher.h"
#include "shell/ExitActions.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "support/CurrentFolder.h"
#include "support/EngineYear.h"
#include "support/FakeDialogs.h"
#include "support/LongLists.h"
#include "support/ModalAnswer.h"
#include "support/RegisteredScreens.h"
#include "support/ScreenRoutes.h"
#include "support/ScreenTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QDate>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextEdit>
#include <climits>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zv;

namespace {

class EveryScreen : public test::MenuOnEngine {
protected:
    void SetUp() override {
        test::MenuOnEngine::SetUp();
        if (IsSkipped() || !menu) return;
        Session &opened = menu->Session().session();
        // Server mode is the workstation's setting (row 384), as start-up reads it.
        opened.gSqlServerMode = onServer() ? -1 : 0;
        // The partner screens want a class to file a partner under.
        opened.db().execute(QStringLiteral("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')"));
        opened.db().execute(QStringLiteral("INSERT INTO Sbn (Code, Namae) VALUES (1, '問屋')"));
    }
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

namespace {

// A control the operator enters something into or acts on: text, code,
// list and date boxes, check boxes, radio buttons and buttons, enabled
// and shown. A box made read-only only shows; a button that takes no
// focus is run by its key alone.
bool takesKeyboardInput(const QWidget *w, const QWidget *window) {
    if (w->window() != window || !w->isVisibleTo(window) || !w->isEnabled()) return false;
    if (qobject_cast<const QComboBox *>(w->parentWidget()) || qobject_cast<const QAbstractSpinBox *>(w->parentWidget()))
        return false;  // the editor inside a list or spin box is that box
    if (const auto *box = qobject_cast<const QLineEdit *>(w)) return !box->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(w)) return !text->isReadOnly();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(w)) return !text->isReadOnly();
    if (qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w)) return true;
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) return true;
    if (qobject_cast<const QAbstractButton *>(w)) return w->focusPolicy() != Qt::NoFocus;
    return false;
}

// A button kept out of the keys' order runs by the key its caption names
// ("印刷 F9", "一覧(F6)", "戻る(Esc)").
bool runsByTheKeyItsCaptionNames(const QWidget *w) {
    const auto *button = qobject_cast<const QPushButton *>(w);
    static const QRegularExpression key(QStringLiteral("(F[0-9]{1,2}|Esc)\\)?\\s*$"));
    return button && key.match(button->text()).hasMatch();
}

// The radio buttons that Tab reaches as one: those of its group, or those
// of its parent that are exclusive among themselves.
QList<const QWidget *> radioButtonsReachedAsOne(const QRadioButton *radio) {
    QList<const QWidget *> group;
    if (const QButtonGroup *buttons = radio->group()) {
        for (const QAbstractButton *b : buttons->buttons()) group << b;
    } else if (radio->autoExclusive()) {
        for (const QRadioButton *r : radio->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
            if (r->autoExclusive()) group << r;
    }
    return group;
}

// A control as a failure names it: its kind, its caption (a button's
// text, else the label left of it on its row) and its place.
QString controlNamedInFaults(const QWidget *w) {
    QString caption;
    if (const auto *button = qobject_cast<const QAbstractButton *>(w)) caption = button->text();
    const QRect at(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    int nearest = INT_MAX;
    for (const QLabel *label : w->window()->findChildren<QLabel *>()) {
        if (!caption.isEmpty() || !label->isVisibleTo(w->window()) || label->text().isEmpty()) continue;
        const QRect l(label->mapTo(w->window(), QPoint(0, 0)), label->size());
        if (l.right() > at.left() || l.bottom() < at.center().y() || l.top() > at.center().y()) continue;
        if (at.left() - l.right() < nearest) {
            nearest = at.left() - l.right();
            caption = label->text();
        }
    }
    return QStringLiteral("%1 「%2」 at %3,%4").arg(QString::fromLatin1(w->metaObject()->className()), caption).arg(at.x()).arg(at.y());
}

class KeyboardReach : public test::ShopYearFixture {
protected:
    // Tab pressed from the control the screen opens on until the walk comes
    // round, entering on the way what the boxes need to be left: a list
    // box reached with nothing chosen gets its first entry, an empty text
    // box the entry `entries` gives for its caption, and a box that
    // refuses to be left as it stands the entry "1". The controls that
    // take input and were not reached, each as `controlNamedInFaults` names it.
    QStringList unreached(QWidget *screen, const QHash<QString, QString> &entries) {
        QPointer<QWidget> window = screen;
        QHash<const QWidget *, QString> wanted;  // a screen that closes on Tab (a save that ends it) leaves the names
        for (const QWidget *w : screen->findChildren<QWidget *>())
            if (takesKeyboardInput(w, screen)) wanted.insert(w, controlNamedInFaults(w));
        QSet<const QWidget *> reached;
        QWidget *refused = nullptr;
        for (int presses = 0; window && presses < 3 * wanted.size() + 10; ++presses) {
            // A window a key opened beside the screen (a ledger, a lookup
            // gone) leaves the screen as it stands: the operator turns back.
            if (QApplication::activeWindow() != window && window->isVisible()) {
                QApplication::setActiveWindow(window);
                settle();
            }
            QWidget *at = QApplication::focusWidget();
            if (!at || at->window() != window) break;
            reached.insert(at);
            auto *list = qobject_cast<QComboBox *>(at);
            auto *box = qobject_cast<QLineEdit *>(at);
            const QString caption = wanted.value(at).section(QStringLiteral("「"), 1).section(QStringLiteral("」"), 0, 0);
            if (list && list->count() > 0 && list->currentIndex() < 0) list->setCurrentIndex(0);
            if (box && (box->text().trimmed().isEmpty() || at == refused) && (entries.contains(caption) || at == refused)) {
                box->selectAll();
                QTest::keyClicks(box, entries.value(caption, QStringLiteral("1")));
            }
            QTest::keyClick(at, Qt::Key_Tab);
            settle();
            refused = QApplication::focusWidget() == at && at != refused ? at : nullptr;
        }
        QStringList missing;
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
            const QWidget *w = it.key();
            if (reached.contains(w)) continue;
            // Gone with an entry made on the way (the partner boxes of a
            // ledger for every partner), or run by its key.
            if (window && (!w->isVisibleTo(window) || runsByTheKeyItsCaptionNames(w))) continue;
            if (const auto *radio = window ? qobject_cast<const QRadioButton *>(w) : nullptr) {
                const QList<const QWidget *> group = radioButtonsReachedAsOne(radio);
                if (std::any_of(group.begin(), group.end(), [&](const QWidget *r) { return reached.contains(r); })) continue;
            }
            missing << it.value();
        }
        missing.sort();
        return missing;
    }
};

}  // namespace

// Keyboard first: on every screen of the registry (each kind it is
// opened for) Tab reaches every control that takes input, from the one
// the screen opens on; a modal screen is walked while it holds the menu.
TEST_F(KeyboardReach, TabReachesEveryControlThatTakesInputOnEveryScreen) {
    // What an empty box is given, by form and caption: the codes of the
    // shop's masters a screen needs before it goes on.
    const QHash<QString, QHash<QString, QString>> entries{
        {QStringLiteral("Bum_frm"), {{QStringLiteral("部門ｸﾞﾙｰﾌﾟｺｰﾄﾞ"), QStringLiteral("3")}}},
        {QStringLiteral("Bunnrui_frm"), {{QStringLiteral("大分類コード"), QStringLiteral("1")}, {QStringLiteral("中分類コード"), QStringLiteral("1")}}},
        {QStringLiteral("Nou_frm"), {{QStringLiteral("得意先コード"), QStringLiteral("11")}}},
        {QStringLiteral("Rk1_frm"), {{QStringLiteral("メーカー"), QStringLiteral("7")}}},
        {QStringLiteral("HinPicture_frm"), {{QStringLiteral("商品コード"), QStringLiteral("1001")}}},
        {QStringLiteral("Set_frm"), {{QStringLiteral("商品コード"), QStringLiteral("1001")}}},
        {QStringLiteral("Price_frm"), {{QStringLiteral("商品コード"), QStringLiteral("1001")}}},
        {QStringLiteral("SingleTana_frm"), {{QStringLiteral("商品コード"), QStringLiteral("1001")}}},
    };
    QStringList faults;
    int walked = 0;
    const auto walk = [&](QWidget *screen, const QString &name) {
        QApplication::setActiveWindow(screen);
        settle();
        ++walked;
        const QWidget *start = QApplication::focusWidget();
        if (!start || start->window() != screen) {
            faults << name + QStringLiteral(": no control has the focus when it opens");
            return;
        }
        const QString form = name.section(QLatin1Char(' '), 0, 0);
        for (const QString &missing : unreached(screen, entries.value(form))) faults << name + QStringLiteral(": ") + missing;
    };
    // The modal screen opened is walked while it holds the menu; any other
    // window that comes up modal on the way is closed.
    QString modalScreen;
    test::ModalAnswer modal([&](QWidget *dialog) {
        if (!modalScreen.isEmpty()) walk(dialog, std::exchange(modalScreen, QString()));
        dialog->close();
    });
    for (const QString &form : test::registeredForms()) {
        for (const MenuRoute &route : test::routesOpening(form, menu.Session().session().settings())) {
            const QString name = form + QLatin1Char(' ') + route.kind;
            const ScreenOpening opening{menu.Session().session(), route.kind,
                                        route.openedFrom.isEmpty() ? QStringLiteral("Menu") : route.openedFrom};
            if (route.modal) modalScreen = name;
            QPointer<QWidget> screen = menu.Session().dispatcher().openForm(route, opening);
            settle();
            if (!route.modal) {
                if (screen) walk(screen, name);
                else faults << name + QStringLiteral(": did not open");
            }
            if (route.modal && !modalScreen.isEmpty()) faults << name + QStringLiteral(": did not open");
            modalScreen.clear();
            closeScreens();
            dialogs.alerts.clear();
        }
    }
    EXPECT_GT(walked, 70) << "every screen of the registry was walked";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

namespace {

using ScreenKeys = test::RegistryWindows;
using test::WorkedWindow;

// The push buttons of a window the keys reach.
QList<QPushButton *> buttonsTakingFocus(QWidget *window) {
    QList<QPushButton *> buttons;
    for (QPushButton *b : window->findChildren<QPushButton *>())
        if (b->window() == window && b->isVisibleTo(window) && b->isEnabled() && b->focusPolicy() != Qt::NoFocus) buttons << b;
    return buttons;
}

// The list boxes of a window the keys reach.
QList<QComboBox *> listBoxes(QWidget *window) {
    QList<QComboBox *> lists;
    for (QComboBox *c : window->findChildren<QComboBox *>())
        if (c->window() == window && c->isVisibleTo(window) && c->isEnabled() && !c->isEditable()) lists << c;
    return lists;
}

// Where the keys went after a key on a control of `window`: the control
// that has the focus (its place among the window's widgets, or another
// window's) and the messages and windows the key brought up.
QString whereTheKeysWent(const QWidget *window, const QStringList &alerts, const QStringList &modals) {
    const QWidget *focus = QApplication::focusWidget();
    QString control = QStringLiteral("no control");
    if (focus && window && focus->window() == window)
        control = QStringLiteral("%1 #%2").arg(QString::fromLatin1(focus->metaObject()->className()))
                      .arg(window->findChildren<QWidget *>().indexOf(focus));
    else if (focus)
        control = QStringLiteral("a %1 of %2").arg(QString::fromLatin1(focus->metaObject()->className()),
                                                    QString::fromLatin1(focus->window()->metaObject()->className()));
    return QStringLiteral("%1, alerts [%2], windows [%3]").arg(control, alerts.join(QLatin1Char('|')), modals.join(QLatin1Char('|')));
}

// A list box as a failure names it: its window, place and entries.
QString listNamedInFaults(const WorkedWindow &window, const QComboBox *list) {
    const QPoint at = list->mapTo(list->window(), QPoint(0, 0));
    return QStringLiteral("%1: list at %2,%3 (%4 entries)").arg(window.name).arg(at.x()).arg(at.y()).arg(list->count());
}

}  // namespace

// Keyboard first: Return on the focused button presses it, on every
// window, whatever the window does with Return elsewhere.
TEST_F(ScreenKeys, ReturnOnTheFocusedButtonPressesItOnEveryScreen) {
    QStringList faults;
    int pressed = 0;
    for (const WorkedWindow &window : workedWindows()) {
        int count = 0;
        withWindow(window, [&](QWidget *w) { count = int(buttonsTakingFocus(w).size()); });
        for (int i = 0; i < count; ++i) {
            withWindow(window, [&](QWidget *w) {
                QPushButton *button = buttonsTakingFocus(w).value(i);
                if (!button) return;
                const QString caption = button->text();
                bool clicked = false;
                QObject::connect(button, &QAbstractButton::clicked, [&clicked] { clicked = true; });
                button->setFocus();
                settle();
                QTest::keyClick(button, Qt::Key_Return);
                settle();
                if (clicked) ++pressed;
                else faults << window.name + QStringLiteral(": ") + caption;
            });
        }
    }
    EXPECT_GT(pressed, 100) << "the buttons of every screen were pressed";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Keyboard first: every list box on every window takes a code typed on
// the digit row (the entry's code, or its place in a list whose entries
// carry none) and chooses its entry on Return; F6 opens it (or the
// lookup its window gives it); Down moves on as Return does, to the same
// control with the same messages, without changing the choice, where the
// screen leaves Down to the box (the form binder moves on itself; in the
// lines of a slip Down goes to the line below).
TEST_F(ScreenKeys, ListBoxesTakeDigitsF6AndDownAlikeOnEveryScreen) {
    QStringList faults;
    int lists = 0, movedOn = 0;
    for (const WorkedWindow &window : workedWindows()) {
        int count = 0;
        withWindow(window, [&](QWidget *w) { count = int(listBoxes(w).size()); });
        for (int i = 0; i < count; ++i) {
            ++lists;
            // Where Return and Down leave the keys, each from the window as it opens.
            QString afterReturn;
            for (const int key : {Qt::Key_Return, Qt::Key_Down})
                withWindow(window, [&](QWidget *w) {
                    QPointer<QComboBox> list = listBoxes(w).value(i);
                    if (!list) return;
                    const QString named = listNamedInFaults(window, list);
                    const bool ownDown = ListBoxKeys::screenRuns(list, ListBoxKeys::DownKey);
                    list->setFocus();
                    settle();
                    const int before = list->currentIndex();
                    QTest::keyClick(list, Qt::Key(key));
                    settle();
                    const QString went = whereTheKeysWent(w, dialogs.alerts, modalsSeen());
                    if (key == Qt::Key_Return) {
                        afterReturn = went;
                        return;
                    }
                    if (list && list->currentIndex() != before) {
                        faults << named + QStringLiteral(": Down changed the choice");
                    } else if (!ownDown && went != afterReturn) {
                        faults << named + QStringLiteral(": Down left the keys at %1, Return at %2").arg(went, afterReturn);
                    } else if (!ownDown && QApplication::focusWidget() != list) {
                        ++movedOn;
                    }
                });
            withWindow(window, [&](QWidget *w) {
                QComboBox *list = listBoxes(w).value(i);
                if (!list || list->count() == 0) return;  // nothing to open
                list->setFocus();
                settle();
                const qsizetype wordsBefore = dialogs.alerts.size();  // an empty lookup says so instead of opening
                QTest::keyClick(list, Qt::Key_F6);
                settle();
                if (!list->view()->isVisible() && modalsSeen().isEmpty() && dialogs.alerts.size() == wordsBefore) faults << listNamedInFaults(window, list) + QStringLiteral(": F6 opens nothing");
                list->hidePopup();
            });
            withWindow(window, [&](QWidget *w) {
                QComboBox *list = listBoxes(w).value(i);
                if (!list || list->count() < 2) return;  // nothing to choose between
                const int last = list->count() - 1;
                const QVariant code = list->itemData(last);
                const QString typed = code.isValid() ? code.toString() : QString::number(last + 1);
                list->setFocus();
                settle();
                QTest::keyClicks(list, typed);
                QTest::keyClick(list, Qt::Key_Return);
                settle();
                if (list->currentIndex() != last)
                    faults << listNamedInFaults(window, list) + QStringLiteral(": typing %1 and Return chose entry %2, not %3 (%4)")
                                                                  .arg(typed).arg(list->currentIndex()).arg(last)
                                                                  .arg(dialogs.alerts.join(QLatin1Char('|')));
            });
        }
    }
    EXPECT_GT(lists, 150) << "the list boxes of every screen were worked";
    EXPECT_GT(movedOn, 30) << "Down moved on from the list boxes outside the form binder";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

namespace {

// The grids of a window the keys reach (by a click or by the window's own keys: grids stand out of the Tab order).
QList<QAbstractItemView *> gridsTakingFocus(QWidget *window) {
    QList<QAbstractItemView *> grids;
    for (QAbstractItemView *g : window->findChildren<QAbstractItemView *>())
        if (g->window() == window && g->isVisibleTo(window) && g->isEnabled() && g->focusPolicy() != Qt::NoFocus)
            grids << g;
    return grids;
}

// The controls of a window the keys reach: those that take input, and its grids.
QList<QWidget *> controlsTakingFocus(QWidget *window) {
    QList<QWidget *> controls;
    for (QWidget *w : window->findChildren<QWidget *>())
        if (takesKeyboardInput(w, window) && (w->focusPolicy() & Qt::TabFocus)) controls << w;
    for (QAbstractItemView *g : gridsTakingFocus(window)) controls << g;
    return controls;
}

}  // namespace

// Keyboard first on every window: Esc leaves it (it closes, or asks
// first) from every control as the window opens, an empty box among them
// and a list window's grid; from a slip's line it takes the keys back to
// the slip's number, where the next Esc leaves.
TEST_F(ScreenKeys, EveryWindowIsLeftByEscFromAnyControl) {
    QStringList faults;
    int worked = 0;
    for (const WorkedWindow &window : workedWindows()) {
        // The makers' hidden change notes, opened by a mouse press, take no key.
        if (window.name.startsWith(QLatin1String("myHistory_frm"))) continue;
        int controls = 0;
        withWindow(window, [&](QWidget *w) { controls = int(controlsTakingFocus(w).size()); });
        for (int i = 0; i < controls; ++i)
            withWindow(window, [&](QWidget *w) {
                QPointer<QWidget> open = w;
                QWidget *control = controlsTakingFocus(w).value(i);
                if (!control) return;
                ++worked;
                const QString named = controlNamedInFaults(control);
                control->setFocus();
                settle();
                const qsizetype asked = modalsSeen().size();
                QTest::keyClick(control, Qt::Key_Escape);
                settle();
                if (open && open->isVisible() && modalsSeen().size() == asked && QApplication::focusWidget() == control)
                    faults << QStringLiteral("%1: Esc on %2 keeps the window").arg(window.name, named);
            });
    }
    EXPECT_GT(worked, 500) << "the controls of every window were worked";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// A list window's grid never keeps the keys: Tab, Shift+Tab and Up on its
// first row go on to another control of the window.
TEST_F(ScreenKeys, EveryListWindowsGridIsLeftByTabAndUp) {
    QStringList faults;
    int grids = 0;
    for (const WorkedWindow &window : workedWindows()) {
        int gridCount = 0;
        withWindow(window, [&](QWidget *w) { gridCount = int(gridsTakingFocus(w).size()); });
        for (int g = 0; g < gridCount; ++g) {
            ++grids;
            for (const auto &[pressed, held, named] : {std::tuple{Qt::Key_Tab, Qt::NoModifier, "Tab"},
                                                          std::tuple{Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
                                                          std::tuple{Qt::Key_Up, Qt::NoModifier, "Up"}}) {
                const Qt::Key key = pressed;
                const Qt::KeyboardModifiers modifiers = held;
                const QString name = QString::fromLatin1(named);
                withWindow(window, [&](QWidget *w) {
                    QAbstractItemView *grid = gridsTakingFocus(w).value(g);
                    if (!grid || controlsTakingFocus(w).size() < 2) return;  // nowhere else to go
                    grid->setFocus();
                    settle();
                    QTest::keyClick(grid, key, modifiers);
                    settle();
                    if (QApplication::focusWidget() == grid)
                        faults << QStringLiteral("%1: %2 on the grid %3 keeps the keys there")
                                      .arg(window.name, name, controlNamedInFaults(grid));
                });
            }
        }
    }
    EXPECT_GT(grids, 15) << "the grids of every list window were worked";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// A code no entry carries is refused, naming the box and where its rows
// are registered, and the box keeps the focus and its choice; Backspace
// takes a digit back.
TEST_F(ScreenKeys, ACodeNoEntryCarriesIsRefusedInTheBox) {
    QWidget *screen = openScreen("顧客別価格表");
    ASSERT_NE(screen, nullptr);
    auto *classes = screen->findChild<QComboBox *>(QStringLiteral("cbox0"));
    ASSERT_NE(classes, nullptr);
    classes->setFocus();
    settle();
    QTest::keyClicks(classes, QStringLiteral("29"));
    QTest::keyClick(classes, Qt::Key_Return);
    settle();
    EXPECT_EQ(dialogs.alerts, QStringList{"「得意先分類」にコード29はありません。\nメニューの「得意先分類」で登録してください。"});
    EXPECT_EQ(QApplication::focusWidget(), classes);
    EXPECT_EQ(classes->currentIndex(), -1);
    QTest::keyClicks(classes, QStringLiteral("29"));
    QTest::keyClick(classes, Qt::Key_Backspace);
    QTest::keyClick(classes, Qt::Key_Return);
    settle();
    EXPECT_EQ(classes->currentText(), QStringLiteral("卸"));
    EXPECT_EQ(QApplication::focusWidget(), screen->findChild<QComboBox *>(QStringLiteral("cbox1")));
}

namespace {

QRect placeInWindow(const QWidget *w) { return {w->mapTo(w->window(), QPoint(0, 0)), w->size()}; }

// Whether another box of the window stands between the head `head` and
// `box` below it: `box` is then the lower of its column's two.
bool boxAboveIn(const QWidget *box, const QRect &head) {
    const QRect at = placeInWindow(box);
    for (const QWidget *w : box->window()->findChildren<QWidget *>()) {
        if (w == box || !w->isVisibleTo(box->window()) || qobject_cast<const QLabel *>(w) || w->focusPolicy() == Qt::NoFocus)
            continue;
        const QRect other = placeInWindow(w);
        if (other.top() >= head.bottom() && other.bottom() <= at.top() + 2 && other.left() < at.right() && other.right() > at.left())
            return true;
    }
    return false;
}

// What the operator sees naming `box`: the label made its buddy, the
// nearest label on its line to its left, and the nearest one above it (the
// head of its column); a head such as "数量／単位" over a column of two
// boxes names the upper "数量" and the lower "単位". A row's number
// (digits alone) names no box.
QStringList captionsSeenBeside(const QWidget *box) {
    const QWidget *window = box->window();
    const QRect at = placeInWindow(box);
    QString left, above;
    QRect aboveAt;
    int leftGap = INT_MAX, aboveGap = INT_MAX;
    QStringList seen;
    static const QRegularExpression rowNumber(QStringLiteral("^[0-9]+$"));
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        const QString text = label->text().trimmed();
        if (text.isEmpty() || !label->isVisibleTo(window) || rowNumber.match(text).hasMatch()) continue;
        if (label->buddy() == box) seen << text;
        const QRect l = placeInWindow(label);
        if (l.right() <= at.left() && l.top() <= at.center().y() && l.bottom() >= at.center().y() && at.left() - l.right() < leftGap) {
            leftGap = at.left() - l.right();
            left = text;
        } else if (l.bottom() <= at.top() && l.left() < at.right() && l.right() > at.left() && at.top() - l.bottom() < aboveGap) {
            aboveGap = at.top() - l.bottom();
            above = text;
            aboveAt = l;
        }
    }
    if (!left.isEmpty()) seen << left;
    if (above.contains(QStringLiteral("／"))) {
        const int half = boxAboveIn(box, aboveAt) ? 1 : 0;
        seen << above.section(QStringLiteral("／"), half, half);
    } else if (!above.isEmpty()) {
        seen << above;
    }
    return seen;
}

}  // namespace

namespace {

// The code 98765 typed into `box` and Return: when a refusal of the code
// comes, the caption it names the box by is one the operator sees beside
// it (else a fault is noted). True when the code was refused.
bool refusalNamesTheBoxSeen(QWidget *box, const QString &named, const QStringList &alerts, const QStringList &seen,
                            QStringList &faults) {
    static const QRegularExpression refusal(QStringLiteral("「([^」]+)」にコード98765はありません。"));
    const QRegularExpressionMatch m = refusal.match(alerts.value(0));
    if (!m.hasMatch()) return false;
    if (!seen.contains(m.captured(1)))
        faults << named + QStringLiteral(": refused as 「%1」, beside it the operator sees [%2]").arg(m.captured(1), seen.join(QLatin1Char('|')));
    return true;
}

// The text boxes of a window the keys reach.
QList<QLineEdit *> textBoxes(QWidget *window) {
    QList<QLineEdit *> boxes;
    for (QLineEdit *e : window->findChildren<QLineEdit *>())
        if (takesKeyboardInput(e, window)) boxes << e;
    return boxes;
}

}  // namespace

// A refusal names its box by what the operator sees beside it: on every
// window, a code no entry of a list box carries is refused naming the
// label or column head of that box, never a row's number or the head of
// another box.
TEST_F(ScreenKeys, ACodeNoEntryCarriesIsRefusedNamingTheBoxAsTheOperatorSeesIt) {
    QStringList faults;
    int refused = 0;
    for (const WorkedWindow &window : workedWindows()) {
        int count = 0;
        withWindow(window, [&](QWidget *w) { count = int(listBoxes(w).size()); });
        for (int i = 0; i < count; ++i)
            withWindow(window, [&](QWidget *w) {
                QComboBox *list = listBoxes(w).value(i);
                if (!list) return;
                const QString named = listNamedInFaults(window, list);
                const QStringList seen = captionsSeenBeside(list);
                list->setFocus();
                settle();
                dialogs.alerts.clear();
                QTest::keyClicks(list, QStringLiteral("98765"));
                QTest::keyClick(list, Qt::Key_Return);
                settle();
                if (refusalNamesTheBoxSeen(list, named, dialogs.alerts, seen, faults)) ++refused;
                else faults << named + QStringLiteral(": not refused (%1)").arg(dialogs.alerts.join(QLatin1Char('|')));
            });
    }
    EXPECT_GT(refused, 150) << "the list boxes of every screen were worked";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The same for the code boxes that are text boxes: on every window, each
// box that refuses the code 98765 typed into it names itself as the
// operator sees it.
TEST_F(ScreenKeys, ACodeNoRowCarriesIsRefusedInATextBoxNamingTheBoxAsTheOperatorSeesIt) {
    QStringList faults;
    int refused = 0;
    for (const WorkedWindow &window : workedWindows())
        withWindow(window, [&](QWidget *opened) {
            const QPointer<QWidget> w = opened;
            QList<QPointer<QLineEdit>> boxes;
            for (QLineEdit *e : textBoxes(w)) boxes << e;
            for (const QPointer<QLineEdit> &box : boxes) {
                if (!w || !box || !w->isVisible() || !box->isVisibleTo(w)) continue;
                box->setFocus();
                settle();
                if (QApplication::focusWidget() != box) continue;  // the window kept the keys elsewhere
                const QString named = QStringLiteral("%1: %2").arg(window.name, controlNamedInFaults(box));
                const QStringList seen = captionsSeenBeside(box);
                dialogs.alerts.clear();
                box->selectAll();
                QTest::keyClicks(box, QStringLiteral("98765"));
                QTest::keyClick(box, Qt::Key_Return);
                settle();
                if (refusalNamesTheBoxSeen(box, named, dialogs.alerts, seen, faults)) ++refused;
            }
        });
    EXPECT_GT(refused, 10) << "the code boxes of every screen were worked";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

namespace {

// The list boxes of a window, held while keys may close it.
QList<QPointer<QComboBox>> heldListBoxes(QWidget *window) {
    QList<QPointer<QComboBox>> lists;
    for (QComboBox *c : listBoxes(window)) lists << c;
    return lists;
}

// The line of a window that tells what the keys of the focused box do
// ("…リターンキーで次の項目に移動…"); none where the window tells nothing.
const QLabel *keysHint(const QWidget *window) {
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->isVisibleTo(window) && label->text().contains(QStringLiteral("リターンキーで次の項目に移動"))) return label;
    return nullptr;
}

// Whether `box` is the first control of `window` the keys reach by Tab.
bool firstInTabOrder(QWidget *window, const QWidget *box) {
    for (QWidget *next = window->nextInFocusChain(); next && next != window; next = next->nextInFocusChain())
        if (next->window() == window && next->isVisibleTo(window) && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus))
            return next == box;
    return false;
}

}  // namespace

// A year whose code tables hold no row yet: Return on each list box that
// offers nothing, in turn, tells the operator so once a window at most,
// never once a box.
TEST_F(ScreenKeys, ListBoxesThatOfferNothingAreToldOnceAWindow) {
    for (const char *table : {"Bgr", "Bum", "Dai", "Chu", "Sho", "Mak", "Tni", "Chi", "Cku", "Tan", "Tn1", "Tn2", "Tak"})
        menu.Session().session().db().execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    static const QRegularExpression nothingToChoose(QStringLiteral("登録されていません|選べるものがありません"));
    QStringList faults;
    int emptyLists = 0;
    for (const WorkedWindow &window : workedWindows())
        withWindow(window, [&](QWidget *w) {
            dialogs.alerts.clear();
            for (const QPointer<QComboBox> &list : heldListBoxes(w)) {
                if (!list || !list->isVisibleTo(w) || list->count() != 0) continue;
                list->setFocus();
                settle();
                if (QApplication::focusWidget() != list) continue;  // the window kept the keys elsewhere
                ++emptyLists;
                QTest::keyClick(list, Qt::Key_Return);
                settle();
            }
            const QStringList told = dialogs.alerts.filter(nothingToChoose);
            if (told.size() > 1) faults << QStringLiteral("%1: told %2 times: %3").arg(window.name).arg(told.size()).arg(told.join(QLatin1Char('|')));
        });
    EXPECT_GT(emptyLists, 20) << "the empty list boxes of every screen were worked";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// What the hint a list box shows for itself (the one that tells how to
// clear it) says its keys do, they do, on every window that gives one:
// Down switches the choice only where the hint says so (elsewhere it
// moves on), Delete clears it, ↑ goes back from any box but the first.
TEST_F(ScreenKeys, TheHintOfAListBoxTellsWhatItsKeysDo) {
    QStringList faults;
    int hinted = 0;
    for (const WorkedWindow &window : workedWindows())
        withWindow(window, [&](QWidget *w) {
            for (const QPointer<QComboBox> &list : heldListBoxes(w)) {
                const auto focusOn = [&] {
                    if (!list || !list->isVisibleTo(w)) return false;
                    list->setFocus();
                    settle();
                    return QApplication::focusWidget() == list;
                };
                if (list && list->count() < 2) continue;  // nothing to switch between
                if (!focusOn()) continue;
                const QLabel *hint = keysHint(w);
                if (!hint || !hint->text().contains(QStringLiteral("Deleteでクリア"))) continue;
                ++hinted;
                const QString says = hint->text();
                const QString named = QStringLiteral("%1 (hint %2)").arg(listNamedInFaults(window, list), says);
                list->setCurrentIndex(0);
                QTest::keyClick(list, Qt::Key_Down);
                settle();
                const bool switched = list && list->currentIndex() != 0;
                if (switched != says.contains(QStringLiteral("Downで切り替え")))
                    faults << named + (switched ? QStringLiteral(": Down switched the choice") : QStringLiteral(": Down kept the choice"));
                if (focusOn()) {
                    QTest::keyClick(list, Qt::Key_Delete);
                    settle();
                    if (list && list->currentIndex() > 0) faults << named + QStringLiteral(": Delete left entry %1").arg(list->currentIndex());
                }
                if (says.contains(QStringLiteral("↑で戻ります")) && !firstInTabOrder(w, list) && focusOn()) {
                    QTest::keyClick(list, Qt::Key_Up);
                    settle();
                    if (list && QApplication::focusWidget() == list) faults << named + QStringLiteral(": Up stayed in the box");
                }
            }
        });
    EXPECT_GT(hinted, 20) << "the hinted list boxes of every screen were worked";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

namespace {

// The list of a list window as the keys meet it: the grid, or the control
// a page of label rows takes its keys at, with its rows, the row the keys
// stand on and the first row in view.
struct ListInView {
    QPointer<QWidget> control;
    std::function<int()> rows, current, top;
    int page = 0;  // the rows in view at once
};

// The list of `window`, if it is a list window: a list grid, or the label
// rows of a page. Label rows whose page takes no keys are a list the keys
// cannot reach (`keyless`). The entry screens of the form binder, whose
// short lists of the record's rows the binder's keys run, are none.
std::optional<ListInView> listOf(QWidget *window, bool *keyless = nullptr) {
    if (dynamic_cast<BinderForm *>(window)) return std::nullopt;
    for (ListView *grid : window->findChildren<ListView *>()) {
        if (grid->window() != window || !grid->isVisibleTo(window)) continue;
        const QPointer<ListView> g = grid;
        return ListInView{grid, [g] { return g->model()->rowCount(); }, [g] { return g->currentIndex().row(); },
                          [g] { return g->rowAt(0); },
                          grid->viewport()->height() / qMax(1, grid->verticalHeader()->defaultSectionSize())};
    }
    for (LabelPage *page : window->findChildren<LabelPage *>()) {
        if (!page->keys()) {
            if (keyless) *keyless = true;
            continue;
        }
        const QPointer<LabelPage> p = page;
        return ListInView{page->keys(), [p] { return p->model()->rowCount(); }, [p] { return p->markedRow(); },
                          [p] { return p->position(); }, page->lineCount()};
    }
    return std::nullopt;
}

// What a window shows: the texts of its boxes and labels, the choices of
// its list boxes, the rows of its lists and, with `keys`, where the keys are.
QStringList windowState(const QPointer<QWidget> &window, bool keys) {
    if (!window || !window->isVisible()) return {QStringLiteral("closed")};
    QStringList state;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() != window || !w->isVisibleTo(window)) continue;
        if (const auto *box = qobject_cast<QLineEdit *>(w); box && !qobject_cast<QComboBox *>(w->parentWidget()))
            state << QStringLiteral("box ") + box->text();
        if (const auto *label = qobject_cast<QLabel *>(w)) state << QStringLiteral("label ") + label->text();
        if (const auto *list = qobject_cast<QComboBox *>(w)) state << QStringLiteral("choice %1").arg(list->currentIndex());
        if (const auto *grid = qobject_cast<QAbstractItemView *>(w); grid && grid->model())
            state << QStringLiteral("rows %1").arg(grid->model()->rowCount());
    }
    const QWidget *focus = QApplication::focusWidget();
    if (keys) state << QStringLiteral("keys on %1").arg(focus ? window->findChildren<QWidget *>().indexOf(focus) : -1);
    return state;
}

// The buttons and key lines that say what F1 does on a window.
const QRegularExpression namesF1(QStringLiteral("(F-?1|Ｆ－?１)(?![0-9０-９])"));

}  // namespace

// Every list window, as the operator meets it with a list longer than its
// window: the focus comes into the list from the button that fills it by
// Tab and by Down, Shift+Tab and Up on the first row go back there; Down
// and PageDown move the current row, the list scrolling with it; Esc
// leaves the window from the list; F1 in the list does what the window's
// button or key line says F1 does (as from its other controls), or nothing
// where none names F1.
TEST_F(ScreenKeys, EveryListWindowTakesTheFocusIntoItsListAndScrollsIt) {
    // Lists longer than their windows, sold and owed in June.
    test::fillLongLists(menu.Session().session().db(), QDate(2024, 6, 10), 6);
    // What each window is given before its button fills the list: boxes by name.
    const QHash<QString, QList<std::pair<const char *, const char *>>> entries{
        {QStringLiteral("Zandaka_frm"), {{"ebox0", "6"}}},
        {QStringLiteral("KaikeiZandaka_frm"), {{"ebox", "6"}}},
        {QStringLiteral("DaylyItems_frm"), {{"sNen", "2024"}, {"sTuki", "6"}, {"sHi", "1"}, {"eNen", "2024"}, {"eTuki", "6"}, {"eHi", "30"}}},
        {QStringLiteral("DaylyItems2_frm"), {{"sNen", "2024"}, {"sTuki", "6"}, {"sHi", "1"}, {"eNen", "2024"}, {"eTuki", "6"}, {"eHi", "30"}}},
        {QStringLiteral("Chouha_frm"), {{"ebox0", "2024"}, {"ebox1", "6"}, {"ebox2", "1"}, {"ebox3", "2024"}, {"ebox4", "6"}, {"ebox5", "30"}}},
    };
    QStringList faults, scrolled, worked;
    int lists = 0;
    for (const WorkedWindow &window : workedWindows() + historyWindows()) {
        const QString form = window.name.section(QLatin1Char(' '), 0, 0);
        // The window as the operator leaves it to work its list: the boxes
        // given their entries, the list filled by Return on the control
        // Shift+Tab leads back to from the list. That control, or null.
        const auto fill = [&](QWidget *window_, const ListInView &list) -> QWidget * {
            const QPointer<QWidget> w = window_;
            for (const auto &[name, text] : entries.value(form)) {
                auto *box = w->findChild<QLineEdit *>(QLatin1String(name));
                if (!box) continue;
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, QString::fromUtf8(text));
            }
            list.control->setFocus();
            settle();
            QTest::keyClick(list.control, Qt::Key_Backtab, Qt::ShiftModifier);
            settle();
            QWidget *lead = QApplication::focusWidget();
            if (!lead || lead == list.control || lead->window() != w) {
                faults << window.name + QStringLiteral(": Shift+Tab keeps the keys in the list");
                return nullptr;
            }
            const QPointer<QWidget> button = lead;
            QTest::keyClick(lead, Qt::Key_Return);
            settle();
            dialogs.alerts.clear();
            if (!w || !button || !list.control) {
                faults << window.name + QStringLiteral(": Return on the control before the list closed the window");
                return nullptr;
            }
            if (QApplication::focusWidget() != lead) lead->setFocus();
            settle();
            return lead;
        };
        // The road into the list and back, and the list's keys.
        bool keyless = false, isList = false;
        withWindow(window, [&](QWidget *w) {
            const std::optional<ListInView> list = listOf(w, &keyless);
            isList = list.has_value();
            if (!isList) return;
            QWidget *lead = fill(w, *list);
            if (!lead) return;
            const QString leadNamed = controlNamedInFaults(lead);
            for (const auto &[pressed, named] : {std::pair{Qt::Key_Tab, "Tab"}, std::pair{Qt::Key_Down, "Down"}}) {
                lead->setFocus();
                settle();
                QTest::keyClick(lead, pressed);
                settle();
                if (QApplication::focusWidget() != list->control)
                    faults << QStringLiteral("%1: %2 on %3 does not reach the list").arg(window.name, QLatin1String(named), leadNamed);
            }
            if (QApplication::focusWidget() != list->control) return;
            const int rows = list->rows();
            if (rows > list->page + 1) {
                const int from = list->current();
                QTest::keyClick(list->control, Qt::Key_Down);
                settle();
                if (list->current() != from + 1)
                    faults << QStringLiteral("%1: Down moves the current row from %2 to %3").arg(window.name).arg(from).arg(list->current());
                const int top = list->top();
                QTest::keyClick(list->control, Qt::Key_PageDown);
                settle();
                if (list->current() <= from + 2 || list->top() <= top)
                    faults << QStringLiteral("%1: PageDown moves the current row to %2 and the list's first row in view from %3 to %4")
                                  .arg(window.name).arg(list->current()).arg(top).arg(list->top());
                else scrolled << window.name;
                QTest::keyClick(list->control, Qt::Key_Home, Qt::ControlModifier);
                QTest::keyClick(list->control, Qt::Key_Home);
                settle();
            }
            if (list->current() > 0) return;
            QTest::keyClick(list->control, Qt::Key_Up);
            settle();
            if (QApplication::focusWidget() != lead)
                faults << window.name + QStringLiteral(": Up on the first row does not go back to ") + leadNamed;
        });
        if (keyless) faults << window.name + QStringLiteral(": its label rows take no keys");
        if (!isList) continue;
        ++lists;
        worked << window.name;
        // F1 in the list, in the filled window, and what the window says F1
        // does; Esc in the list.
        QStringList afterF1, said;
        QString saidBy;
        withWindow(window, [&](QWidget *w) {
            const std::optional<ListInView> list = listOf(w);
            if (!fill(w, *list)) return;
            for (QPushButton *b : buttonsTakingFocus(w) + w->findChildren<QPushButton *>())
                if (b->isVisibleTo(w) && namesF1.match(b->text()).hasMatch()) saidBy = b->text();
            for (QLabel *l : w->findChildren<QLabel *>())
                if (saidBy.isEmpty() && l->isVisibleTo(w) && namesF1.match(l->text()).hasMatch()) saidBy = l->text();
            list->control->setFocus();
            settle();
            // Where nothing names F1, F1 leaves the keys where they are too.
            const QStringList before = windowState(w, saidBy.isEmpty());
            const QPointer<QWidget> open = w;
            QTest::keyClick(list->control, Qt::Key_F1);
            settle();
            afterF1 = windowState(open, saidBy.isEmpty());
            if (saidBy.isEmpty()) said = before;
            // Esc from the list, then, leaves the window.
            if (!open || !list->control) return;
            list->control->setFocus();
            settle();
            const qsizetype asked = modalsSeen().size();
            QTest::keyClick(list->control, Qt::Key_Escape);
            settle();
            if (open && open->isVisible() && modalsSeen().size() == asked)
                faults << window.name + QStringLiteral(": Esc in the list keeps the window");
        });
        if (!saidBy.isEmpty())
            withWindow(window, [&](QWidget *w) {
                const std::optional<ListInView> list = listOf(w);
                QWidget *lead = fill(w, *list);
                if (!lead) return;
                QPushButton *button = nullptr;
                for (QPushButton *b : w->findChildren<QPushButton *>())
                    if (b->text() == saidBy) button = b;
                const QPointer<QWidget> open = w;
                list->control->setFocus();
                settle();
                // The button itself, or F1 on the button that fills the list.
                if (button) {
                    button->click();
                } else {
                    lead->setFocus();
                    settle();
                    QTest::keyClick(lead, Qt::Key_F1);
                }
                settle();
                said = windowState(open, false);
            });
        if (afterF1 != said)
            faults << QStringLiteral("%1: F1 in the list does not do what %2 says").arg(window.name, saidBy.isEmpty() ? QStringLiteral("nothing") : saidBy);
    }
    EXPECT_GT(lists, 30) << "every list window of the registry, and the histories of its chooser, were worked: "
                         << worked.join(QLatin1Char(' ')).toStdString();
    for (const char *named : {"Zandaka_frm Uza", "Zandaka_frm UzaDtl", "Zandaka_frm Kza", "DaylyItems_frm Uri", "Chouha_frm URI",
                              "Chouha_frm TAN", "TekiseiZaiko_frm "})
        EXPECT_TRUE(scrolled.contains(QString::fromUtf8(named))) << named << " was scrolled by its keys with more rows than it shows";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
