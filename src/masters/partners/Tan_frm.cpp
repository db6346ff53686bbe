#include "masters/partners/Tan_frm.h"

namespace zv {

Tan_frm::Tan_frm(QWidget *parent) : CodeMasterScreen(*codeMasterKind(QStringLiteral("Tan")), parent) {}

}  // namespace zv
