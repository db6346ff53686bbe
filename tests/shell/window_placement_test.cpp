// Every window the program opens stands wholly on the screen of a
// notebook (1366 x 768), title bar included, over the window it belongs
// to, with its texts shown whole (a list window wide enough for its
// columns): every screen of the dispatcher's
// registry over the menu; over a screen (large or small, in a corner of
// the screen) the messages, questions and prompts, the error box, the code
// lookup, the product search, the printer choice and the progress notices
// (the program's notice, the ledger run's window and the notice of a save
// that waits for another workstation).
#include "foundation/Dialogs.h"
#include "foundation/Help_frm.h"
#include "foundation/Session.h"
#include "foundation/WorkAtHand.h"
#include "masters/products/HinFnd_frm.h"
#include "platform/db/LockWait.h"
#include "print/Prt_frm.h"
#include "shell/DispatchRegistry.h"
#include "shell/DispatchTable.h"
#include "shell/Dispatcher.h"
#include "shell/LedgerRun.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "slips/SlipTestSession.h"
#include "slips/entry/LedgerRunHold.h"
#include "slips/entry/SlipDraft.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipLines.h"
#include "slips/entry/SlipRegister.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/ModalAnswer.h"
#include "support/RegisteredScreens.h"
#include "support/ScreenRoutes.h"
#include "support/ScreenTexts.h"
#include "support/TestData.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using namespace zv;

namespace {

QString rectText(const QRect &r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString captionOf(const QWidget *w) {
    const QString title = w->windowTitle().trimmed();
    return QStringLiteral("%1「%2」").arg(QString::fromLatin1(w->metaObject()->className()), title);
}

// Whether a label or button shows its text whole; empty when it does.
QString cutOf(const QWidget *control) {
    if (const auto *label = qobject_cast<const QLabel *>(control); label && label->wordWrap()) {
        const int needed = label->heightForWidth(label->width());
        if (needed <= label->height()) return {};
        return QStringLiteral("\"%1\" needs %2 px of height, has %3").arg(label->text()).arg(needed).arg(label->height());
    }
    return test::cutText(control);
}

// The frame a window manager draws round a window where the program puts
// it: from the frame's place, round the window, its title bar included.
// The offscreen platform draws thin edges without a title bar; a desktop's
// window manager draws at least what openbox draws on the test machine's
// display (a 20-pixel title bar, 1-pixel sides and a 5-pixel foot).
QRect drawnFrame(const QWidget *w) {
    const QMargins windowManager(1, 20, 1, 5);
    const QRect frame = w->frameGeometry();
    const QRect inner = w->geometry();
    const QMargins platform(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                            frame.bottom() - inner.bottom());
    const QMargins drawn(qMax(platform.left(), windowManager.left()), qMax(platform.top(), windowManager.top()),
                         qMax(platform.right(), windowManager.right()), qMax(platform.bottom(), windowManager.bottom()));
    return QRect(frame.topLeft(), inner.size().grownBy(drawn));
}

// Checks the windows the operator is shown: each lies wholly in the work
// area of its screen, frame and title bar included, over its owner (the
// owner's middle lies within it), and shows every text of its labels and
// buttons whole and inside itself. What is wrong is kept, once, in
// `faults`.
class WindowCheck {
public:
    QStringList faults;
    QStringList seen;  // the windows checked, by class and caption, in turn

    void check(const QWidget *window, const QWidget *owner) {
        const QString name = captionOf(window);
        seen << name;
        const QRect area = window->screen()->availableGeometry();
        const QRect frame = drawnFrame(window);
        if (!area.contains(frame)) fault(name + QStringLiteral(" %1 is not wholly on the screen %2").arg(rectText(frame), rectText(area)));
        if (owner && !frame.contains(drawnFrame(owner).center()))
            fault(name + QStringLiteral(" %1 is not over %2 %3").arg(rectText(frame), captionOf(owner), rectText(drawnFrame(owner))));
        for (const QWidget *control : window->findChildren<QWidget *>()) {
            if (control->window() != window || !control->isVisibleTo(window)) continue;
            if (!qobject_cast<const QLabel *>(control) && !qobject_cast<const QAbstractButton *>(control)) continue;
            const QString text = control->property("text").toString();
            if (text.isEmpty()) continue;
            const QRect inWindow(control->mapTo(window, QPoint(0, 0)), control->size());
            if (!window->rect().contains(inWindow))
                fault(name + QStringLiteral(": \"%1\" %2 lies outside the window %3").arg(text, rectText(inWindow), rectText(window->rect())));
            if (const QString cut = cutOf(control); !cut.isEmpty()) fault(name + QStringLiteral(": ") + cut);
        }
    }

private:
    void fault(const QString &what) {
        if (!faults.contains(what)) faults << what;
    }
};

// Checks every window that paints while it lives (the notices, which show
// while the work that shows them runs), but for the ones it is told to
// leave alone.
class PaintedWindows : public QObject {
public:
    PaintedWindows(WindowCheck &check, const QWidget *owner, QList<const QWidget *> leftAlone)
        : check_(check), owner_(owner), leftAlone_(std::move(leftAlone)) {
        leftAlone_ << owner;
        qApp->installEventFilter(this);
    }
    ~PaintedWindows() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        const QWidget *window = static_cast<QWidget *>(watched)->window();
        if (!leftAlone_.contains(window) && window->isVisible()) check_.check(window, owner_);
        return false;
    }

private:
    WindowCheck &check_;
    const QWidget *owner_;
    QList<const QWidget *> leftAlone_;
};

class WindowPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        data.makeYear(2024);
        Session year = test::slipTestSession(data.openYear(2024));
        year.db().execute(QStringLiteral(
            "INSERT INTO Eig (Code, Namae, DurNo, DsrNo, MitNo, DcrNo, DhrNo) VALUES (1, '本社', 1, 1, 1, 1, 1)"));
        year.db().execute(QStringLiteral("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')"));
        year.db().execute(QStringLiteral("INSERT INTO Sbn (Code, Namae) VALUES (1, '問屋')"));
        year.db().execute(QStringLiteral(
            "INSERT INTO Tor (Code, TbnCode, Namae, Zeituuchi, HsuType, Hsu, Sime) VALUES (10, 1, '得意先', 3, 1, 1, 31)"));
        menu.Session().session() = year;
        menu.show();
        // In the bottom right corner: a window that opens in the middle of
        // the screen or in its corner does not stand over it.
        const QRect area = menu.screen()->availableGeometry();
        menu.move(area.right() - menu.frameGeometry().width() + 1, area.bottom() - menu.frameGeometry().height() + 1);
    }
    void TearDown() override {
        for (QWidget *w : menu.Session().workForms().openForms()) delete w;
        menu.Session().session() = Session{};
    }

    // The operator works in the window: it is the active one (the work of
    // a key or a button of it is AtWork for it).
    static void activate(QWidget *window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
    }
    Session &running() { return menu.Session().session(); }

    // A screen opened from the menu, moved to where the operator put it.
    QWidget *openScreen(const QString &title, const QPoint &where) {
        activate(&menu);
        const test::FakeDialogs noLedgerRun;  // the ledger run the menu offers first is declined
        const Utility::AtWork menusWork(&menu);  // the title chosen on the menu
        menu.Session().dispatcher().DispatchMenu(title);
        QApplication::processEvents();
        QWidget *screen = menu.Session().workForms().openForms().value(0);
        if (!screen) return nullptr;
        screen->move(where);
        activate(screen);
        return screen;
    }

    test::TestData data;
    test::CurrentFolder here{data.root()};
    Session program;  // what start-up would have made
    main_menu menu{program};
    WindowCheck windows;
};

}  // namespace

TEST_F(WindowPlacement, EveryScreenOfTheRegistryOpensWhollyOnTheScreenOverTheMenu) {
    test::FakeDialogs dialogs;
    // A screen that opens modal holds the menu: it is checked and closed.
    test::ModalAnswer modal([&](QWidget *dialog) {
        windows.check(dialog, &menu);
        dialog->close();
    });
    QStringList failed;
    int screens = 0;
    for (const QString &form : test::registeredForms()) {
        for (const MenuRoute &route : test::routesOpening(form, running().settings())) {
            activate(&menu);
            const int checkedBefore = int(windows.seen.size());
            try {
                const Utility::AtWork menusWork(&menu);  // the title chosen on the menu
                QWidget *screen = menu.Session().dispatcher().openForm(
                    route, ScreenOpening{running(), route.kind, route.openedFrom.isEmpty() ? QStringLiteral("Menu") : route.openedFrom});
                QApplication::processEvents();
                if (screen && screen->isVisible()) windows.check(screen, &menu);
            } catch (const std::exception &e) {
                failed << form + QLatin1Char(' ') + route.kind + QStringLiteral(": ") + QString::fromLocal8Bit(e.what());
            }
            if (windows.seen.size() == checkedBefore) failed << form + QLatin1Char(' ') + route.kind + QStringLiteral(" showed no window");
            ++screens;
            for (QWidget *w : menu.Session().workForms().openForms()) delete w;
        }
    }
    EXPECT_GT(screens, 70) << "every screen of the registry was opened";
    EXPECT_TRUE(failed.isEmpty()) << failed.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(windows.faults.isEmpty()) << windows.faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(WindowPlacement, EveryQuestionMessageLookupAndNoticeOpensOverTheScreenItBelongsTo) {
    const QString longMessage = QStringLiteral(
        "伝票を書き込めませんでした。\nほかの端末の台帳処理などが終わるのを待ちましたが、終わりませんでした。\n"
        "何も書き込んでいません。しばらくしてから、もう一度登録してください。");
    const QString longNotice =
        QStringLiteral("台帳処理中です。ほかの端末の処理が終わるのを待っています… 得意先元帳と売掛残高一覧を作り直しています");
    // A large screen in the bottom right corner, a small one in the top left.
    const struct {
        const char *title;
        bool topLeft;
    } owners[] = {{"商品", false}, {"請求書 発行", true}};
    for (const auto &o : owners) {
        SCOPED_TRACE(o.title);
        const QRect area = menu.screen()->availableGeometry();
        QWidget *screen = openScreen(QString::fromUtf8(o.title), area.topLeft());
        ASSERT_NE(screen, nullptr);
        if (!o.topLeft)
            screen->move(area.right() - screen->frameGeometry().width() + 1, area.bottom() - screen->frameGeometry().height() + 1);
        activate(screen);
        const int seenBefore = int(windows.seen.size());
        // What follows is asked for by the screen's keys and buttons.
        const Utility::AtWork screensWork(screen);
        {
            // Each modal window is checked and answered as the operator would leave it.
            test::ModalAnswer modal([&](QWidget *dialog) {
                windows.check(dialog, screen);
                static_cast<QDialog *>(dialog)->reject();
            });
            const auto again = [&] {
                activate(screen);
                QApplication::processEvents();
            };
            Utility::Alert(longMessage);
            again();
            Utility::Confirm(longMessage, QStringLiteral("はい"), QStringLiteral("いいえ"));
            again();
            Utility::ConfirmRisky(QStringLiteral("削除しますか？"), QStringLiteral("はい"), QStringLiteral("いいえ"));
            again();
            Utility::Request(QStringLiteral("締日を入れてください。"));
            again();
            SystemErrorBox(longMessage);
            again();
            Help_frm::choose(screen, running(), QStringLiteral("Tbn"));
            again();
            // The product search, twice: the second time as well over the screen.
            HinFnd_frm::chooseProduct(screen, running());
            again();
            HinFnd_frm::chooseProduct(screen, running());
            again();
            Prt_frm choice(screen, QStringLiteral("得意先元帳"), std::nullopt);
            choice.exec();
            again();
        }
        {
            // The notices, while the work that shows them runs.
            PaintedWindows painted(windows, screen, {&menu});
            Utility::ShowMessage(QStringLiteral("データベース修復中です。"));
            QApplication::processEvents();
            Utility::UpdateMessage(longNotice);
            QApplication::processEvents();
            Utility::HideMessage();
            LedgerRun::run(running());

            // A save that waits for another workstation's ledger run.
            auto workstation2 = data.openYear(2024);
            auto hold = std::make_unique<test::LedgerRunHold>(*workstation2);
            running().db().setBusyTimeout(200);
            // Told after the notice shows: it is checked, and the run ends while the save waits.
            bool waited = false;
            const db::LockWait::Listener runEnds([&](int) {
                for (QWidget *w : QApplication::topLevelWidgets()) {
                    const auto *label = w->isVisible() ? w->findChild<QLabel *>(QStringLiteral("Message")) : nullptr;
                    if (!label || !label->text().contains(QStringLiteral("待っています"))) continue;
                    windows.check(w, screen);
                    waited = true;
                }
                hold.reset();
            });
            slips::SlipLines lines(15);
            lines[0].HinCode = QStringLiteral("1");
            lines[0].HinNamae = QStringLiteral("商品");
            lines[0].Suu = Currency(1);
            lines[0].UTanka = Currency(100);
            lines[0].Gaku = Currency(100);
            slips::SlipDraft draft;
            draft.kind = slips::SlipKind::of(QStringLiteral("Dur"));
            draft.number = 1;
            draft.date = QDate(2024, 6, 10);
            draft.getudo = QStringLiteral("6");
            draft.classCode = 1;
            draft.partnerCode = 10;
            draft.lines = &lines;
            EXPECT_TRUE(slips::RegisterSlip(running(), draft).saved);
            EXPECT_TRUE(waited) << "the save told that it waits";
        }
        const QStringList seen = windows.seen.mid(seenBefore);
        for (const char *expected : {"Alert_frm", "Confirm_frm", "Request_frm", "QMessageBox", "Help_frm", "HinFnd_frm",
                                     "Prt_frm", "Message_frm", "AfterWork_frm"})
            EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const QString &s) { return s.contains(QLatin1String(expected)); }))
                << expected << " was shown over " << o.title;
        delete screen;
    }
    EXPECT_TRUE(windows.faults.isEmpty()) << windows.faults.join(QLatin1Char('\n')).toStdString();
}

// Every list window opens wide enough for its columns, on the screen of a
// notebook: each list grid of every screen of the registry shows all its
// columns beside a vertical scroll bar, without scrolling sideways; the
// daily stock list (11 columns) among them.
TEST_F(WindowPlacement, EveryListWindowOpensWideEnoughForItsColumns) {
    test::FakeDialogs dialogs;
    QStringList narrow;
    QStringList listed;
    const auto checkGrids = [&](const QWidget *window, const QString &name) {
        for (const QTableView *grid : window->findChildren<QTableView *>()) {
            if (grid->window() != window || !grid->isVisibleTo(window) || grid->horizontalHeader()->isHidden() ||
                qobject_cast<const QTableWidget *>(grid))
                continue;  // a short grid of fixed size is laid out by its form
            listed << name;
            const QHeaderView *columns = grid->horizontalHeader();
            int shown = 0;
            for (int c = 0; c < columns->count(); ++c)
                if (!columns->isSectionHidden(c) && columns->sectionSize(c) > 1) ++shown;
            const int scrollBar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
            if (columns->length() + scrollBar > grid->viewport()->width() || shown == 0)
                narrow << QStringLiteral("%1: %2 columns of %3 px in a list %4 px wide")
                              .arg(name).arg(shown).arg(columns->length()).arg(grid->viewport()->width());
        }
    };
    test::ModalAnswer modal([&](QWidget *dialog) {
        checkGrids(dialog, captionOf(dialog));
        dialog->close();
    });
    for (const QString &form : test::registeredForms()) {
        for (const MenuRoute &route : test::routesOpening(form, running().settings())) {
            activate(&menu);
            const Utility::AtWork menusWork(&menu);  // the title chosen on the menu
            QPointer<QWidget> screen = menu.Session().dispatcher().openForm(
                route, ScreenOpening{running(), route.kind, route.openedFrom.isEmpty() ? QStringLiteral("Menu") : route.openedFrom});
            QApplication::processEvents();
            if (screen && screen->isVisible()) {
                checkGrids(screen, form + QLatin1Char(' ') + route.kind);
                windows.check(screen, &menu);
            }
            for (QWidget *w : menu.Session().workForms().openForms()) delete w;
        }
    }
    EXPECT_TRUE(listed.contains(QStringLiteral("ZaikoNipo_frm "))) << "the daily stock list was looked at";
    EXPECT_GT(listed.size(), 15) << "the list windows were looked at";
    EXPECT_TRUE(narrow.isEmpty()) << narrow.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(windows.faults.isEmpty()) << windows.faults.join(QLatin1Char('\n')).toStdString();
}
