// Invoice layout 5 on spreadsheets: "ガモル請求書", the invoice with the
// month's account and one row a slip (forty a page in two halves), and
// "ガモル請求明細", every line of the invoice (37 a page) with a
// subtotal under each slip. The two print together or not at all.

#include "billing/invoices/Invoice.h"
#include "billing/invoices/InvoiceForms.h"
#include "billing/invoices/InvoiceRun.h"
#include "billing/templates/HeldInvoiceSheet.h"
#include "billing/templates/InvoiceSheet.h"
#include "billing/templates/SheetCells.h"
#include "billing/templates/SheetPages.h"
#include "billing/templates/SlipSheet.h"
#include "foundation/NumberMask.h"
#include "print/TextFit.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

namespace zv::templates {

namespace {

const QString InvoiceName = QStringLiteral("ガモル請求書");
const QString DetailName = QStringLiteral("ガモル請求明細");
constexpr int SlipsPerPage = 40;
constexpr int SlipsPerHalf = 20;
// Each half fills rows 25 to 44, the B25:P44 that the page head empties.
constexpr int FirstSlipRow = 25;
constexpr int LinesPerPage = 37;
const QString Amount = QStringLiteral("###,###,##0");
const QString Blankable = QStringLiteral("##,###,###");

QString dateText(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString(""); }

// "20日 締切分", "末 締切分".
QString closingText(int day) {
    return (day == 31 ? QStringLiteral("末") : Utility::RightFormat(Currency(long(day)), QStringLiteral("##")) + QStringLiteral("日")) +
           QStringLiteral(" 締切分");
}

// A slip of the invoice, or on the summary a delivery place billed
// through the customer (its name, no number or date).
struct SlipRow {
    long dno;
    QDate hizuke;
    Currency amount, tax;
    // Empty for a slip; when set, it is printed in the number column instead of dno.
    std::optional<QString> place;
};

// The invoice's lines by slip (number and date) and the place lines, in
// slip number order, the lines without a date first.
std::vector<SlipRow> slipRows(const invoices::Invoice &inv) {
    using Key = std::tuple<long, bool, QDate, invoices::InvoiceLine::Kind>;
    std::map<Key, SlipRow> rows;
    for (const invoices::InvoiceLine &l : inv.lines) {
        const bool place = l.kind == invoices::InvoiceLine::Kind::Place;
        // The first line of a slip creates its row with zero sums and later lines find that row
        // again, so lines of 1000 and 500 on one slip give a single row of 1500.
        SlipRow &r = rows.try_emplace(Key{l.dno, l.date.isValid(), l.date, l.kind}, SlipRow{l.dno, l.date, {}, {}, {}})
                         .first->second;
        r.amount += l.amount;
        r.tax += l.tax;
        if (place) r.place = l.hinNamae.trimmed();  // a place has one line
    }
    std::vector<SlipRow> ordered;
    for (const auto &[key, row] : rows) ordered.push_back(row);
    return ordered;
}

void putInvoiceHeader(SheetPages &pages, const Session &session, const invoices::Invoice &inv, const Addressee &to, int page) {
    // Emptied on each page, since a page with fewer than 40 slips leaves its remaining rows
    // unwritten.
    for (const char *range : {"B19:P19", "B21:P21", "B25:P44", "N46:P47", "N48"}) pages.put(QString::fromLatin1(range), QString(""));
    // When the addressee was not found, the address cells are not touched and keep what they hold.
    if (to.found) {
        pages.put(QStringLiteral("B2"), to.yubin);
        pages.put(QStringLiteral("B4"), to.addr1);
        pages.put(QStringLiteral("B7"), to.addr2);
        pages.put(QStringLiteral("B10"), to.nameLine());
        if (!to.contact.isEmpty()) pages.put(QStringLiteral("B13"), to.contactLine());
    }
    pages.put(QStringLiteral("P2"), QStringLiteral("ﾍﾟｰｼﾞ ") + QString::number(page));
    const int month = inv.month;
    const int day = inv.closingDay;
    pages.put(QStringLiteral("I4"), YearMonthDayText(session, YearOfMonth(session, month), month, day, QStringLiteral("末")) + QStringLiteral(" 締切分"));
    const invoices::InvoiceAmounts amounts = inv.amounts.value_or(invoices::InvoiceAmounts{});
    // Four a row, each in the room of eleven figures.
    const std::pair<const char *, Currency> cells[] = {
        {"B19", amounts.PrevBilled}, {"F19", amounts.Received}, {"J19", amounts.CarriedOver},    {"N19", amounts.Purchases},
        {"B21", amounts.ReturnsDiscounts}, {"F21", amounts.Tax}, {"J21", amounts.PurchasesTotal}, {"N21", amounts.Billed},
    };
    // The month's account stands on page 1 only; later pages show a dash in each of the eight
    // cells.
    for (const auto &[cell, amount] : cells)
        pages.put(QString::fromLatin1(cell), page == 1 ? Utility::FormatMask(amount, Amount) : QStringLiteral("－"));
}

void fillInvoice(SheetPages &pages, const Session &session, const invoices::Invoice &inv) {
    const std::vector<SlipRow> rows = slipRows(inv);
    const Addressee to = SheetAddressee(inv.to);
    // The tax of the invoice comes from its amounts, not from adding up the rows, so P47 does not
    // depend on the page sums in P46. Without amounts it is zero.
    const Currency invoiceTax = inv.amounts ? inv.amounts->Tax : Currency();
    // Rounds up: 40 rows give 79 / 40 = 1 page and 41 give 80 / 40 = 2. No rows would give 0, so
    // the result is raised to 1.
    const int lastPage = std::max(1, int((rows.size() + SlipsPerPage - 1) / SlipsPerPage));
    Currency pageAmount, pageTax, invoiceAmount;
    // Only the page sums restart here; invoiceAmount runs on through all pages.
    PageSlots paging(pages, SlipsPerPage, [&](int page) {
        putInvoiceHeader(pages, session, inv, to, page);
        pageAmount = pageTax = Currency();
    });
    if (rows.empty()) paging.next();  // the head and the account alone
    for (const SlipRow &r : rows) {
        // Must come before the sums are added to, because a new page zeroes pageAmount and
        // pageTax.
        const int p = paging.next();
        const bool left = p < SlipsPerHalf;
        // Slots 0 to 19 go down the left half and 20 to 39 down the right: slot 25 is the right
        // half, row 25 + 5 = 30.
        const int row = FirstSlipRow + p % SlipsPerHalf;
        pages.put(left ? "B" : "J", row, r.place.value_or(QString::number(r.dno)));
        pages.put(left ? "D" : "L", row, dateText(r.hizuke));
        pages.put(left ? "F" : "N", row, Utility::FormatMask(r.amount, Amount));
        pages.put(left ? "H" : "P", row, Utility::FormatMask(r.tax, Amount));
        pageAmount += r.amount;
        pageTax += r.tax;
        invoiceAmount += r.amount;
        pages.put(QStringLiteral("N46"), Utility::FormatMask(pageAmount, Amount));
        pages.put(QStringLiteral("P46"), Utility::FormatMask(pageTax, Amount));
        // The page is known only after next(). Rows on the last page rewrite the invoice sums each
        // time, so the last row leaves the complete ones, while earlier pages keep these cells
        // blank.
        const bool last = paging.page() == lastPage;
        pages.put(QStringLiteral("N47"), last ? Utility::FormatMask(invoiceAmount, Amount) : QString(""));
        pages.put(QStringLiteral("P47"), last ? Utility::FormatMask(invoiceTax, Amount) : QString(""));
        pages.put(QStringLiteral("N48"), last ? Utility::FormatMask(invoiceAmount + invoiceTax, Amount) : QString(""));
    }
    paging.finish();
}

void putDetailHeader(SheetPages &pages, const invoices::Invoice &inv, const Addressee &to, int page) {
    // Rows 9 to 45 are the 37 line rows; this range and LinesPerPage must change together.
    pages.put(QStringLiteral("B9:Z45"), QString(""));
    pages.put(QStringLiteral("Z46:Z47"), QString(""));
    if (to.found) {
        pages.put(QStringLiteral("B2"), to.nameLine());
        if (!to.contact.isEmpty()) pages.put(QStringLiteral("B3"), to.contactLine());
    }
    pages.put(QStringLiteral("Y1"), QString::number(page));
    pages.put(QStringLiteral("S4"), QString::number(inv.month) + QStringLiteral("月 ") + closingText(inv.closingDay));
}

// Every line of the invoice, a subtotal under each slip; on the summary a
// delivery place's line (no slip, kind or quantity) has its name as the
// product's.
void fillDetail(SheetPages &pages, const Session &session, const invoices::Invoice &inv) {
    const std::vector<invoices::InvoiceLine> &lines = inv.lines;
    const Addressee to = SheetAddressee(inv.to);
    const auto place = [](const invoices::InvoiceLine &l) { return l.kind == invoices::InvoiceLine::Kind::Place; };
    // Three sums with different lifetimes: slipAmount restarts with each slip, pageAmount with
    // each page, invoiceAmount never.
    Currency slipAmount, pageAmount, invoiceAmount;
    QString lastDate;
    PageSlots paging(pages, LinesPerPage, [&](int page) {
        putDetailHeader(pages, inv, to, page);
        pageAmount = Currency();
    });
    for (size_t i = 0; i < lines.size(); ++i) {
        const invoices::InvoiceLine &l = lines[i];
        const int position = paging.next();
        const int row = 9 + position;
        // Only the line before is compared, so the lines of a slip must stand next to each other
        // in inv.lines. The place test parts a place line from a slip with the same number.
        const bool newSlip = i == 0 || l.dno != lines[i - 1].dno || place(l) != place(lines[i - 1]);
        // Not reset at a page break, so a slip running over two pages still gets its whole
        // subtotal on its last line.
        if (newSlip) slipAmount = Currency();
        // Forgetting the date makes the first line of a slip or page print its own, even if it
        // equals the one above.
        if (position == 0 || newSlip) lastDate.clear();
        // The number is printed once a slip and again at the top of a page the slip continues on.
        pages.put("B", row, (position == 0 || newSlip) && !place(l) ? QString::number(l.dno) : QString(""));
        const QString date = dateText(l.date);
        // Within a slip the date shows again only where it changes.
        pages.put("C", row, date != lastDate || position == 0 ? date : QString(""));
        lastDate = date;
        pages.put("E", row, place(l) ? QString("") : QString::number(l.kubun));
        pages.put("F", row, l.hinCode);
        pages.put("G", row, l.hinNamae);
        pages.put("M", row, l.sizCode);
        pages.put("O", row, l.sizNamae);
        pages.put("S", row, QuantityText(session, l.suu, QStringLiteral("###,###")));
        pages.put("U", row, l.unit);
        pages.put("V", row, Utility::FormatMask(l.unitPrice, QStringLiteral("##,###,##0.00")));
        pages.put("X", row, Utility::FormatMask(l.amount, Blankable));
        slipAmount += l.amount;
        pageAmount += l.amount;
        invoiceAmount += l.amount;
        pages.put(QStringLiteral("Z46"), Utility::FormatMask(pageAmount, Blankable));
        // The same test as newSlip, looking ahead. The check for the last line comes first and
        // keeps lines[i + 1] within the list.
        const bool slipEnds = i + 1 == lines.size() || lines[i + 1].dno != l.dno || place(lines[i + 1]) != place(l);
        // The subtotal stands on the row of the slip's last line and takes no slot of its own:
        // lines of 300 and 200 show 500 beside the second.
        if (slipEnds && !place(l)) pages.put("Z", row, Utility::FormatMask(slipAmount, Blankable));
    }
    // Written after the loop and before finish(), while the last page is still the current one, so
    // that page alone bears the invoice total.
    if (!lines.empty()) pages.put(QStringLiteral("Z47"), Utility::FormatMask(invoiceAmount, Blankable));
    paging.finish();
}

// The form filled from the invoice gathered now, printed with the
// invoice's other sheet and numbered then.
bool holdSheet(invoices::InvoiceRun &run, long torCode, long nouCode, const QString &templateName,
               const std::function<void(SheetPages &, const invoices::Invoice &)> &fill) {
    const invoices::Invoice inv = run.Gather(torCode, nouCode);
    // The filling function refers to inv and fill, which end with this call, so it may run only
    // during it. The numbering function holds nothing but run.
    return HoldInvoiceSheet(
        run, templateName, inv.accountName(), [&](SheetPages &pages) { fill(pages, inv); },
        [&run](SheetPages &) { run.InvoiceNumber(); });
}

bool printInvoice(invoices::InvoiceRun &run, long torCode, long nouCode, int) {
    return holdSheet(run, torCode, nouCode, InvoiceName,
                      [&run](SheetPages &pages, const invoices::Invoice &inv) { fillInvoice(pages, run.session(), inv); });
}

bool printDetail(invoices::InvoiceRun &run, long torCode, long nouCode, int) {
    return holdSheet(run, torCode, nouCode, DetailName,
                     [&run](SheetPages &pages, const invoices::Invoice &inv) { fillDetail(pages, run.session(), inv); });
}

// The detail sheet is installed only if installing the invoice sheet succeeded.
const bool invoiceType5Installed = invoices::InvoiceForms::Install(invoices::InvoiceForm::Layout5Sheet, &printInvoice, InvoiceName) &&
                       invoices::InvoiceForms::Install(invoices::InvoiceForm::Layout5Detail, &printDetail, DetailName);

}  // namespace

}  // namespace zv::templates
