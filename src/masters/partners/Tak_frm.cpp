#include "masters/partners/Tak_frm.h"

namespace zv {

Tak_frm::Tak_frm(QWidget *parent) : CodeMasterScreen(*codeMasterKind(QStringLiteral("Tak")), parent) {}

}  // namespace zv
