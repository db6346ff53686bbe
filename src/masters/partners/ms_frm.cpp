#include "masters/partners/ms_frm.h"

#include "shell/DispatchRegistry.h"

namespace zv {

namespace {

const CodeMasterKind &smallTableKind(const QString &kindCode) {
    const CodeMasterKind *kind = codeMasterKind(kindCode);
    if (!kind || kind->formName != QLatin1String("ms_frm")) kind = codeMasterKind(QStringLiteral("Tni"));
    return *kind;
}

// The menu and the lookup window open the screen by its name, for the
// kind they open it with.
const bool msRegistered =
    ScreenRegistry::add(QStringLiteral("ms_frm"), [](const ScreenOpening &o) { return new ms_frm(o); });

}  // namespace

ms_frm::ms_frm(const ScreenOpening &opening, QWidget *parent)
    : CodeMasterScreen(opening.session, smallTableKind(opening.kind), parent) {}

}  // namespace zv
