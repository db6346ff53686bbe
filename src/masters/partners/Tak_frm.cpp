#include "masters/partners/Tak_frm.h"

#include "shell/DispatchRegistry.h"

namespace zv {

namespace {
// The menu and the lookup window open the screen by its name.
const bool takRegistered = ScreenRegistry::add(QStringLiteral("Tak_frm"), [] { return new Tak_frm; });
}  // namespace

Tak_frm::Tak_frm(QWidget *parent) : CodeMasterScreen(*codeMasterKind(QStringLiteral("Tak")), parent) {}

}  // namespace zv
