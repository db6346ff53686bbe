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
#include "billing/templates/InvoiceSheet.h"
#include "billing/templates/SlipSheet.h"
#include "billing/templates/SheetCells.h"
#include "foundation/Lookups.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "platform/db/Recordset.h"
#include "print/Excel.h"
#include "print/PrintError.h"

namespace zv::interim {

namespace {

const QString TemplateName = QStringLiteral("共通請求書");
constexpr int LinesPerPage = 13;
const QString Amount = QStringLiteral("###,###,##0");
const QString Blankable = QStringLiteral("###,###,###");

struct Sheet {
    Excel::TemplateBook &book;
    const InterimInput &input;
    invoices::InvoiceRun &rows;
    long torCode, nouCode, number;
    templates::InvoiceSums sums;

    void head(int page) const {
        templates::PutInvoiceHead(book, templates::AddresseeOf(rows.db(), torCode, nouCode), torCode, nouCode, page);
        book.setRange(QStringLiteral("U1"), QString::number(number));
        book.setRange(QStringLiteral("V2"), input.issueDate.toString(QStringLiteral("yyyy/M/d")));
        book.setRange(QStringLiteral("K4"), templates::PeriodText(rows.session(), input.month, input.closingDay));
        if (const std::optional<invoices::MonthRow> row = invoices::ReadMonthRow(rows.db(), rows.office(), torCode, nouCode, 101)) {
            const invoices::InvoiceAmounts a = invoices::InvoiceAmounts::of(*row, nouCode == 0 || row->seiFlag == 2);
            const std::pair<const char *, Currency> cells[] = {
                {"A13", a.PrevBilled}, {"D13", a.Received}, {"G13", a.CarriedOver},    {"J13", a.Purchases},
                {"M13", a.ReturnsDiscounts}, {"P13", a.Tax}, {"T13", a.PurchasesTotal}, {"V13", a.Billed}};
            for (const auto &[cell, amount] : cells) book.setRange(QString::fromLatin1(cell), Utility::FormatMask(amount, Amount));
        }
    }

    bool showsLineTax(const db::Recordset &rs) const {
        return rs.integer(QStringLiteral("ZeiFlag")) == 2 || rows.TorZeituuchi == 3;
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
        book.setRange(at("A", upper), date);
        book.setRange(at("B", upper), slip);
        if (rows.SummaryInvoice) {
            book.setRange(at("D", upper), Utility::FormatMask(Currency(qint64(rs.integer(QStringLiteral("Kubun")))), QStringLiteral("00")));
            book.setRange(at("F", upper), rs.text(QStringLiteral("HinNamae")));
            book.setRange(at("V", upper), Utility::FormatMask(rs.currency(QStringLiteral("UGaku")), Amount));
            book.setRange(at("Q", upper + 1),
                showsLineTax(rs) ? Utility::FormatMask(rs.currency(QStringLiteral("ZeiGaku")), Blankable) : QString(""));
        } else {
            book.setRange(at("D", upper), QString::number(rs.integer(QStringLiteral("Kubun"))));
            templates::PutInvoiceLine(book, rs, upper, templates::NamesOf(rows), showsLineTax(rs));
        }
        sums.addLine(book, rs, receipt);
    }

    void fill() {
        int page = 0;
        int index = LinesPerPage;
        rows.db().forEachRow(
            QStringLiteral("SELECT * FROM Mei ORDER BY Hizuke IS NOT NULL, Hizuke, UriFlag IS NOT NULL, UriFlag, Dno, Eda"),
            {}, [&](const db::Recordset &rs) {
                if (index == LinesPerPage) {
                    if (page > 0) book.printPage();
                    sums.startPage();
                    head(++page);
                    index = 0;
                }
                line(rs, 17 + 2 * index);
                ++index;
            });
        if (page == 0) head(1);
        book.printPage();
    }
};

}  // namespace

void InterimRun::printCommonSheet(long torCode, long nouCode) {
    rows_.TorZeituuchi = db().scalar(QStringLiteral("SELECT Zeituuchi FROM Tor WHERE Code = ?"), {qlonglong(torCode)}).toInt();
    const std::unique_ptr<Excel::TemplateBook> book = Excel::TemplateBook::open(TemplateName, PrintOptions::of(session()), sheets_);
    if (!book) throw print::PrintError(0, QStringLiteral("「%1」を開けませんでした。").arg(TemplateName));
    Sheet sheet{*book, Input, rows_, torCode, nouCode, 0, {}};
    try {
        sheet.number = InvoiceNumber();
        sheet.fill();
    } catch (...) {
        book->close();
        rows_.ResetRepeatMemory();
        throw;
    }
    book->close();
    rows_.ResetRepeatMemory();
}

}  // namespace zv::interim
