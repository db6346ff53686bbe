#include "masters/partners/Tan_frm.h"

#include "shell/DispatchRegistry.h"

namespace zv {

namespace {
// The menu and the lookup window open the screen by its name.
const bool tanRegistered = ScreenRegistry::add(QStringLiteral("Tan_frm"), [] { return new Tan_frm; });
}  // namespace

Tan_frm::Tan_frm(QWidget *parent) : CodeMasterScreen(*codeMasterKind(QStringLiteral("Tan")), parent) {}

}  // namespace zv
