// The screens of the shell itself as the menu opens them.
#include "foundation/Session.h"
#include "shell/DispatchRegistry.h"
#include "shell/Eigyo_frm.h"
#include "shell/Kaisya_frm.h"
#include "shell/LogoSetting_frm.h"
#include "shell/MenuSession.h"

namespace zv {

namespace {

// The company's tax values apply at once to the menu's session too.
const bool companyScreen = ScreenRegistry::add(QStringLiteral("Kaisya_frm"), [](const ScreenOpening &o) {
    return new Kaisya_frm(o, o.menu ? &o.menu->session().company() : nullptr);
});
const bool officeScreen =
    ScreenRegistry::add(QStringLiteral("Eigyo_frm"), [](const ScreenOpening &o) { return new Eigyo_frm(o); });

}  // namespace

}  // namespace zv
