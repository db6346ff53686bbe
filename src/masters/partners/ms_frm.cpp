#include "masters/partners/ms_frm.h"

namespace zv {

namespace {
const CodeMasterKind &smallTableKind(const QString &kindCode) {
    const CodeMasterKind *kind = codeMasterKind(kindCode);
    if (!kind || kind->formName != QLatin1String("ms_frm")) kind = codeMasterKind(QStringLiteral("Tni"));
    return *kind;
}
}  // namespace

ms_frm::ms_frm(const QString &kindCode, QWidget *parent) : CodeMasterScreen(smallTableKind(kindCode), parent) {}

}  // namespace zv
