#include "masters/products/HinFnd_frm.h"

#include "foundation/ResidentForms.h"
#include "foundation/SysFunc.h"

namespace zv {

HinFnd_frm::HinFnd_frm(QWidget *parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("商品の検索"));
    resize(Twips(9000), Twips(6600));
}

namespace {
const bool registered = ResidentForms::Register("HinFnd_frm", []() -> QWidget * { return new HinFnd_frm; });
}  // namespace

}  // namespace zv
