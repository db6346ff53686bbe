/*
 * Lays one gathered invoice out as pages of cells and installs its printing as an invoice form.
 * Each line first asks PageSlots for a slot; when that starts a page, the callback restarts the
 * page sums and writes the head, which blanks the line area, before the line goes in. The sums are
 * rewritten after each line, so the last line on a page leaves the figures that print. Filling
 * needs no invoice number; a separate callback draws it.
 */
#include "billing/templates/CommonInvoice.h"

#include "billing/invoices/Invoice.h"
#include "billing/invoices/InvoiceForms.h"
#include "billing/invoices/InvoiceRun.h"
#include "billing/templates/InvoiceSheet.h"
#include "billing/templates/SheetPages.h"
#include "billing/templates/SlipSheet.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"

namespace zv::templates {

namespace {

const QString TemplateName = QStringLiteral("共通請求書");
// Two rows a line: 17 + 2 x 13 - 1 = 42, the last line row PutInvoiceHead blanks, so a change here
// must be matched there.
constexpr int LinesPerPage = 13;
constexpr int FirstLineRow = 17;
const QString Amount = QStringLiteral("###,###,##0");
const QString Blankable = QStringLiteral("###,###,###");

void putHeader(SheetPages &pages, const Session &session, const invoices::Invoice &inv, const Addressee &to, int page) {
    // Comes first because it blanks row 13, where the amounts below go.
    PutInvoiceHead(pages, to, inv.torCode, inv.nouCode, page, inv.breakdown);
    pages.put(QStringLiteral("V2"), inv.issueDate.toString(QStringLiteral("yyyy/M/d")));
    pages.put(QStringLiteral("K4"), PeriodText(session, inv.month, inv.closingDay));
    if (!inv.amounts) return;  // no month row: the row stays empty
    const invoices::InvoiceAmounts &a = *inv.amounts;
    const std::pair<const char *, Currency> cells[] = {
        {"A13", a.PrevBilled}, {"D13", a.Received},         {"G13", a.CarriedOver},    {"J13", a.Purchases},
        {"M13", a.ReturnsDiscounts}, {"P13", a.Tax}, {"T13", a.PurchasesTotal}, {"V13", a.Billed},
    };
    for (const auto &[cell, amount] : cells) pages.put(QString::fromLatin1(cell), Utility::FormatMask(amount, Amount));
}

// The date and slip number a line shows: each only where it changes. On
// the summary the sales show no date; from the first receipt on, every
// line does.
class RepeatTexts {
public:
    explicit RepeatTexts(bool summary) : summary_(summary) {}

    void next(const invoices::InvoiceLine &l, QString &date, QString &slip) {
        // Forgetting the last date makes the first receipt show its own, even on the same day as
        // the sale above it. A second receipt on that day shows none.
        if (l.receipt() && !receiptSeen_) {
            lastDate_ = QDate(1990, 1, 1);
            receiptSeen_ = true;
        }
        date = slip = QString("");
        if ((!summary_ || receiptSeen_) && l.date.isValid() && l.date != lastDate_) {
            lastDate_ = l.date;
            date = l.date.toString(QStringLiteral("MM/dd"));
        }
        // Compared with the line before only, and not reset at a page break: a slip running on to
        // the next page does not repeat its number there.
        if (l.dno != lastDno_) {
            lastDno_ = l.dno;
            slip = QString::number(l.dno);
        }
    }

private:
    const bool summary_;
    QDate lastDate_{1990, 1, 1};
    bool receiptSeen_ = false;
    long lastDno_ = 0;
};

void putSummaryLine(SheetPages &pages, const invoices::Invoice &inv, const invoices::InvoiceLine &l, int upper) {
    pages.put("D", upper, Utility::FormatMask(Currency(long(l.kubun)), QStringLiteral("00")));
    pages.put("F", upper, l.hinNamae);
    pages.put("V", upper, Utility::FormatMask(l.amount, Amount));
    pages.put("Q", upper + 1, inv.showsTax(l) ? Utility::FormatMask(l.tax, Blankable) : QString(""));
}

}  // namespace

QString PeriodText(const Session &session, int month, int closingDay) {
    return YearMonthDayText(session, YearOfMonth(session, month), month, closingDay, QStringLiteral("末"));
}

void FillCommonInvoice(SheetPages &pages, const Session &session, const invoices::Invoice &inv) {
    const Addressee to = SheetAddressee(inv.to);
    InvoiceSums sums;
    PageSlots paging(pages, LinesPerPage, [&](int page) {
        sums.startPage();
        putHeader(pages, session, inv, to, page);
    });
    // No line would ask for a slot, so one is taken here just to start page 1.
    if (inv.lines.empty()) paging.next();  // the head alone
    RepeatTexts repeat(inv.summary);
    for (const invoices::InvoiceLine &l : inv.lines) {
        // Slot 0 gives rows 17 and 18, slot 12 rows 41 and 42. Nothing of the line may be put
        // before this call, as a new page's head would blank it.
        const int upper = FirstLineRow + 2 * paging.next();
        QString date, slip;
        repeat.next(l, date, slip);
        pages.put("A", upper, date);
        pages.put("B", upper, slip);
        if (inv.summary) {
            putSummaryLine(pages, inv, l, upper);
        } else {
            pages.put("D", upper, QString::number(l.kubun));
            PutInvoiceLine(pages, session, l, upper, inv.showsTax(l));
        }
        sums.addLine(pages, l);
    }
    paging.finish();
}

bool PrintCommonInvoice(const Session &session, Excel::TemplateRun *sheets, const invoices::Invoice &invoice,
                        const std::function<long()> &number) {
    // number() is called once, and its one value goes on all the pages.
    return PrintSheet(
        PrintOptions::of(session), sheets, TemplateName, invoice.accountName(),
        [&](SheetPages &pages) { FillCommonInvoice(pages, session, invoice); },
        [&](SheetPages &pages) { pages.putOnEveryPage(QStringLiteral("U1"), QString::number(number())); });
}

namespace {

// The variable exists for its initialiser, which installs the form at program start.
const bool commonInvoiceInstalled = invoices::InvoiceForms::Install(
    invoices::InvoiceForm::Common,
    [](invoices::InvoiceRun &run, long torCode, long nouCode, int) {
        return PrintCommonInvoice(run.session(), run.Sheets(), run.Gather(torCode, nouCode), [&run] { return run.InvoiceNumber(); });
    },
    TemplateName);

}  // namespace

}  // namespace zv::templates
