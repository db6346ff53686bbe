#pragma once
// The month of one invoice of the customer-specific spreadsheet invoices
// (layouts 11, 12 and 16): the sheet's amounts by the invoice rule (a
// delivery place billed through its customer brings no balance of its
// own), and whether there is anything to bill.

#include "billing/invoices/InvoiceAmounts.h"
#include "platform/db/Database.h"

#include <QString>

namespace zv::invoices {
class InvoiceRun;
}

namespace zv::templates {

// The amounts of the sheet printing now (all 0 without a month row);
// sets the run's TorZeituuchi from the customer.
invoices::InvoiceAmounts ReadMonthTotals(invoices::InvoiceRun &run, long torCode, long nouCode);
// Whether a sheet of these amounts bills anything.
inline bool Due(const invoices::InvoiceAmounts &a) { return !a.Billed.isZero(); }

// The trimmed name of the place (nouCode not 0) or of the customer; ""
// without its row.
QString AccountNamae(db::Database &db, long torCode, long nouCode);
// The account as a message names it: "得意先 12-3 山田商店 梅田店".
QString AccountName(db::Database &db, long torCode, long nouCode);

}  // namespace zv::templates
