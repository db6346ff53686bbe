#include "masters/partners/Tak_frm.h"

#include "shell/DispatchRegistry.h"

namespace zv {

namespace {
// The menu and the lookup window open the screen by its name.
const bool takRegistered =
    ScreenRegistry::add(QStringLiteral("Tak_frm"), [](const ScreenOpening &o) { return new Tak_frm(o); });
}  // namespace

Tak_frm::Tak_frm(const ScreenOpening &opening, QWidget *parent)
    : CodeMasterScreen(opening.session, *codeMasterKind(QStringLiteral("Tak")), parent) {}

}  // namespace zv
