/*
 * Writes the parts an invoice page is made of: head with fixed texts, two-row lines, and sums,
 * plus the date text used for periods. For each page the head must come first, because it blanks
 * the amounts row, the line area and the sums that the other calls then fill. The sums object
 * carries its running totals from page to page.
 */
#include "billing/templates/InvoiceSheet.h"

#include "billing/invoices/Invoice.h"
#include "billing/templates/SheetCells.h"
#include "billing/templates/SheetPages.h"
#include "billing/templates/SlipSheet.h"
#include "foundation/Dates.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"

#include <QFile>

namespace zv::templates {

namespace {

// The fixed texts: "403" in A52, the lines of "404" in O44, O46, N48, O50
// (a missing file empties them all, a short one fills the first).
void putFixedTexts(SheetPages &pages) {
    pages.put(QStringLiteral("A52"), TextFileLines(QStringLiteral("403"), 1).value(0));
    static const char *const cells[] = {"O44", "O46", "N48", "O50"};
    if (!QFile::exists(QStringLiteral("404"))) {
        for (const char *cell : cells) pages.put(QString::fromLatin1(cell), QString(""));
        return;
    }
    // The 4 asked for matches the size of `cells`, which the loop indexes without a check of its
    // own.
    const QStringList lines = TextFileLines(QStringLiteral("404"), 4);
    for (qsizetype i = 0; i < lines.size(); ++i) pages.put(QString::fromLatin1(cells[i]), lines[i]);
}

}  // namespace

// A receipt adds nothing, yet the sums are still written, so a page holding only receipts gets its
// figures too. Sales of 1,000 and 500 and then a receipt of 800 leave 1,500 in V43. Tax is added
// whether or not the line itself shows it.
void InvoiceSums::addLine(SheetPages &pages, const invoices::InvoiceLine &line) {
    if (!line.receipt()) {
        pageAmount_ += line.amount;
        runningAmount_ += line.amount;
        pageTax_ += line.tax;
        runningTax_ += line.tax;
    }
    const QString mask = QStringLiteral("###,###,##0");
    pages.put(QStringLiteral("V43"), Utility::FormatMask(pageAmount_, mask));
    pages.put(QStringLiteral("V45"), Utility::FormatMask(pageTax_, mask));
    pages.put(QStringLiteral("V47"), Utility::FormatMask(runningAmount_, mask));
    pages.put(QStringLiteral("V49"), Utility::FormatMask(runningTax_, mask));
}

void PutInvoiceHead(SheetPages &pages, const Addressee &to, long torCode, long nouCode, int page, bool breakdown) {
    for (const char *range : {"A13:V13", "A17:V42", "V43:V49"}) pages.put(QString::fromLatin1(range), QString(""));
    PutAddressee(pages, to, {"B", 1, 2, 4, 6, 8});
    QString code = QStringLiteral("ｺｰﾄﾞ:") + QString::number(torCode);
    // Codes 12 and 3 give "12 - 3"; with a second code of 0 only "12" is shown.
    if (nouCode != 0) code += QStringLiteral(" - ") + QString::number(nouCode);
    pages.put(QStringLiteral("B9"), code);
    pages.put(QStringLiteral("V1"), QStringLiteral("ﾍﾟｰｼﾞ ") + QString::number(page));
    if (breakdown) pages.put(QStringLiteral("K8"), QStringLiteral("[内  訳]"));
    putFixedTexts(pages);
}

void PutInvoiceLine(SheetPages &pages, const Session &session, const invoices::InvoiceLine &l, int upper, bool showTax) {
    const bool listPrices = session.gListPriceOnSlips != 0;
    const int lower = upper + 1;
    QString hin = l.hinCode;
    QString siz = l.sizCode;
    pages.put("E", upper, Utility::StripLeadingZeros(hin));
    pages.put("F", upper, l.hinNamae);
    pages.put("E", lower, Utility::StripLeadingZeros(siz));
    pages.put("F", lower, l.sizNamae);
    if (listPrices) {
        pages.put("O", upper, l.listPrice.isZero() ? QStringLiteral("1") : QStringLiteral("標準価格 "));
        pages.put("O", lower, l.listPrice.isZero() ? QStringLiteral("3") : Utility::FormatMask(l.listPrice, QStringLiteral("###,###,###")));
    } else {
        // The lower O cell is not written here and stays as the head blanked it.
        pages.put("O", upper, l.maker);
    }
    pages.put("Q", upper, QuantityText(session, l.suu, QStringLiteral("###,###")));
    pages.put("S", upper, l.unit);
    pages.put("T", upper, Utility::FormatMask(l.unitPrice, QStringLiteral("#,###,##0.00")));
    pages.put("V", upper, Utility::FormatMask(l.amount, QStringLiteral("###,###,##0")));
    pages.put("V", lower, showTax ? Utility::FormatMask(l.tax, QStringLiteral("###,###,###")) : QString(""));
}

QString YearMonthDayText(const Session &session, int year, int month, int day, const QString &monthEnd) {
    QString yearText;
    if (session.gCalendarMode == 1) {
        const QDate first(year, month, 1);
        // The day is cut to the month's length because QDate would be invalid otherwise: closing
        // day 31 in April 2019 looks up April 30, still Heisei, a day before Reiwa began.
        const QDate shown(year, month, std::min(day, first.daysInMonth()));
        const bool heisei = Era::eraLetter(shown) == QLatin1String("H");
        yearText = (heisei ? QStringLiteral("平成 ") : QStringLiteral("令和 ")) +
                   Utility::RightFormat(Currency(long(ShownYear(session, year, month, day))), QStringLiteral("##"));
    } else {
        yearText = Utility::RightFormat(Currency(long(year)), QStringLiteral("####"));
    }
    QString text = yearText + QStringLiteral("年 ") + QString::number(month) + QStringLiteral("月 ");
    // Only 31 means the month's end; 30 in April is printed as "30日". Shorter days are padded to
    // two places, the month is not.
    if (day == 31) return text + monthEnd;
    return text + Utility::RightFormat(Currency(long(day)), QStringLiteral("##")) + QStringLiteral("日");
}

}  // namespace zv::templates
