#pragma once
// The month of one invoice of the customer-specific spreadsheet invoices
// (layouts 11, 12 and 16): its totals from the customer's month row in
// the current office, and whether there is anything to bill.

#include "platform/Currency.h"

#include <QString>

namespace zv::invoices {
class InvoiceRun;
}

namespace zv::templates {

struct MonthTotals {
    Currency previous;   // the invoice before
    Currency receipts;   // received in the month
    Currency purchases;  // every line kind
    Currency tax;
    // Whether anything is billed: previous + purchases + tax - receipts
    // is not 0.
    bool due() const;
    Currency billed() const { return previous + purchases + tax - receipts; }
};

// The totals of the account (place 0: the customer's own) of month code
// `getudo` in gEigCode, all 0 without a month row; sets the run's
// TorZeituuchi from the customer.
MonthTotals ReadMonthTotals(invoices::InvoiceRun &run, long torCode, long nouCode, int getudo);

// The trimmed name of the place (nouCode not 0) or of the customer; ""
// without its row.
QString AccountNamae(long torCode, long nouCode);
// The account as a message names it: "得意先 12-3 山田商店 梅田店".
QString AccountName(long torCode, long nouCode);

}  // namespace zv::templates
