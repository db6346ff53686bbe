#pragma once
// The cells of "共通請求書" that the monthly and interim common invoices
// and the sales slip printed as an invoice write alike: the page head
// (addressee, code, page, breakdown mark, the fixed texts of "403" and
// "404"), the product cells of a line and the page and running sums.
// Each writes its own number, dates, amounts row and the date, slip and
// kind columns.

#include "foundation/Session.h"
#include "platform/Currency.h"

#include <QDate>
#include <QString>

namespace zv::invoices {
struct InvoiceLine;
}

namespace zv::templates {

struct Addressee;
class SheetPages;

// The head of a page; the ranges of the amounts row, the lines and the
// sums emptied first. A `breakdown` (a place billed through its customer)
// says so in K8.
void PutInvoiceHead(SheetPages &pages, const Addressee &to, long torCode, long nouCode, int page, bool breakdown);

// The cells E, F, O, Q, S, T and V of a line (rows upper and upper + 1):
// the list price instead of the maker where the session prints list
// prices on slips; the line's tax under its amount when `showTax`, else
// nothing there.
void PutInvoiceLine(SheetPages &pages, const Session &session, const invoices::InvoiceLine &line, int upper, bool showTax);

// The amount and tax sums of the page (V43, V45) and of the invoice so
// far (V47, V49), written after every line.
class InvoiceSums {
public:
    void startPage() { pageAmount_ = pageTax_ = Currency(); }
    // A line that is no receipt counts; every line writes the sums.
    void addLine(SheetPages &pages, const invoices::InvoiceLine &line);

private:
    Currency pageAmount_, pageTax_, runningAmount_, runningTax_;
};

// "2006年 4月 " and the day: "20日", " 5日", or `monthEnd` on the 31st;
// in era mode the year of the era the day falls in ("平成 18年 4月 ").
QString YearMonthDayText(const Session &session, int year, int month, int day, const QString &monthEnd);

}  // namespace zv::templates
