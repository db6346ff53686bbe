#include "masters/partners/ms_frm.h"

#include "foundation/Global.h"
#include "shell/DispatchRegistry.h"

namespace zv {

namespace {

const CodeMasterKind &smallTableKind(const QString &kindCode) {
    const CodeMasterKind *kind = codeMasterKind(kindCode);
    if (!kind || kind->formName != QLatin1String("ms_frm")) kind = codeMasterKind(QStringLiteral("Tni"));
    return *kind;
}

// The menu and the lookup window open the screen by its name, for the
// kind they set in CurrentKind.
const bool msRegistered = ScreenRegistry::add(QStringLiteral("ms_frm"), [] { return new ms_frm(CurrentKind); });

}  // namespace

ms_frm::ms_frm(const QString &kindCode, QWidget *parent) : CodeMasterScreen(smallTableKind(kindCode), parent) {}

}  // namespace zv
