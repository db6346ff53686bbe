#pragma once
// A spreadsheet invoice form whose invoice prints on several sheets (the
// cover and statement of layout 16, the invoice and detail of layout 5)
// fills its sheet and hands it to the run, which prints the invoice's
// sheets together or none of them:
//
//   return HoldInvoiceSheet(run, TemplateName, inv.accountName(),
//                           [&](SheetPages &pages) { ... },  // filled now
//                           [&run](SheetPages &pages) { ... run.InvoiceNumber() ... });  // when it prints
//
// A value too wide for its boxes refuses the whole invoice, the message
// naming `who` and the value.

#include <QString>

#include <functional>

namespace zv::invoices {
class InvoiceRun;
}

namespace zv::templates {

class SheetPages;

// True when the sheet has pages and is held for the invoice; false when
// it has none or the invoice is refused.
bool HoldInvoiceSheet(invoices::InvoiceRun &run, const QString &templateName, const QString &who,
                      const std::function<void(SheetPages &)> &fill, std::function<void(SheetPages &)> opened);

}  // namespace zv::templates
