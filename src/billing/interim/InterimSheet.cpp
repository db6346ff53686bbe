// The interim invoice on the common spreadsheet invoice "共通請求書",
// filled as the monthly one is (templates::FillCommonInvoice) with the
// period's amounts in row 13.

#include "billing/interim/InterimRun.h"

#include "billing/invoices/Invoice.h"
#include "billing/invoices/InvoiceAmounts.h"
#include "billing/templates/CommonInvoice.h"

namespace zv::interim {

void InterimRun::printCommonSheet(long torCode, long nouCode) {
    // The period row (month code 101) of the account.
    std::optional<invoices::InvoiceAmounts> amounts;
    if (const std::optional<invoices::MonthRow> row = invoices::ReadMonthRow(db(), office(), torCode, nouCode, 101))
        amounts = invoices::InvoiceAmounts::of(*row, nouCode == 0 || row->seiFlag == 2);
    templates::PrintCommonInvoice(session(), sheets_, rows_.Gather(torCode, nouCode, amounts), [this] { return InvoiceNumber(); });
}

}  // namespace zv::interim
