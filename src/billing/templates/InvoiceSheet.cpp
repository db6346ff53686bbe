#include "billing/templates/InvoiceSheet.h"

#include "billing/invoices/InvoiceRun.h"

#include "billing/templates/SheetCells.h"
#include "billing/templates/SheetPages.h"
#include "billing/templates/SlipSheet.h"
#include "foundation/Dates.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "platform/db/Recordset.h"
#include "print/Excel.h"

#include <QFile>

namespace zv::templates {

namespace {

// The fixed texts: "403" in A52, the lines of "404" in O44, O46, N48, O50
// (a missing file empties them all, a short one fills the first).
void putFixedTexts(Excel::TemplateBook &book) {
    book.setRange(QStringLiteral("A52"), TextFileLines(QStringLiteral("403"), 1).value(0));
    static const char *const cells[] = {"O44", "O46", "N48", "O50"};
    if (!QFile::exists(QStringLiteral("404"))) {
        for (const char *cell : cells) book.setRange(QString::fromLatin1(cell), QString(""));
        return;
    }
    const QStringList lines = TextFileLines(QStringLiteral("404"), 4);
    for (qsizetype i = 0; i < lines.size(); ++i) book.setRange(QString::fromLatin1(cells[i]), lines[i]);
}

}  // namespace

void InvoiceSums::addLine(Excel::TemplateBook &book, const db::Recordset &rs, bool receipt) {
    if (!receipt) {
        const Currency amount = rs.currency(QStringLiteral("UGaku"));
        const Currency tax = rs.currency(QStringLiteral("ZeiGaku"));
        pageAmount_ += amount;
        runningAmount_ += amount;
        pageTax_ += tax;
        runningTax_ += tax;
    }
    const QString mask = QStringLiteral("###,###,##0");
    book.setRange(QStringLiteral("V43"), Utility::FormatMask(pageAmount_, mask));
    book.setRange(QStringLiteral("V45"), Utility::FormatMask(pageTax_, mask));
    book.setRange(QStringLiteral("V47"), Utility::FormatMask(runningAmount_, mask));
    book.setRange(QStringLiteral("V49"), Utility::FormatMask(runningTax_, mask));
}

LineNames NamesOf(invoices::InvoiceRun &run) {
    return {[&run](const QString &hin, const QString &siz) { return run.ListPrice(hin, siz); },
            [&run](const QString &hin) { return run.MakerRyaku(hin); }, [&run](long tni) { return run.UnitName(tni); },
            run.session().gListPriceOnSlips != 0};
}

void PutInvoiceHead(Excel::TemplateBook &book, const Addressee &to, long torCode, long nouCode, int page) {
    for (const char *range : {"A13:V13", "A17:V42", "V43:V49"}) book.setRange(QString::fromLatin1(range), QString(""));
    PutAddressee(book, to, {"B", 1, 2, 4, 6, 8});
    QString code = QStringLiteral("ｺｰﾄﾞ:") + QString::number(torCode);
    if (nouCode != 0) code += QStringLiteral(" - ") + QString::number(nouCode);
    book.setRange(QStringLiteral("B9"), code);
    book.setRange(QStringLiteral("V1"), QStringLiteral("ﾍﾟｰｼﾞ ") + QString::number(page));
    if (nouCode > 0) book.setRange(QStringLiteral("K8"), QStringLiteral("[内  訳]"));
    putFixedTexts(book);
}

void PutInvoiceLine(Excel::TemplateBook &book, const db::Recordset &rs, int upper, const LineNames &names, bool showTax) {
    const int lower = upper + 1;
    const QString hinCode = rs.text(QStringLiteral("HinCode"));
    const QString sizCode = rs.text(QStringLiteral("SizCode"));
    QString hin = hinCode;
    QString siz = sizCode;
    PutCell(book, "E", upper, Utility::StripLeadingZeros(hin));
    PutCell(book, "F", upper, rs.text(QStringLiteral("HinNamae")));
    PutCell(book, "E", lower, Utility::StripLeadingZeros(siz));
    PutCell(book, "F", lower, rs.text(QStringLiteral("SizNamae")));
    if (names.listPrices) {
        const Currency listPrice = names.listPrice(hinCode, sizCode);
        PutCell(book, "O", upper, listPrice.isZero() ? QStringLiteral("1") : QStringLiteral("標準価格 "));
        PutCell(book, "O", lower, listPrice.isZero() ? QStringLiteral("3") : Utility::FormatMask(listPrice, QStringLiteral("###,###,###")));
    } else {
        PutCell(book, "O", upper, names.maker(hinCode));
    }
    PutCell(book, "Q", upper, Utility::FormatMask(rs.currency(QStringLiteral("Suu")), QStringLiteral("###,###")));
    PutCell(book, "S", upper, names.unit(long(rs.integer(QStringLiteral("TniCode")))));
    PutCell(book, "T", upper, Utility::FormatMask(rs.currency(QStringLiteral("UTanka")), QStringLiteral("#,###,##0.00")));
    PutCell(book, "V", upper, Utility::FormatMask(rs.currency(QStringLiteral("UGaku")), QStringLiteral("###,###,##0")));
    PutCell(book, "V", lower, showTax ? Utility::FormatMask(rs.currency(QStringLiteral("ZeiGaku")), QStringLiteral("###,###,###")) : QString(""));
}

QString YearMonthDayText(const Session &session, int year, int month, int day, const QString &monthEnd) {
    QString yearText;
    if (session.gCalendarMode == 1) {
        const QDate first(year, month, 1);
        const QDate shown(year, month, std::min(day, first.daysInMonth()));
        const bool heisei = Era::eraLetter(shown) == QLatin1String("H");
        yearText = (heisei ? QStringLiteral("平成 ") : QStringLiteral("令和 ")) +
                   Utility::RightFormat(Currency(long(ShownYear(session, year, month, day))), QStringLiteral("##"));
    } else {
        yearText = Utility::RightFormat(Currency(long(year)), QStringLiteral("####"));
    }
    QString text = yearText + QStringLiteral("年 ") + QString::number(month) + QStringLiteral("月 ");
    if (day == 31) return text + monthEnd;
    return text + Utility::RightFormat(Currency(long(day)), QStringLiteral("##")) + QStringLiteral("日");
}

}  // namespace zv::templates
