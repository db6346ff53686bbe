// The interim invoice on the common spreadsheet invoice "共通請求書",
// filled as the monthly one is (templates::FillCommonInvoice) with the
// period's amounts in row 13.

#include "billing/interim/InterimRun.h"

#include "billing/invoices/Invoice.h"
#include "billing/invoices/InvoiceAmounts.h"
#include "billing/templates/CommonInvoice.h"

namespace zv::interim {

void InterimRun::printCommonSheet(long torCode, long nouCode, bool summary) {
    templates::PrintCommonInvoice(session(), sheets_, rows_.gathering().withLines(torCode, nouCode, summary, periodAmounts(torCode, nouCode)),
                                  [this] { return InvoiceNumber(); });
}

}  // namespace zv::interim
