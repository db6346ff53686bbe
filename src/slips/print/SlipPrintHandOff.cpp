/*
 * Supplies the four functions the slip screen calls to choose a style, choose a printer, print a
 * note and open a quotation. The results travel by value: the DeliveryLayout from the style choice
 * feeds the printer choice, and the caller puts both answers into the DeliveryNotePrint for each
 * slip. Nothing is remembered here between calls, so a choice lasts only as long as the caller
 * keeps it. An empty result from either choice means the user backed out.
 */
#include "slips/print/SlipPrintHandOff.h"

#include "foundation/GuardedApplication.h"
#include "foundation/SysFunc.h"
#include "platform/Currency.h"
#include "print/PrintError.h"
#include "print/Prt_frm.h"
#include "slips/print/Mit_prn.h"
#include "slips/print/SlipSelect_frm.h"
#include "slips/print/Slip_prn.h"

#include <QLineEdit>
#include <memory>

namespace zv::slipprint {

namespace {

QString withSlipNumber(const QString &description, long dno) {
    return description + QStringLiteral("\n伝票 No.%1 は印刷されていません。").arg(dno);
}

}  // namespace

std::optional<slips::DeliveryLayout> ChooseDeliveryLayout(const Session &session, QWidget *parent, int configuredLayout) {
    SlipSelect_frm chooser(parent);
    // A kind without a settings row is no cancellation: the run goes on in the configured layout.
    // Only the empty choice below stops it.
    if (!chooser.init(session, QStringLiteral("Nou"))) return slips::DeliveryLayout{configuredLayout, false};
    Currency scale = session.gScreenScale;  // 0 counts as 1 for this window
    SysFunc::ScaleForm(&chooser, scale);
    const auto choice = chooser.choose();
    if (!choice) return std::nullopt;
    // For the invoice entry form holds -9, which is no layout number, so the configured layout is
    // passed on beside the flag.
    if (choice->invoice) return slips::DeliveryLayout{configuredLayout, true};
    return slips::DeliveryLayout{choice->form, false};
}

std::optional<slips::PrinterChoice> ChoosePrinter(QWidget *parent, const slips::DeliveryLayout &chosen) {
    // The paper of the form the run prints on, markup or spreadsheet: the
    // pages come out on the paper the choice holds.
    // The invoice keeps its printer choice under its own name and offers
    // no copy of a delivery note.
    const bool invoice = chosen.asInvoice;
    Prt_frm choice(parent, invoice ? Slip_prn::InvoiceName() : Slip_prn::NoteName(chosen.layout),
                   invoice ? Slip_prn::InvoicePaper() : Slip_prn::ChoicePaperOf(chosen.layout),
                   invoice ? 0 : chosen.layout);
    choice.exec();
    if (!choice.Flag) return std::nullopt;
    return slips::PrinterChoice{choice.SaveSlipCopy};
}

void PrintDeliveryNote(const Session &session, const slips::DeliveryNotePrint &print) {
    const long dno = print.dno;
    Slip_prn prn(session, {.dotPrinterBox = print.dotPrinterBox,
                           .asInvoice = print.asInvoice,
                           .saveSlipCopy = print.printer.saveCopy,
                           .sheets = print.sheets});
    // Errors keep their type, number and source, so a caller can still tell them apart; only the
    // text grows. CurrencyOverflow carries no slip, so it leaves as a PrintError with the Overflow
    // number.
    try {
        prn.PrintSlip(dno, print.layout);
    } catch (const print::PrintError &e) {
        throw print::PrintError(e.number(), withSlipNumber(e.description(), dno));
    } catch (const db::DbError &e) {
        throw db::DbError(e.number(), withSlipNumber(e.description(), dno), e.source());
    } catch (const CurrencyOverflow &) {
        throw print::PrintError(print::printerr::Overflow, withSlipNumber(MoneyOutOfRangeText(), dno));
    }
}

void ShowQuotation(const Session &session, long dno, QWidget *parent) {
    // show() returns at once and the window outlives this function, hence the heap object that
    // deletes itself on closing.
    auto *quotation = new Mit_prn(session, parent);
    quotation->setAttribute(Qt::WA_DeleteOnClose);
    quotation->pDno = dno;
    quotation->init();
    Currency scale = session.gScreenScale;  // 0 counts as 1 for this window
    SysFunc::ScaleForm(quotation, scale);
    quotation->show();
    quotation->Text[0]->setFocus();
}

std::shared_ptr<const slips::SlipPrintServices> SlipPrintHandOffs() {
    // The functions are matched to the members by position, so their order here must follow the
    // struct's.
    return std::make_shared<const slips::SlipPrintServices>(
        slips::SlipPrintServices{ChooseDeliveryLayout, ChoosePrinter, PrintDeliveryNote, ShowQuotation});
}

}  // namespace zv::slipprint
