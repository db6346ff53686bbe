/*
 * Connects the menu screen's signals to the dispatcher, the exit actions and the office step. For
 * its lifetime it also lends two program-wide hooks, the screen opener and the shown menu table,
 * and takes them back when it goes.
 */
#include "shell/MenuSession.h"

#include "foundation/BinderServices.h"
#include "foundation/Session.h"
#include "shell/DispatchRegistry.h"
#include "shell/DispatchTable.h"
#include "shell/Dispatcher.h"
#include "shell/ExitActions.h"
#include "shell/MenuDirections.h"
#include "shell/MenuOffices.h"
#include "shell/MenuScreen.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"

namespace zv {

// The members are built in the order they are declared, which matters here: the exit actions take
// the work forms, and the dispatcher takes both. It also receives this object while that is still
// being constructed.
MenuSession::MenuSession(main_menu &menu, MenuScreen &screen, Session &session)
    : menu_(menu),
      screen_(screen),
      session_(session),
      forms_(std::make_unique<WorkForms>()),
      exits_(std::make_unique<ExitActions>(session, *forms_, &menu)),
      dispatcher_(std::make_unique<Dispatcher>(*this, session, *forms_, *exits_)) {
    binderServices::setScreenOpener([this](const QString &formName, const QString &kind) {
        // A form that is not registered is answered with false before the dispatcher is asked.
        if (!ScreenRegistry::find(formName)) return false;
        MenuRoute route;
        route.form = formName;
        route.kind = kind;
        return dispatcher_->openForm(route) != nullptr;
    });
    MenuDirections::setShownMenu(&menu.Table());
    connect(&screen, &MenuScreen::titleChosen, this, [this](const QString &title) { dispatcher_->DispatchMenu(title); });
    connect(&screen, &MenuScreen::endRequested, this, [this] { exits_->DoEndingAction(); });
    connect(&screen, &MenuScreen::nextOfficeRequested, this, [this] { nextOffice(); });
    connect(&screen, &MenuScreen::settingsEditorRequested, this,
            [this] { dispatcher_->openForm(QStringLiteral("SysFunc_frm")); });
    connect(&screen, &MenuScreen::historyRequested, this,
            [this] { dispatcher_->openForm(QStringLiteral("myHistory_frm")); });
}

MenuSession::~MenuSession() {
    // The opener captured this object, so it is withdrawn before dispatcher_ is destroyed.
    binderServices::setScreenOpener({});
    MenuDirections::setShownMenu(nullptr);
}

void MenuSession::nextOffice() {
    if (!session_.MasterDB) return;
    // The window is told only when the office really changed; with a single office Space leaves it
    // alone.
    if (Utility::NextOffice(session_)) menu_.SetOffice(session_.gEigName, true);
}

}  // namespace zv
