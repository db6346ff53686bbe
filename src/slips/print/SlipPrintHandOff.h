#pragma once
// What the delivery notes give the slip screen's print hand-offs
// (slips/entry/SlipPrinting.h); the program hands them to its work with
// its session's services (Services::slipPrinting). After F9 on a sales
// slip, and for a range of slips, the screen calls them in this order:
//   ChooseDeliveryLayout  the style chooser "納品書選択" (only when offered)
//   ChoosePrinter         the printer choice; it also answers whether the
//                         note is also to be saved as a copy
//   PrintDeliveryNote     the note of each slip, with what the choice answered
//                         and the screen's box "ﾄﾞｯﾄﾌﾟﾘﾝﾀｰ" as it stood
// After F9 on an estimate it opens the quotation window (ShowQuotation).
// The invoice entry of the chooser counts for the run it was chosen for
// and for no later print.

#include "slips/entry/SlipPrinting.h"

#include <memory>

namespace zv::slipprint {

std::optional<slips::DeliveryLayout> ChooseDeliveryLayout(const Session &session, QWidget *parent, int configuredLayout);
// The printer choice opens on the paper of what prints: the layout's
// note, or the invoice form when the slip is printed as an invoice.
std::optional<slips::PrinterChoice> ChoosePrinter(QWidget *parent, const slips::DeliveryLayout &chosen);
// Prints a slip of the session's office in the print's layout, or as an
// invoice. An error is thrown on with the slip's number added to its
// description (db::DbError, print::PrintError).
void PrintDeliveryNote(const Session &session, const slips::DeliveryNotePrint &print);

// Opens the quotation window of estimate `dno` beside the screen.
void ShowQuotation(const Session &session, long dno, QWidget *parent);

// These, as the slip screen's hand-offs.
std::shared_ptr<const slips::SlipPrintServices> SlipPrintHandOffs();

}  // namespace zv::slipprint
