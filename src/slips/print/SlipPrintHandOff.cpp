#include "slips/print/SlipPrintHandOff.h"

#include "foundation/Global.h"
#include "foundation/SysFunc.h"
#include "print/PrintError.h"
#include "print/Prt_frm.h"
#include "slips/entry/Slip_frm.h"
#include "slips/print/Mit_prn.h"
#include "slips/print/SlipSelect_frm.h"
#include "slips/print/Slip_prn.h"

#include <QCheckBox>
#include <QLineEdit>

namespace zv::slipprint {

namespace {

// The screen's box as it stood when the printer was chosen for the run.
bool &dotPrinterBoxOfRun() {
    static bool ticked = false;
    return ticked;
}

QString withSlipNumber(const QString &description, long dno) {
    return description + QStringLiteral("\n伝票 No.%1 は印刷されていません。").arg(dno);
}

const bool slipPrintHandOffInstalled = [] {
    InstallSlipPrintServices();
    return true;
}();

}  // namespace

std::optional<slips::DeliveryLayout> ChooseDeliveryLayout(QWidget *parent) {
    SlipSelect_frm chooser(parent);
    if (!chooser.init(QStringLiteral("Nou"))) return slips::DeliveryLayout{gSlipLayout, false};
    SysFunc::ScaleForm(&chooser, programSession().gScreenScale);
    chooser.exec();
    if (SlipSelect_frm::gSelectForm == -1) return std::nullopt;
    // Enter has just set both results.
    if (SlipSelect_frm::gSelectSeikyu == -1) return slips::DeliveryLayout{gSlipLayout, true};
    return slips::DeliveryLayout{SlipSelect_frm::gSelectForm, false};
}

bool ChoosePrinter(QWidget *parent) {
    const auto *screen = qobject_cast<const slips::Slip_frm *>(parent);
    dotPrinterBoxOfRun() = screen && screen->chkPrt->isChecked();
    // The paper of the layout the run prints in (the markup notes; the
    // spreadsheet notes bring their own pages).
    Prt_frm choice(parent, QStringLiteral("納品書 %1").arg(gSlipLayout), Slip_prn::PaperOf(gSlipLayout), gSlipLayout);
    choice.exec();
    if (choice.Flag) gSaveSlipCopy = choice.SaveSlipCopy;
    return choice.Flag;
}

void PrintDeliveryNote(long dno, bool asInvoice) {
    Slip_prn prn;
    prn.DotPrinterBox = dotPrinterBoxOfRun();
    prn.AsInvoice = asInvoice;
    try {
        prn.PrintSlip(dno);
    } catch (const print::PrintError &e) {
        throw print::PrintError(e.number(), withSlipNumber(e.description(), dno));
    } catch (const db::DbError &e) {
        throw db::DbError(e.number(), withSlipNumber(e.description(), dno), e.source());
    }
}

void ShowQuotation(long dno, QWidget *parent) {
    auto *quotation = new Mit_prn(parent);
    quotation->setAttribute(Qt::WA_DeleteOnClose);
    quotation->pDno = dno;
    quotation->init();
    SysFunc::ScaleForm(quotation, programSession().gScreenScale);
    quotation->show();
    quotation->Text[0]->setFocus();
}

void InstallSlipPrintServices() {
    slips::SlipPrintServices &s = slips::slipPrintServices();
    s.chooseLayout = ChooseDeliveryLayout;
    s.choosePrinter = ChoosePrinter;
    s.printSlip = PrintDeliveryNote;
    s.showQuotation = ShowQuotation;
}

}  // namespace zv::slipprint
