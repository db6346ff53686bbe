#include "billing/templates/CommonInvoice.h"

#include "billing/invoices/InvoiceRun.h"
#include "billing/templates/SheetCells.h"
#include "foundation/Dates.h"
#include "foundation/Global.h"
#include "foundation/Lookups.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "platform/db/Recordset.h"
#include "print/Excel.h"
#include "print/PrintError.h"

#include <QFile>

namespace zv::templates {

namespace {

const QString TemplateName = QStringLiteral("共通請求書");
constexpr int LinesPerPage = 13;
constexpr int FirstLineRow = 17;
const QString Amount = QStringLiteral("###,###,##0");
const QString Blankable = QStringLiteral("###,###,###");

void put(const QString &cell, const QString &text) { Excel::SetTemplateRange(cell, text); }
void put(const char *column, int row, const QString &text) { PutCell(column, row, text); }

// The addressee block, the page number, invoice number, issue date and
// period of one page.
void putAddressee(long torCode, long nouCode, int page, long number, const invoices::InvoiceRun &run) {
    PutAddressee(torCode, nouCode, {"B", 1, 2, 4, 6, 8});
    QString code = QStringLiteral("ｺｰﾄﾞ:") + QString::number(torCode);
    if (nouCode != 0) code += QStringLiteral(" - ") + QString::number(nouCode);
    put(QStringLiteral("B9"), code);
    put(QStringLiteral("V1"), QStringLiteral("ﾍﾟｰｼﾞ ") + QString::number(page));
    put(QStringLiteral("U1"), QString::number(number));
    put(QStringLiteral("V2"), run.Input.issueDate.toString(QStringLiteral("yyyy/M/d")));
    put(QStringLiteral("K4"), PeriodText(run.Input.month, run.Input.closingDay));
    if (nouCode > 0) put(QStringLiteral("K8"), QStringLiteral("[内  訳]"));
}

void putAmounts(invoices::InvoiceRun &run, long torCode, long nouCode) {
    const std::optional<invoices::InvoiceAmounts> a = run.SheetAmounts(torCode, nouCode);
    if (!a) return;  // no month row: the row stays empty
    const std::pair<const char *, Currency> cells[] = {
        {"A13", a->PrevBilled}, {"D13", a->Received},         {"G13", a->CarriedOver},    {"J13", a->Purchases},
        {"M13", a->ReturnsDiscounts}, {"P13", a->Tax}, {"T13", a->PurchasesTotal}, {"V13", a->Billed},
    };
    for (const auto &[cell, amount] : cells) put(QString::fromLatin1(cell), Utility::FormatMask(amount, Amount));
}

// The fixed texts: "403" in A52, the lines of "404" in O44, O46, N48, O50
// (a missing file empties them all, a short one fills the first).
void putFixedTexts() {
    const QStringList footer = TextFileLines(QStringLiteral("403"), 1);
    put(QStringLiteral("A52"), footer.value(0));
    static const char *const cells[] = {"O44", "O46", "N48", "O50"};
    if (!QFile::exists(QStringLiteral("404"))) {
        for (const char *cell : cells) put(QString::fromLatin1(cell), QString(""));
        return;
    }
    const QStringList lines = TextFileLines(QStringLiteral("404"), 4);
    for (qsizetype i = 0; i < lines.size(); ++i) put(QString::fromLatin1(cells[i]), lines[i]);
}

void putHeader(invoices::InvoiceRun &run, long torCode, long nouCode, int page, long number) {
    put(QStringLiteral("A13:V13"), QString(""));
    put(QStringLiteral("A17:V42"), QString(""));
    put(QStringLiteral("V43:V49"), QString(""));
    putAddressee(torCode, nouCode, page, number, run);
    putAmounts(run, torCode, nouCode);
    putFixedTexts();
}

// The date and slip number a line shows: each only where it changes.
struct RepeatTexts {
    QString date, slip;
};

RepeatTexts repeatTexts(invoices::InvoiceRun &run, const db::Recordset &rs, bool receipt) {
    if (receipt && !run.ReceiptSeen) {
        run.LastHizuke = QDate(1990, 1, 1);
        run.ReceiptSeen = true;
    }
    RepeatTexts t;
    if (!run.SummaryInvoice || run.ReceiptSeen) {
        const QDate day = rs.date(QStringLiteral("Hizuke"));
        if (day.isValid() && day != run.LastHizuke) {
            run.LastHizuke = day;
            t.date = day.toString(QStringLiteral("MM/dd"));
        }
    }
    const QVariant dno = rs.value(QStringLiteral("Dno"));
    if (!dno.isNull() && long(dno.toLongLong()) != run.LastDno) {
        run.LastDno = long(dno.toLongLong());
        t.slip = QString::number(run.LastDno);
    }
    return t;
}

QString lineTax(const invoices::InvoiceRun &run, const db::Recordset &rs) {
    if (rs.integer(QStringLiteral("ZeiFlag")) != 2 && run.TorZeituuchi != 3) return QString("");
    return Utility::FormatMask(rs.currency(QStringLiteral("ZeiGaku")), Blankable);
}

void putOrdinaryLine(invoices::InvoiceRun &run, const db::Recordset &rs, int upper) {
    const int lower = upper + 1;
    QString hin = rs.text(QStringLiteral("HinCode"));
    QString siz = rs.text(QStringLiteral("SizCode"));
    const QString hinCode = hin;
    const QString sizCode = siz;
    put("D", upper, QString::number(rs.integer(QStringLiteral("Kubun"))));
    put("E", upper, Utility::StripLeadingZeros(hin));
    put("F", upper, rs.text(QStringLiteral("HinNamae")));
    put("E", lower, Utility::StripLeadingZeros(siz));
    put("F", lower, rs.text(QStringLiteral("SizNamae")));
    if (gListPriceOnSlips) {
        const Currency listPrice = run.ListPrice(hinCode, sizCode);
        put("O", upper, listPrice.isZero() ? QStringLiteral("1") : QStringLiteral("標準価格 "));
        put("O", lower, listPrice.isZero() ? QStringLiteral("3") : Utility::FormatMask(listPrice, Blankable));
    } else {
        put("O", upper, run.MakerRyaku(hinCode));
    }
    put("Q", upper, Utility::FormatMask(rs.currency(QStringLiteral("Suu")), QStringLiteral("###,###")));
    put("S", upper, run.UnitName(long(rs.integer(QStringLiteral("TniCode")))));
    put("T", upper, Utility::FormatMask(rs.currency(QStringLiteral("UTanka")), QStringLiteral("#,###,##0.00")));
    put("V", upper, Utility::FormatMask(rs.currency(QStringLiteral("UGaku")), Amount));
    put("V", lower, lineTax(run, rs));
}

void putSummaryLine(invoices::InvoiceRun &run, const db::Recordset &rs, int upper) {
    put("D", upper, Utility::FormatMask(Currency(long(Utility::NumVal(rs.text(QStringLiteral("Kubun"))))), QStringLiteral("00")));
    put("F", upper, rs.text(QStringLiteral("HinNamae")));
    put("V", upper, Utility::FormatMask(rs.currency(QStringLiteral("UGaku")), Amount));
    put("Q", upper + 1, lineTax(run, rs));
}

// Fills the pages; the caller has opened the book and closes it.
void fillPages(invoices::InvoiceRun &run, long torCode, long nouCode) {
    const long number = run.InvoiceNumber();
    int page = 0;
    int index = LinesPerPage;  // the first line starts page 1
    Currency pageAmount, pageTax, runningAmount, runningTax;
    MasterDB->forEachRow(
        QStringLiteral("SELECT * FROM temp.Mei ORDER BY Hizuke IS NOT NULL, Hizuke, UriFlag IS NOT NULL, UriFlag, Dno, Eda"), {},
        [&](const db::Recordset &rs) {
            if (index == LinesPerPage) {
                if (page > 0) Excel::PrintTemplateBook();
                pageAmount = pageTax = Currency();
                putHeader(run, torCode, nouCode, ++page, number);
                index = 0;
            }
            const int upper = FirstLineRow + 2 * index;
            const bool receipt = rs.text(QStringLiteral("UriFlag")) == QLatin1String("*");
            const RepeatTexts t = repeatTexts(run, rs, receipt);
            put("A", upper, t.date);
            put("B", upper, t.slip);
            if (run.SummaryInvoice)
                putSummaryLine(run, rs, upper);
            else
                putOrdinaryLine(run, rs, upper);
            if (!receipt) {
                pageAmount += rs.currency(QStringLiteral("UGaku"));
                runningAmount += rs.currency(QStringLiteral("UGaku"));
                pageTax += rs.currency(QStringLiteral("ZeiGaku"));
                runningTax += rs.currency(QStringLiteral("ZeiGaku"));
            }
            put(QStringLiteral("V43"), Utility::FormatMask(pageAmount, Amount));
            put(QStringLiteral("V45"), Utility::FormatMask(pageTax, Amount));
            put(QStringLiteral("V47"), Utility::FormatMask(runningAmount, Amount));
            put(QStringLiteral("V49"), Utility::FormatMask(runningTax, Amount));
            ++index;
        });
    if (page == 0) putHeader(run, torCode, nouCode, 1, number);  // no lines: the head alone
    Excel::PrintTemplateBook();
}

}  // namespace

QString PeriodText(int month, int closingDay) {
    const int year = month < gFiscalStartMonth ? int(gNendo) + 1 : int(gNendo);
    QString yearText;
    if (gCalendarMode == 1) {
        const QDate first(year, month, 1);
        const QDate closing(year, month, std::min(closingDay, first.daysInMonth()));
        const bool heisei = Era::eraLetter(closing) == QLatin1String("H");
        yearText = (heisei ? QStringLiteral("平成 ") : QStringLiteral("令和 ")) +
                   Utility::RightFormat(Currency(long(Era::eraYear(closing))), QStringLiteral("##"));
    } else {
        yearText = Utility::RightFormat(Currency(long(year)), QStringLiteral("####"));
    }
    QString text = yearText + QStringLiteral("年 ") + QString::number(month) + QStringLiteral("月 ");
    if (closingDay == 31) return text + QStringLiteral("末");
    return text + Utility::RightFormat(Currency(long(closingDay)), QStringLiteral("##")) + QStringLiteral("日");
}

bool PrintCommonInvoice(invoices::InvoiceRun &run, long torCode, long nouCode) {
    run.TorZeituuchi = MasterDB->scalar(QStringLiteral("SELECT Zeituuchi FROM Tor WHERE Code = ?"), {qlonglong(torCode)}).toInt();
    if (!Excel::OpenTemplateBook(TemplateName))
        throw print::PrintError(0, QStringLiteral("「%1」を開けませんでした。").arg(TemplateName));
    try {
        fillPages(run, torCode, nouCode);
    } catch (...) {
        Excel::CloseTemplateBook();
        run.ResetRepeatMemory();
        throw;
    }
    Excel::CloseTemplateBook();
    run.ResetRepeatMemory();
    return true;
}

namespace {

const bool installed = invoices::InvoiceForms::Install(
    invoices::InvoiceForm::Common,
    [](invoices::InvoiceRun &run, long torCode, long nouCode, int) { return PrintCommonInvoice(run, torCode, nouCode); });

}  // namespace

}  // namespace zv::templates
