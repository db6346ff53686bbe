// The interim invoice on the common spreadsheet invoice "共通請求書": the
// head of every page (addressee, code, page, number, issue date, period,
// "[内  訳]" on a place's invoice, the period amounts in row 13, the fixed
// texts of the files "403" and "404"), 13 lines of two rows a page in
// rows 17 to 42, and the page and running totals of amounts and tax in
// V43 to V49, in which receipt lines do not count. The book is closed on
// every path.

#include "billing/interim/InterimRun.h"

#include "billing/invoices/InvoiceAmounts.h"
#include "billing/templates/CommonInvoice.h"
#include "billing/templates/SheetCells.h"
#include "billing/templates/SlipSheet.h"
#include "foundation/Global.h"
#include "foundation/Lookups.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "platform/db/Recordset.h"
#include "print/Excel.h"
#include "print/PrintError.h"

#include <QFile>

namespace zv::interim {

namespace {

const QString TemplateName = QStringLiteral("共通請求書");
constexpr int LinesPerPage = 13;
const QString Amount = QStringLiteral("###,###,##0");
const QString Blankable = QStringLiteral("###,###,###");

void put(const QString &cell, const QString &text) { Excel::SetTemplateRange(cell, text); }

void putFixedTexts() {
    put(QStringLiteral("A52"), templates::TextFileLines(QStringLiteral("403"), 1).value(0));
    static const char *const cells[] = {"O44", "O46", "N48", "O50"};
    if (!QFile::exists(QStringLiteral("404"))) {
        for (const char *cell : cells) put(QString::fromLatin1(cell), QString(""));
        return;
    }
    const QStringList lines = templates::TextFileLines(QStringLiteral("404"), 4);
    for (qsizetype i = 0; i < lines.size(); ++i) put(QString::fromLatin1(cells[i]), lines[i]);
}

struct Sheet {
    const InterimInput &input;
    invoices::InvoiceRun &rows;
    long torCode, nouCode, number;
    Currency pageAmount, pageTax, runningAmount, runningTax;

    void head(int page) const {
        put(QStringLiteral("A13:V13"), QString(""));
        put(QStringLiteral("A17:V42"), QString(""));
        put(QStringLiteral("V43:V49"), QString(""));
        templates::PutAddressee(templates::AddresseeOf(torCode, nouCode), {"B", 1, 2, 4, 6, 8});
        QString code = QStringLiteral("ｺｰﾄﾞ:") + QString::number(torCode);
        if (nouCode != 0) code += QStringLiteral(" - ") + QString::number(nouCode);
        put(QStringLiteral("B9"), code);
        put(QStringLiteral("V1"), QStringLiteral("ﾍﾟｰｼﾞ ") + QString::number(page));
        put(QStringLiteral("U1"), QString::number(number));
        put(QStringLiteral("V2"), input.issueDate.toString(QStringLiteral("yyyy/M/d")));
        put(QStringLiteral("K4"), templates::PeriodText(input.month, input.closingDay));
        if (nouCode > 0) put(QStringLiteral("K8"), QStringLiteral("[内  訳]"));
        if (const std::optional<invoices::MonthRow> row = invoices::ReadMonthRow(torCode, nouCode, 101)) {
            const invoices::InvoiceAmounts a = invoices::InvoiceAmounts::of(*row, nouCode == 0 || row->seiFlag == 2);
            const std::pair<const char *, Currency> cells[] = {
                {"A13", a.PrevBilled}, {"D13", a.Received}, {"G13", a.CarriedOver},    {"J13", a.Purchases},
                {"M13", a.ReturnsDiscounts}, {"P13", a.Tax}, {"T13", a.PurchasesTotal}, {"V13", a.Billed}};
            for (const auto &[cell, amount] : cells) put(QString::fromLatin1(cell), Utility::FormatMask(amount, Amount));
        }
        putFixedTexts();
    }

    QString lineTax(const db::Recordset &rs) const {
        if (rs.integer(QStringLiteral("ZeiFlag")) != 2 && rows.TorZeituuchi != 3) return QString("");
        return Utility::FormatMask(rs.currency(QStringLiteral("ZeiGaku")), Blankable);
    }

    void line(const db::Recordset &rs, int upper) {
        const bool receipt = rs.text(QStringLiteral("UriFlag")) == QLatin1String("*");
        if (receipt && !rows.ReceiptSeen) {
            rows.LastHizuke = QDate(1990, 1, 1);
            rows.ReceiptSeen = true;
        }
        const QDate day = rs.date(QStringLiteral("Hizuke"));
        QString date("");
        if ((!rows.SummaryInvoice || rows.ReceiptSeen) && day.isValid() && day != rows.LastHizuke) {
            rows.LastHizuke = day;
            date = day.toString(QStringLiteral("MM/dd"));
        }
        QString slip("");
        const QVariant dno = rs.value(QStringLiteral("Dno"));
        if (!dno.isNull() && long(dno.toLongLong()) != rows.LastDno) {
            rows.LastDno = long(dno.toLongLong());
            slip = QString::number(rows.LastDno);
        }
        const auto at = [](const char *column, int row) { return QString::fromLatin1(column) + QString::number(row); };
        put(at("A", upper), date);
        put(at("B", upper), slip);
        put(at("F", upper), rs.text(QStringLiteral("HinNamae")));
        put(at("V", upper), Utility::FormatMask(rs.currency(QStringLiteral("UGaku")), Amount));
        if (rows.SummaryInvoice) {
            put(at("D", upper), Utility::FormatMask(Currency(qint64(rs.integer(QStringLiteral("Kubun")))), QStringLiteral("00")));
            put(at("Q", upper + 1), lineTax(rs));
        } else {
            QString hin = rs.text(QStringLiteral("HinCode"));
            QString siz = rs.text(QStringLiteral("SizCode"));
            const QString hinCode = hin, sizCode = siz;
            put(at("D", upper), QString::number(rs.integer(QStringLiteral("Kubun"))));
            put(at("E", upper), Utility::StripLeadingZeros(hin));
            put(at("E", upper + 1), Utility::StripLeadingZeros(siz));
            put(at("F", upper + 1), rs.text(QStringLiteral("SizNamae")));
            if (gListPriceOnSlips) {
                const Currency listPrice = rows.ListPrice(hinCode, sizCode);
                put(at("O", upper), listPrice.isZero() ? QStringLiteral("1") : QStringLiteral("標準価格 "));
                put(at("O", upper + 1), listPrice.isZero() ? QStringLiteral("3") : Utility::FormatMask(listPrice, Blankable));
            } else {
                put(at("O", upper), rows.MakerRyaku(hinCode));
            }
            put(at("Q", upper), Utility::FormatMask(rs.currency(QStringLiteral("Suu")), QStringLiteral("###,###")));
            put(at("S", upper), rows.UnitName(long(rs.integer(QStringLiteral("TniCode")))));
            put(at("T", upper), Utility::FormatMask(rs.currency(QStringLiteral("UTanka")), QStringLiteral("#,###,##0.00")));
            put(at("V", upper + 1), lineTax(rs));
        }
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
    }

    void fill() {
        int page = 0;
        int index = LinesPerPage;
        MasterDB->forEachRow(
            QStringLiteral("SELECT * FROM temp.Mei ORDER BY Hizuke IS NOT NULL, Hizuke, UriFlag IS NOT NULL, UriFlag, Dno, Eda"),
            {}, [&](const db::Recordset &rs) {
                if (index == LinesPerPage) {
                    if (page > 0) Excel::PrintTemplateBook();
                    pageAmount = pageTax = Currency();
                    head(++page);
                    index = 0;
                }
                line(rs, 17 + 2 * index);
                ++index;
            });
        if (page == 0) head(1);
        Excel::PrintTemplateBook();
    }
};

}  // namespace

void InterimRun::printCommonSheet(long torCode, long nouCode) {
    rows_.TorZeituuchi = MasterDB->scalar(QStringLiteral("SELECT Zeituuchi FROM Tor WHERE Code = ?"), {qlonglong(torCode)}).toInt();
    if (!Excel::OpenTemplateBook(TemplateName))
        throw print::PrintError(0, QStringLiteral("「%1」を開けませんでした。").arg(TemplateName));
    Sheet sheet{Input, rows_, torCode, nouCode, 0, {}, {}, {}, {}};
    try {
        sheet.number = InvoiceNumber();
        sheet.fill();
    } catch (...) {
        Excel::CloseTemplateBook();
        rows_.ResetRepeatMemory();
        throw;
    }
    Excel::CloseTemplateBook();
    rows_.ResetRepeatMemory();
}

}  // namespace zv::interim
