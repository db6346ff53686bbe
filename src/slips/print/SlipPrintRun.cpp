/*
 * Prints saved slips through a run object that borrows the global gSlipLayout. The constructor
 * records the layout, Prepare may replace it with the chosen style, and the destructor puts it
 * back. Print relies on Prepare having returned true.
 */
#include "slips/print/SlipPrintRun.h"

#include "foundation/Global.h"
#include "foundation/SysFunc.h"
#include "print/PB.h"
#include "print/PrintMessages.h"
#include "print/Prt_frm.h"
#include "print/dialog.h"
#include "slips/print/SlipSelect_frm.h"
#include "slips/print/Slip_prn.h"

namespace zv::slipprint {

namespace {
const QString DeliveryNotes = QStringLiteral("Nou");
}

bool StyleChooserOffered() {
    if (!StyleSetting(DeliveryNotes)) return false;
    const bool commonSpreadsheetNote = gDotPrinterOption && gCommonExcelSlip;
    // With both spreadsheet settings on and a page printer, layout 0 gets no chooser, while layout
    // 8 still does.
    return !(commonSpreadsheetNote && !dialog::IsDotPrinter() && gSlipLayout != 8);
}

SlipPrintRun::SlipPrintRun(QWidget *parent, bool dotPrinterBox)
    : parent_(parent), dotPrinterBox_(dotPrinterBox), savedLayout_(gSlipLayout) {}

// Running in the destructor, this also restores the layout after a cancelled choice or an
// exception.
SlipPrintRun::~SlipPrintRun() { gSlipLayout = savedLayout_; }

bool SlipPrintRun::Prepare() {
    // Cleared first, so that preparing the same run again does not inherit an earlier invoice
    // choice.
    asInvoice_ = false;
    if (StyleChooserOffered()) {
        SlipSelect_frm chooser(parent_);
        if (chooser.init(DeliveryNotes)) {
            SysFunc::ScaleForm(&chooser);
            chooser.exec();
            if (SlipSelect_frm::gSelectForm == -1) return false;
            // Enter on the chooser has just set both results.
            if (SlipSelect_frm::gSelectSeikyu == -1) asInvoice_ = true;
            else gSlipLayout = SlipSelect_frm::gSelectForm;
        }
    }
    Prt_frm printer(parent_);
    printer.exec();
    return printer.Flag;
}

void SlipPrintRun::Print(long dno) {
    Slip_prn prn;
    prn.DotPrinterBox = dotPrinterBox_;
    prn.AsInvoice = asInvoice_;
    prn.PrintSlip(dno);
}

bool PrintSavedSlip(long dno, QWidget *parent, bool dotPrinterBox) {
    SlipPrintRun run(parent, dotPrinterBox);
    if (!run.Prepare()) return false;
    try {
        run.Print(dno);
    } catch (const std::exception &e) {
        print::alert(PB::ErrorMessage(e) + QStringLiteral("\n伝票 No.%1 は印刷されていません。").arg(dno));
        return false;
    }
    return true;
}

}  // namespace zv::slipprint
