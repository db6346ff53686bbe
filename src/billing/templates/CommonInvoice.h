#pragma once
// The common invoice "共通請求書": one invoice of the run (its lines in
// Mei) filled into the template on Sheet1, 13 lines of two rows a page
// (rows 17 to 42), the head, the month's amounts in row 13 and the fixed
// texts of the files "403" and "404" on every page. Installed as the
// run's common form; these parts are open for the tests.

#include <QString>

#include "foundation/Session.h"

namespace zv::invoices {
class InvoiceRun;
}

namespace zv::templates {

// "2006年 4月 20日", "2006年 4月  5日"; in era mode "平成 18年 4月 末"
// (closing day 31 is the month's end: no "日"); the month of the
// session's fiscal year.
QString PeriodText(const Session &session, int month, int closingDay);

// Fills and prints the invoice of the customer (place 0: its own) whose
// lines stand in Mei; true when it printed. A missing template throws
// before the invoice number is taken.
bool PrintCommonInvoice(invoices::InvoiceRun &run, long torCode, long nouCode);

}  // namespace zv::templates
