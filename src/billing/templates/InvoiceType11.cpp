// Invoice layout 11 on "ベスカ請求書": the previous invoice, the month's
// receipts, one line a sales slip and the month's tax, each amount in
// seven boxes; 19 lines of three rows a page.

#include "billing/invoices/Invoice.h"
#include "billing/invoices/InvoiceForms.h"
#include "billing/invoices/InvoiceRun.h"
#include "billing/templates/CustomerInvoiceSheets.h"
#include "billing/templates/MonthTotals.h"
#include "billing/templates/SheetPages.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"

#include <map>
#include <utility>
#include <vector>

namespace zv::templates {

namespace {

const QString TemplateName = QStringLiteral("ベスカ請求書");
constexpr int Slots = 19;
constexpr int FirstRow = 44;
constexpr int TaxRow = 101;

void putBoxes(SheetPages &pages, int row, Currency amount) {
    pages.putBoxes({"AF", "AH", "AI", "AJ", "AK", "AL", "AM"}, row, amount);
}

void putHeader(SheetPages &pages, const Session &session, const invoices::Invoice &inv) {
    const int month = inv.month;
    const int day = inv.closingDay;
    pages.put(QStringLiteral("A24"), inv.to.namae);
    pages.put(QStringLiteral("G29"), QString::number(ShownYear(session, YearOfMonth(session, month), month, day)));
    pages.put(QStringLiteral("L29"), QString::number(month));
    pages.put(QStringLiteral("P29"), day == 31 ? QStringLiteral("末") : Utility::RightFormat(Currency(long(day)), QStringLiteral("##")));
    for (const char *range : {"A44:C101", "E47:E101", "T44:AT101", "AF44:AM101", "AO44:AO101"})
        pages.put(QString::fromLatin1(range), QString(""));
}

struct SlipRow {
    QDate hizuke;
    long dno;
    Currency amount;
};

// One row a sales slip, in date and slip order: the amount of its lines.
std::vector<SlipRow> slipRows(const invoices::Invoice &inv) {
    std::map<std::pair<QDate, long>, Currency> slips;
    for (const invoices::SlipLine &l : inv.slipLines) slips[{l.date, l.dno}] += l.amount;
    std::vector<SlipRow> rows;
    for (const auto &[slip, amount] : slips) rows.push_back({slip.first, slip.second, amount});
    return rows;
}

}  // namespace

// The first page opens with the amount billed, the previous invoice and
// the month's own receipts (those of this account and office only; a
// place billed through its customer has neither).
void FillInvoice11(SheetPages &pages, const Session &session, const invoices::Invoice &inv) {
    const invoices::InvoiceAmounts t = inv.amounts.value_or(invoices::InvoiceAmounts{});
    PageSlots paging(pages, Slots, [&](int) { putHeader(pages, session, inv); });
    const auto row = [&] { return FirstRow + 3 * paging.next(); };
    const int previous = row();
    pages.put(QStringLiteral("K37"), Utility::FormatMask(t.Billed, QStringLiteral("##,###,###")));
    pages.put("E", previous, QStringLiteral("前月請求"));
    putBoxes(pages, previous, t.PrevBilled);
    if (!t.Received.isZero()) {
        const int receipts = row();
        pages.put("E", receipts, QStringLiteral("入金合計"));
        putBoxes(pages, receipts, -t.Received);
    }
    const std::vector<SlipRow> rows = slipRows(inv);
    for (const SlipRow &r : rows) {
        const int line = row();
        pages.put("A", line, QString::number(r.hizuke.month()));
        pages.put("C", line, QString::number(r.hizuke.day()));
        pages.put("E", line, QStringLiteral("No.") + QString::number(r.dno));
        putBoxes(pages, line, r.amount);
    }
    if (!rows.empty()) {
        pages.put("E", TaxRow, QStringLiteral("消費税 ( %1% )").arg(Utility::TrimStr(session.gTaxRateAfter)));
        putBoxes(pages, TaxRow, t.Tax);
    }
    paging.finish();
}

namespace {

bool printType11(invoices::InvoiceRun &run, long torCode, long nouCode, int) {
    const invoices::Invoice inv = run.GatherSlips(torCode, nouCode);
    if (!Due(inv.amounts.value_or(invoices::InvoiceAmounts{}))) return false;
    return PrintSheet(PrintOptions::of(run.session()), run.Sheets(), TemplateName, inv.accountName(),
                      [&](SheetPages &pages) { FillInvoice11(pages, run.session(), inv); });
}

const bool invoiceType11Installed = invoices::InvoiceForms::Install(invoices::InvoiceForm::Layout11, &printType11, TemplateName);

}  // namespace

}  // namespace zv::templates
