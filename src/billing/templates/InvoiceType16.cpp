// Invoice layout 16: the cover "ロデナ請求書_鏡" with the month's totals
// (two copies, the second 67 rows lower) and the statement "ロデナ請求書"
// with one line a sales-slip line, 30 lines of two rows a page. Both
// bear the invoice's number; each invoice of a customer (the summary,
// each place's) has its own. The two print together or not at all: a
// statement refused keeps its cover back too, and the number is taken
// only when they print.

#include "billing/invoices/Invoice.h"
#include "billing/invoices/InvoiceForms.h"
#include "billing/invoices/InvoiceRun.h"
#include "billing/templates/CustomerInvoiceSheets.h"
#include "billing/templates/HeldInvoiceSheet.h"
#include "billing/templates/MonthTotals.h"
#include "billing/templates/SheetCells.h"
#include "billing/templates/SheetPages.h"
#include "foundation/ItemQueries.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "ledgers/engine/ClosingBalance.h"
#include "print/TextFit.h"

namespace zv::templates {

namespace {

const QString CoverName = QStringLiteral("ロデナ請求書_鏡");
const QString StatementName = QStringLiteral("ロデナ請求書");
constexpr int CopyRows = 67;
constexpr int Slots = 30;
constexpr int FirstRow = 14;
constexpr int TotalRow = 74;
constexpr BoxColumns Boxes = {"W", "X", "Y", "Z", "AA", "AB", "AC", "AD"};

QString honorific(const slipprint::Addressee &customer) {
    return customer.keishoCode == 1 ? QStringLiteral("  様") : QStringLiteral("  御中");
}

// The issue date: "2024年6月25日" (the year as the calendar setting shows
// it); today's date when the run has no valid one.
QString issueText(const Session &session, const QDate &issue) {
    const QDate d = issue.isValid() ? issue : QDate::currentDate();
    const int year = issue.isValid() ? ShownYear(session, d.year(), d.month(), d.day()) : d.year();
    return QStringLiteral("%1年%2月%3日").arg(year).arg(d.month()).arg(d.day());
}

void putCopies(SheetPages &pages, const char *column, int row, const print::LineText &text) {
    pages.put(column, row, text);
    pages.put(column, row + CopyRows, text);
}
void putCopies(SheetPages &pages, const char *column, int row, const QString &text) {
    putCopies(pages, column, row, print::LineText(text, QString()));
}

}  // namespace

void FillInvoice16Cover(SheetPages &pages, const Session &session, const invoices::Invoice &inv) {
    // The amounts by the invoice rule: a place billed through its customer
    // brings no balance of its own.
    const invoices::InvoiceAmounts t = inv.amounts.value_or(invoices::InvoiceAmounts{});
    QString code = Utility::FormatMask(Currency(inv.torCode), QStringLiteral("#######"));
    if (inv.nouCode != 0) code += QStringLiteral(" - ") + QString::number(inv.nouCode);
    // The customer's own address, on a place's cover too.
    const slipprint::Addressee &tor = inv.customer;
    putCopies(pages, "G", 3, options::ZipText(tor.yubin));
    putCopies(pages, "E", 6, tor.addr1);
    putCopies(pages, "E", 10, tor.addr2);
    // Only the name is ever cut.
    putCopies(pages, "E", 14, print::LineText(tor.namae, QLatin1Char(' ') + tor.tenmei + honorific(tor)));
    putCopies(pages, "AH", 42, issueText(session, inv.issueDate));
    putCopies(pages, "AP", 42, code);
    putCopies(pages, "BB", 42, Utility::FormatMask(Currency(long(inv.customerSlips)), QStringLiteral("#####")));
    const std::pair<const char *, Currency> amounts[] = {
        {"B", t.PrevBilled}, {"J", t.Received}, {"R", t.ReturnsDiscounts}, {"Z", t.CarriedOver},
        {"AH", t.Purchases}, {"AP", t.Tax},     {"AX", t.Billed},
    };
    for (const auto &[column, amount] : amounts)
        putCopies(pages, column, 49, Utility::RightFormat(amount, QStringLiteral("###,###,##0")));
    pages.endPage();
}

namespace {

bool printCover(invoices::InvoiceRun &run, long torCode, long nouCode, int) {
    const invoices::Invoice inv = run.GatherSlips(torCode, nouCode);
    const invoices::InvoiceAmounts t = inv.amounts.value_or(invoices::InvoiceAmounts{});
    // Nothing to bill: the balance of the month without its returns and
    // discounts, which the cover's test leaves out.
    if (ledgers::ClosingBalance({t.PrevBilled, t.Purchases, t.Tax, t.Received}).isZero()) return false;
    return HoldInvoiceSheet(
        run, CoverName, inv.accountName(), [&](SheetPages &pages) { FillInvoice16Cover(pages, run.session(), inv); },
        [&run](SheetPages &pages) {
            const QString number = QString::number(run.InvoiceNumber());
            pages.putOnEveryPage(QStringLiteral("AW42"), number);
            pages.putOnEveryPage(QStringLiteral("AW%1").arg(42 + CopyRows), number);
        });
}

void putStatementHeader(SheetPages &pages, const Session &session, const invoices::Invoice &inv,
                        const invoices::InvoiceAmounts &t, int page) {
    const slipprint::Addressee &tor = inv.customer;
    pages.put(QStringLiteral("A2"), QStringLiteral("〒") + tor.yubin);
    pages.put(QStringLiteral("A3"), tor.addr1);
    pages.put(QStringLiteral("A4"), tor.addr2);
    pages.put(QStringLiteral("A5"), tor.namae);
    pages.put(QStringLiteral("N5"), honorific(tor));
    const QDate issue = inv.issueDate;
    const bool valid = issue.isValid();
    pages.put(QStringLiteral("X2"), valid ? QString::number(ShownYear(session, issue.year(), issue.month(), issue.day())) : QString(""));
    pages.put(QStringLiteral("AA2"), valid ? QString::number(issue.month()) : QString(""));
    pages.put(QStringLiteral("AC2"), valid ? QString::number(issue.day()) : QString(""));
    pages.put(QStringLiteral("X4"), QString::number(page));
    const int day = inv.closingDay;
    pages.put(QStringLiteral("E8"), QStringLiteral("%1月度 %2日締分")
                                        .arg(inv.month)
                                        .arg(day == 31 ? QStringLiteral("末") : QString::number(day)));
    const bool first = page == 1;
    pages.put(QStringLiteral("G11"),
              first ? QStringLiteral("¥") + Utility::FormatMask(t.PurchasesTotal, QStringLiteral("###,###,##0")) : QString(""));
    pages.put(QStringLiteral("V12"), first ? Utility::TrimStr(session.gTaxRateAfter) : QString(""));
    pages.put(QStringLiteral("Z12"), first ? Utility::FormatMask(t.Tax, QStringLiteral("###,###,##0")) : QString(""));
    for (const char *range : {"A14:AD72", "D73", "W74:AD74"}) pages.put(QString::fromLatin1(range), QString(""));
}

}  // namespace

void FillInvoice16Statement(SheetPages &pages, const Session &session, const invoices::Invoice &inv) {
    const invoices::InvoiceAmounts totals = inv.amounts.value_or(invoices::InvoiceAmounts{});
    Currency pageTotal;
    PageSlots paging(pages, Slots, [&](int page) {
        putStatementHeader(pages, session, inv, totals, page);
        pageTotal = Currency();
    });
    int number = 0;
    for (const invoices::SlipLine &l : inv.slipLines) {
        const int row = FirstRow + 2 * paging.next();
        pages.put("A", row, QString::number(l.date.month()));
        pages.put("B", row, QString::number(l.date.day()));
        pages.put("C", row, QString::number(++number));
        pages.put("D", row, l.hinNamae);
        pages.put("D", row + 1, l.remark);
        pages.put("N", row, QuantityText(session, l.suu, QStringLiteral("#,###")));
        pages.put("R", row, Utility::FormatMask(l.unitPrice, QStringLiteral("#,###,##0.00")));
        pageTotal += l.amount;
        pages.putBoxes(Boxes, row, l.amount);
        pages.putBoxes(Boxes, TotalRow, pageTotal);
    }
    paging.finish();
}

namespace {

bool printStatement(invoices::InvoiceRun &run, long torCode, long nouCode, int) {
    const invoices::Invoice inv = run.GatherSlips(torCode, nouCode);
    if (!Due(inv.amounts.value_or(invoices::InvoiceAmounts{}))) return false;
    return HoldInvoiceSheet(
        run, StatementName, inv.accountName(), [&](SheetPages &pages) { FillInvoice16Statement(pages, run.session(), inv); },
        [&run](SheetPages &pages) { pages.putOnEveryPage(QStringLiteral("X3"), QString::number(run.InvoiceNumber())); });
}

const bool invoiceType16Installed = invoices::InvoiceForms::Install(invoices::InvoiceForm::Layout16Cover, &printCover, CoverName) &&
                       invoices::InvoiceForms::Install(invoices::InvoiceForm::Layout16Detail, &printStatement, StatementName);

}  // namespace

}  // namespace zv::templates
