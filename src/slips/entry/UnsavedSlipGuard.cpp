#include "slips/entry/UnsavedSlipGuard.h"

#include "foundation/Session.h"
#include "foundation/TextBoxes.h"
#include "foundation/mBureaucrat.h"
#include "shell/MenuOffices.h"
#include "shell/MenuSession.h"
#include "shell/main_menu.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <utility>

namespace zv::slips {

UnsavedSlipGuard::UnsavedSlipGuard(const GuardedSlipScreen &screen, std::function<bool()> changed)
    : QObject(screen.screen), s_(screen), changed_(std::move(changed)) {
    s_.office->installEventFilter(this);
}

bool UnsavedSlipGuard::mayDrop(Dropping how) const { return !changed_() || AgreesToDrop(how); }

void UnsavedSlipGuard::clearScreen() {
    if (!mayDrop(Dropping::ByClearing)) return;
    s_.binder->Action(mBureaucrat::Command::Clear);
    Utility::FocusSelectAll(s_.numberBox);
}

bool UnsavedSlipGuard::eventFilter(QObject *watched, QEvent *event) {
    if (watched == s_.office && event->type() == QEvent::MouseButtonPress &&
        (static_cast<QMouseEvent *>(event)->modifiers() & Qt::ControlModifier)) {
        switchOffice();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void UnsavedSlipGuard::switchOffice() {
    // The label turns the menu's office to the next one, as the menu's
    // key does, and the screen goes on in that office. Opened without a
    // menu, the screen turns its own office.
    if (!mayDrop(Dropping::ByClearing)) return;
    Session &turned = s_.menuSession ? *s_.menuSession : *s_.session;
    if (Utility::NextOffice(turned) && s_.menuSession && s_.openingMenu)
        s_.openingMenu->menu().SetOffice(turned.gEigName, true);
    s_.session->gEigCode = turned.gEigCode;
    s_.session->gEigName = turned.gEigName;
    s_.office->setText(s_.session->gEigName);
    s_.binder->Action(mBureaucrat::Command::Clear);
    Utility::FocusSelectAll(s_.numberBox);
}

}  // namespace zv::slips
