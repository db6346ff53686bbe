// The screens of the shell itself as the menu opens them, and the
// dispatcher as the lookup window's "新規登録" reaches it.
#include "foundation/BinderServices.h"
#include "foundation/Session.h"
#include "shell/DispatchRegistry.h"
#include "shell/DispatchTable.h"
#include "shell/Dispatcher.h"
#include "shell/Eigyo_frm.h"
#include "shell/Kaisya_frm.h"
#include "shell/LogoSetting_frm.h"
#include "shell/MenuSession.h"

namespace zv {

namespace {

// The company's tax values apply at once to the menu's session too.
const bool companyScreen = ScreenRegistry::add(QStringLiteral("Kaisya_frm"), [](const ScreenOpening &o) {
    MenuSession *menu = MenuSession::current();
    return new Kaisya_frm(o, menu ? &menu->session().company() : nullptr);
});
const bool officeScreen =
    ScreenRegistry::add(QStringLiteral("Eigyo_frm"), [](const ScreenOpening &o) { return new Eigyo_frm(o); });

bool openFromLookup(const QString &formName, const QString &kind) {
    MenuSession *session = MenuSession::current();
    if (!session || !ScreenRegistry::find(formName)) return false;
    MenuRoute route;
    route.form = formName;
    route.kind = kind;
    return session->dispatcher().openForm(route) != nullptr;
}

const bool lookupOpens = binderServices::setScreenOpener(openFromLookup);

}  // namespace

}  // namespace zv
