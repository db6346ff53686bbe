#pragma once
// The common invoice "共通請求書": one invoice, gathered first, filled into
// the template on Sheet1, 13 lines of two rows a page (rows 17 to 42), the
// head, the month's amounts in row 13 and the fixed texts of the files
// "403" and "404" on every page. Installed as the monthly run's common
// form; the interim run prints its invoices on it too.

#include "foundation/Session.h"

#include <QString>
#include <functional>

namespace zv::Excel {
class TemplateRun;
}

namespace zv::invoices {
struct Invoice;
}

namespace zv::templates {

class SheetPages;

// "2006年 4月 20日", "2006年 4月  5日"; in era mode "平成 18年 4月 末"
// (closing day 31 is the month's end: no "日"); the month of the
// session's fiscal year.
QString PeriodText(const Session &session, int month, int closingDay);

// The pages of the invoice from the value alone: the number goes on
// every page when they print.
void FillCommonInvoice(SheetPages &pages, const Session &session, const invoices::Invoice &invoice);

// Fills and prints the invoice (with `sheets`: among the run's books);
// `number` is taken once the template is open, so a missing template
// throws before a number is taken. True when it printed.
bool PrintCommonInvoice(const Session &session, Excel::TemplateRun *sheets, const invoices::Invoice &invoice,
                        const std::function<long()> &number);

}  // namespace zv::templates
