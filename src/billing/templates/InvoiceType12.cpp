// Invoice layout 12 on "ソルタ請求書": one line a sales-slip line of the
// month, 15 a page with the page's total, the same page twice side by
// side (columns A to Y and AC to BA).

#include "billing/invoices/Invoice.h"
#include "billing/invoices/InvoiceForms.h"
#include "billing/invoices/InvoiceRun.h"
#include "billing/templates/CustomerInvoiceSheets.h"
#include "billing/templates/MonthTotals.h"
#include "billing/templates/SheetCells.h"
#include "billing/templates/SheetPages.h"
#include "foundation/NumberMask.h"
#include "print/TextFit.h"

namespace zv::templates {

namespace {

// Defined above invoiceType12Installed because file-level constants are initialised in order, and
// Install is given this name while the program starts.
const QString TemplateName = QStringLiteral("ソルタ請求書");
constexpr int Slots = 15;
constexpr int FirstRow = 15;
// The row just under the 15 line rows, 15 to 29.
constexpr int TotalRow = 30;

// The cells of one half of the sheet.
struct Half {
    const char *name, *year, *month, *day, *page, *pageTotal, *cleared[2];
    const char *lineMonth, *lineDay, *hinNamae, *suu, *tanka;
    BoxColumns boxes;
    const char *lineRanges[3];
};

// Left half, then right. Each range in lineRanges must cover the cells FillInvoice12 writes in
// that half, R30:Y30 and AT30:BA30 being the boxes of the total.
const Half Halves[] = {
    {"A8", "I4", "L4", "O4", "V4", "G12", {"Q13", "U13"}, "A", "B", "D", "M", "O",
     {"R", "S", "T", "U", "V", "W", "X", "Y"}, {"A15:B29", "D15:Y29", "R30:Y30"}},
    {"AC8", "AK4", "AN4", "AQ4", "AX4", "AI12", {"AS13", "AW13"}, "AC", "AD", "AF", "AO", "AQ",
     {"AT", "AU", "AV", "AW", "AX", "AY", "AZ", "BA"}, {"AC15:AD29", "AF15:BA29", "AT30:BA30"}},
};

QString cell(const char *address) { return QString::fromLatin1(address); }

void putHeader(SheetPages &pages, const Session &session, const invoices::Invoice &inv, int page) {
    const QDate issue = inv.issueDate;
    for (const Half &h : Halves) {
        pages.put(cell(h.name), print::LineText(inv.to.namae, QStringLiteral("　様")));
        pages.put(cell(h.pageTotal), QString(""));
        // These two cells get no value later, so they stay blank.
        for (const char *c : h.cleared) pages.put(cell(c), QString(""));
        // Without a valid issue date the year, month and day are all left blank.
        pages.put(cell(h.year), issue.isValid() ? QString::number(ShownYear(session, issue.year(), issue.month(), issue.day())) : QString(""));
        pages.put(cell(h.month), issue.isValid() ? QString::number(issue.month()) : QString(""));
        pages.put(cell(h.day), issue.isValid() ? QString::number(issue.day()) : QString(""));
        pages.put(cell(h.page), QString::number(page));
        // A page with fewer than 15 lines writes nothing below its last one, so the rows are
        // emptied here first.
        for (const char *range : h.lineRanges) pages.put(cell(range), QString(""));
    }
}

}  // namespace

void FillInvoice12(SheetPages &pages, const Session &session, const invoices::Invoice &inv) {
    Currency pageTotal;
    // Runs from next() when a page starts. It holds pageTotal by reference, so each page counts
    // from zero.
    PageSlots paging(pages, Slots, [&](int page) {
        putHeader(pages, session, inv, page);
        pageTotal = Currency();
    });
    for (const invoices::SlipLine &l : inv.slipLines) {
        // Take the slot before adding the amount, since next() may start a page and zero the
        // total. The 16th line gets slot 0 of page 2, row 15 again.
        const int row = FirstRow + paging.next();
        pageTotal += l.amount;
        for (const Half &h : Halves) {
            pages.put(h.lineMonth, row, QString::number(l.date.month()));
            pages.put(h.lineDay, row, QString::number(l.date.day()));
            pages.put(h.hinNamae, row, l.hinNamae);
            pages.put(h.suu, row, QuantityText(session, l.suu, QStringLiteral("#,###")));
            pages.put(h.tanka, row, Utility::FormatMask(l.unitPrice, QStringLiteral("###,##0.00")));
            pages.putBoxes(h.boxes, row, l.amount);
            // Rewritten after each line, so the last line of the page leaves the full total:
            // amounts 300 and 200 write 300, then 500.
            pages.putBoxes(h.boxes, TotalRow, pageTotal);
            pages.put(cell(h.pageTotal), Utility::FormatMask(pageTotal, QStringLiteral("###,###,###")));
        }
    }
    paging.finish();
}

namespace {

bool printType12(invoices::InvoiceRun &run, long torCode, long nouCode, int) {
    const invoices::Invoice inv = run.GatherSlips(torCode, nouCode);
    // An invoice without amounts counts as zero billed and is not printed either.
    if (!Due(inv.amounts.value_or(invoices::InvoiceAmounts{}))) return false;
    return PrintSheet(PrintOptions::of(run.session()), run.Sheets(), TemplateName, inv.accountName(),
                      [&](SheetPages &pages) { FillInvoice12(pages, run.session(), inv); });
}

const bool invoiceType12Installed = invoices::InvoiceForms::Install(invoices::InvoiceForm::Layout12, &printType12, TemplateName);

}  // namespace

}  // namespace zv::templates
