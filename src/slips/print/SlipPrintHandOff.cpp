// The slip screen's F9 and range print reach the delivery notes here: the
// style chooser "スタイル選択" for the layout and Slip_prn for the note.

#include "foundation/Global.h"
#include "slips/entry/SlipPrinting.h"
#include "slips/print/SlipSelect_frm.h"
#include "slips/print/Slip_prn.h"

namespace zv::slipprint {

namespace {

std::optional<slips::DeliveryLayout> chooseDeliveryLayout(QWidget *parent) {
    SlipSelect_frm chooser(parent);
    if (!chooser.init(QStringLiteral("Nou"))) return slips::DeliveryLayout{gSlipLayout, false};
    chooser.exec();
    if (SlipSelect_frm::gSelectForm == -1) return std::nullopt;
    if (SlipSelect_frm::gSelectForm == -9) return slips::DeliveryLayout{gSlipLayout, true};
    return slips::DeliveryLayout{SlipSelect_frm::gSelectForm, false};
}

void printDeliveryNote(long dno, bool asInvoice) {
    Slip_prn prn;
    prn.AsInvoice = asInvoice;
    prn.PrintSlip(dno);
}

const bool handedOff = [] {
    slips::SlipPrintServices &s = slips::slipPrintServices();
    s.chooseLayout = chooseDeliveryLayout;
    s.printSlip = printDeliveryNote;
    return true;
}();

}  // namespace

}  // namespace zv::slipprint
