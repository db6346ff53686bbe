/*
 * Runs what a menu title stands for. DispatchMenu gets the route and either calls one of the
 * menu's procedures or opens a form; the openForm overloads lead to the last one, which reuses an
 * open window or builds a new one with the registered factory. The kind and return place of the
 * latest opening are remembered and handed to later titles that name none.
 */
#include "shell/Dispatcher.h"

#include "foundation/ChoiceLists.h"
#include "foundation/Dialogs.h"
#include "foundation/SysFunc.h"
#include "foundation/WindowFocus.h"
#include "foundation/WorkAtHand.h"
#include "foundation/dbAccess.h"
#include "platform/db/DbError.h"
#include "shell/AdminCommands.h"
#include "shell/DispatchRegistry.h"
#include "shell/DispatchTable.h"
#include "shell/ExitActions.h"
#include "shell/MenuWorkForms.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace zv {

namespace {

// Ends a local event loop when the watched form hides or is destroyed.
class CloseWatcher : public QObject {
public:
    CloseWatcher(QWidget *form, QEventLoop &loop) : loop_(loop) {
        form->installEventFilter(this);
        connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    }
    // Returning false lets the form handle the event itself; the watcher only listens.
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Hide) loop_.quit();
        return false;
    }

private:
    // A reference, so the loop must outlive the watcher: it is declared first where both are used.
    QEventLoop &loop_;
};

void tellDbError(const db::DbError &e) { Utility::Alert(QStringLiteral("エラー：%1 %2").arg(e.number()).arg(e.description())); }

}  // namespace

Dispatcher::Dispatcher(MenuSession &menu, Session &session, WorkForms &forms, ExitActions &exits)
    : menu_(menu), session_(session), forms_(forms), exits_(exits) {}

void Dispatcher::DispatchMenu(const QString &title) {
    const std::optional<MenuRoute> route = routeForTitle(title, session_.settings());
    if (!route) return;
    if (route->procedure != MenuProcedure::None) runProcedure(*route);
    else openForm(*route);
}

void Dispatcher::runProcedure(const MenuRoute &route) {
    switch (route.procedure) {
    case MenuProcedure::None: break;
    case MenuProcedure::LedgerRunAndExit: exits_.LedgerRunAndExit(); break;
    case MenuProcedure::RepairAndCompact:
        // The files are rewritten and the program ends: the question opens on "いいえ".
        if (Utility::ConfirmRisky(QStringLiteral("実行しますか？"), QStringLiteral("はい"), QStringLiteral("いいえ")))
            AdminCommands::RepairAndCompact(session_, exits_);
        break;
    case MenuProcedure::EditTekiyo: AdminCommands::EditTekiyo(session_.db()); break;
    case MenuProcedure::SetScreenScale: AdminCommands::SetScreenScale(dbAccess::SettingsSource(session_)); break;
    case MenuProcedure::ChangePassword: AdminCommands::ChangePassword(dbAccess::SettingsSource(session_)); break;
    case MenuProcedure::RunSubMenu: AdminCommands::RunSubMenu(dbAccess::SettingsSource(session_), exits_); break;
    }
}

QWidget *Dispatcher::openForm(const QString &formName) {
    MenuRoute route;
    route.form = formName;
    return openForm(route);
}

QWidget *Dispatcher::openForm(const MenuRoute &route) {
    // With no factory the other overload only reports it and returns before touching the
    // remembered kind, so an empty opening is enough.
    if (!ScreenRegistry::find(route.form)) return openForm(route, ScreenOpening{});
    // A title without a kind (or a place to return to) takes the one of
    // the form opened before.
    return openForm(route, ScreenOpening{session_, route.kind.isEmpty() ? lastKind_ : route.kind,
                                         route.openedFrom.isEmpty() ? lastOpenedFrom_ : route.openedFrom});
}

QWidget *Dispatcher::openForm(const MenuRoute &route, const ScreenOpening &opening) {
    const ScreenFactory factory = ScreenRegistry::find(route.form);
    if (!factory) {
        Utility::Alert(QStringLiteral("この機能はまだ使用できません。"));
        return nullptr;
    }
    // The offer comes before the form is looked up or built, so a new form loads its data after
    // the ledger run, if one is made.
    if (route.offerLedger) exits_.OfferLedgerRun(route.title);
    // Remembered even if loading fails below. After "売上伝票処理" (Dur), a title without a kind is
    // opened with Dur.
    lastKind_ = opening.kind;
    lastOpenedFrom_ = opening.openedFrom;

    // Looked up by the route's own kind, not the inherited one in opening; forms_.add below uses
    // the same pair, and the two must stay alike.
    if (QWidget *open = forms_.find(route.form, route.kind)) {
        // Shown again: what was registered meanwhile joins its lists.
        try {
            ChoiceLists::readAgainIn(open);
        } catch (const db::DbError &e) {
            tellDbError(e);
        }
        Utility::BringForward(open);
        return open;
    }

    ScreenOpening given = opening;
    if (!given.menu) given.menu = &menu_;
    QPointer<QWidget> form;
    try {
        // The constructor does the loading, so an error here leaves nothing in forms_.
        form = factory(given);
    } catch (const db::DbError &e) {
        // The form could not load (a path file or table it reads is missing).
        tellDbError(e);
        return nullptr;
    }
    if (!form) return nullptr;
    Utility::WorksWith(form, given.session.services);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // Set after the constructor has run, so the form cannot read pState while loading.
    if (!route.pState.isEmpty()) form->setProperty("pState", route.pState);
    SysFunc::ScaleForm(form, session_.gScreenScale);
    forms_.add(form, route.form, route.kind);
    if (!route.modal) {
        Utility::BringForward(form);
        return form;
    }
    Utility::FocusFirstEntry(form);
    // Must come before show: Qt does not apply a changed modality to a window already visible.
    form->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    CloseWatcher watcher(form, loop);
    form->show();
    // Waits here while events go on being handled, until the form hides or is destroyed. If it was
    // deleted meanwhile, the QPointer makes the result null.
    loop.exec();
    return form;
}

}  // namespace zv
