#pragma once
// The pages of the customer-specific spreadsheet invoices, layouts 11
// ("ベスカ請求書"), 12 ("ソルタ請求書") and 16 ("ロデナ請求書_鏡" and
// "ロデナ請求書"), filled from the invoice value alone: gathered with its
// slip lines (InvoiceRun::GatherSlips), they read nothing while they fill.
// The invoice number goes on the sheets of layout 16 when they print.

#include "foundation/Session.h"

namespace zv::invoices {
struct Invoice;
}

namespace zv::templates {

class SheetPages;

void FillInvoice11(SheetPages &pages, const Session &session, const invoices::Invoice &invoice);
void FillInvoice12(SheetPages &pages, const Session &session, const invoices::Invoice &invoice);
void FillInvoice16Cover(SheetPages &pages, const Session &session, const invoices::Invoice &invoice);
void FillInvoice16Statement(SheetPages &pages, const Session &session, const invoices::Invoice &invoice);

}  // namespace zv::templates
