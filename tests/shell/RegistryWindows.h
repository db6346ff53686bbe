#pragma once
// Every window an operator works from the keyboard, for the tests that
// work each one: every screen of the dispatcher's registry, each kind it
// is opened for, and the quotation window, which the slip screen opens.
// Each is opened afresh from the menu for the work done on it; the modal
// windows that come up meanwhile are closed.

#include "ShopYearFixture.h"
#include "foundation/Session.h"
#include "shell/DispatchRegistry.h"
#include "shell/DispatchTable.h"
#include "slips/print/Mit_prn.h"
#include "support/RegisteredScreens.h"
#include "support/ScreenRoutes.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

namespace zv::test {

// Closes every modal window that comes up while it lives, but the screen
// it is told to spare, and notes the class of each; the first one to come
// up while it waits for a screen is that screen, handed to `onScreen`.
class ModalCloser : public QObject {
public:
    ModalCloser() {
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start(5);
    }
    QStringList closed;
    std::function<void(QWidget *)> onScreen;  // waits for a modal screen while set

private:
    void poll() {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible() || dialog == spared_) return;
        if (onScreen) {
            spared_ = dialog;
            std::exchange(onScreen, nullptr)(dialog);
            return;
        }
        closed << QString::fromLatin1(dialog->metaObject()->className());
        dialog->close();
    }
    QTimer timer_;
    QPointer<QWidget> spared_;
};

// A window the operator works from the keyboard: every screen of the
// registry, each kind it is opened for, and the quotation window, which
// the slip screen opens.
struct WorkedWindow {
    QString name;
    bool modal = false;  // it holds the menu while it is open
    std::function<QWidget *()> open;
};

class RegistryWindows : public ShopYearFixture {
protected:
    void SetUp() override {
        ShopYearFixture::SetUp();
        shopYear_ = menu.Session().session();
    }

    // A button that ends the program (the backup's) ends no event loop of the test.
    const TestServices ending{{.programEnd = [] {}}};

    QList<WorkedWindow> workedWindows() {
        QList<WorkedWindow> windows;
        for (const QString &form : registeredForms())
            for (const MenuRoute &route : routesOpening(form, menu.Session().session().settings()))
                windows << WorkedWindow{form + QLatin1Char(' ') + route.kind, route.modal, [this, route]() -> QWidget * {
                               const ScreenOpening opening{menu.Session().session(), route.kind,
                                                           route.openedFrom.isEmpty() ? QStringLiteral("Menu") : route.openedFrom};
                               return menu.Session().dispatcher().openForm(route, opening);
                           }};
        windows << WorkedWindow{QStringLiteral("Mit_prn"), false, [this]() -> QWidget * {
                                    auto *quotation = new Mit_prn(menu.Session().session());
                                    quotation->setAttribute(Qt::WA_DeleteOnClose);
                                    quotation->pDno = 1;
                                    quotation->init();
                                    quotation->show();
                                    quotation_ = quotation;
                                    return quotation;
                                }};
        return windows;
    }

    // The history windows the chooser of 仕入歴、販売歴 opens, each by
    // Return on its button.
    QList<WorkedWindow> historyWindows() {
        QList<WorkedWindow> windows;
        const std::optional<MenuRoute> route = routeForTitle(QStringLiteral("仕入歴、販売歴"), menu.Session().session().settings());
        for (int i = 0; i < 4; ++i)
            windows << WorkedWindow{QStringLiteral("DealRltListSlct_frm Command%1").arg(i), false, [this, route, i]() -> QWidget * {
                                        QWidget *chooser = menu.Session().dispatcher().openForm(*route, {menu.Session().session(), {}, {}, &menu.Session()});
                                        auto *button = chooser->findChild<QPushButton *>(QStringLiteral("Command%1").arg(i));
                                        button->setFocus();
                                        QTest::keyClick(button, Qt::Key_Return);
                                        settle();
                                        for (QWidget *w : QApplication::topLevelWidgets())
                                            if (w->isVisible() && w->objectName().startsWith(QLatin1String("DealRltList")) && w != chooser)
                                                return w;
                                        return nullptr;
                                    }};
        return windows;
    }

    // Opens the window afresh and hands it to `work` while it shows (a
    // modal one while it holds the menu). Every other window that comes up
    // modal meanwhile is closed, its class kept in `modalsSeen()`.
    void withWindow(const WorkedWindow &window, const std::function<void(QWidget *)> &work) {
        // A button that ends the program (the backup's) closed the year.
        if (!menu.Session().session().MasterDB) menu.Session().session() = shopYear_;
        const auto workOn = [&](QWidget *screen) {
            QApplication::setActiveWindow(screen);
            settle();
            work(screen);
        };
        ModalCloser closer;
        closer_ = &closer;
        // The modal screen is worked from its own event loop, where the
        // windows it opens in turn are closed.
        if (window.modal)
            closer.onScreen = [&](QWidget *screen) {
                QTimer::singleShot(0, screen, [&, screen] {
                    workOn(screen);
                    if (QApplication::activeModalWidget() == screen) screen->close();
                });
            };
        QPointer<QWidget> screen = window.open();
        settle();
        if (!window.modal && screen) workOn(screen);
        closeScreens();
        delete quotation_;
        dialogs.alerts.clear();
        closer_ = nullptr;
    }
    // The modal windows closed while the window was worked.
    QStringList modalsSeen() const { return closer_ ? closer_->closed : QStringList(); }

private:
    Session shopYear_;
    QPointer<QWidget> quotation_;
    ModalCloser *closer_ = nullptr;
};

}  // namespace zv::test
