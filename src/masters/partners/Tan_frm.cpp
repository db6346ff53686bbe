#include "masters/partners/Tan_frm.h"

#include "shell/DispatchRegistry.h"

namespace zv {

namespace {
// The menu and the lookup window open the screen by its name.
const bool tanRegistered =
    ScreenRegistry::add(QStringLiteral("Tan_frm"), [](const ScreenOpening &o) { return new Tan_frm(o); });
}  // namespace

Tan_frm::Tan_frm(const ScreenOpening &opening, QWidget *parent)
    : CodeMasterScreen(opening.session, *codeMasterKind(QStringLiteral("Tan")), parent) {}

}  // namespace zv
