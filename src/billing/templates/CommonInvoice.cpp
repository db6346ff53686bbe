#include "billing/templates/CommonInvoice.h"

#include "billing/invoices/InvoiceRun.h"
#include "billing/templates/InvoiceSheet.h"
#include "billing/templates/SheetPages.h"
#include "billing/templates/SlipSheet.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "platform/db/Recordset.h"
#include "print/Excel.h"
#include "print/PrintError.h"

namespace zv::templates {

namespace {

const QString TemplateName = QStringLiteral("共通請求書");
constexpr int LinesPerPage = 13;
constexpr int FirstLineRow = 17;
const QString Amount = QStringLiteral("###,###,##0");
const QString Blankable = QStringLiteral("###,###,###");

void put(Excel::TemplateBook &book, const char *column, int row, const QString &text) {
    book.setRange(QString::fromLatin1(column) + QString::number(row), text);
}

void putAmounts(Excel::TemplateBook &book, invoices::InvoiceRun &run, long torCode, long nouCode) {
    const std::optional<invoices::InvoiceAmounts> a = run.SheetAmounts(torCode, nouCode);
    if (!a) return;  // no month row: the row stays empty
    const std::pair<const char *, Currency> cells[] = {
        {"A13", a->PrevBilled}, {"D13", a->Received},         {"G13", a->CarriedOver},    {"J13", a->Purchases},
        {"M13", a->ReturnsDiscounts}, {"P13", a->Tax}, {"T13", a->PurchasesTotal}, {"V13", a->Billed},
    };
    for (const auto &[cell, amount] : cells) book.setRange(QString::fromLatin1(cell), Utility::FormatMask(amount, Amount));
}

void putHeader(Excel::TemplateBook &book, invoices::InvoiceRun &run, long torCode, long nouCode, int page, long number) {
    PutInvoiceHead(book, AddresseeOf(run.db(), torCode, nouCode), torCode, nouCode, page);
    book.setRange(QStringLiteral("U1"), QString::number(number));
    book.setRange(QStringLiteral("V2"), run.Input.issueDate.toString(QStringLiteral("yyyy/M/d")));
    book.setRange(QStringLiteral("K4"), PeriodText(run.session(), run.Input.month, run.Input.closingDay));
    putAmounts(book, run, torCode, nouCode);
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

bool showsLineTax(const invoices::InvoiceRun &run, const db::Recordset &rs) {
    return rs.integer(QStringLiteral("ZeiFlag")) == 2 || run.TorZeituuchi == 3;
}

void putOrdinaryLine(Excel::TemplateBook &book, invoices::InvoiceRun &run, const db::Recordset &rs, int upper) {
    put(book, "D", upper, QString::number(rs.integer(QStringLiteral("Kubun"))));
    PutInvoiceLine(book, rs, upper, NamesOf(run), showsLineTax(run, rs));
}

void putSummaryLine(Excel::TemplateBook &book, invoices::InvoiceRun &run, const db::Recordset &rs, int upper) {
    put(book, "D", upper, Utility::FormatMask(Currency(long(Utility::NumVal(rs.text(QStringLiteral("Kubun"))))), QStringLiteral("00")));
    put(book, "F", upper, rs.text(QStringLiteral("HinNamae")));
    put(book, "V", upper, Utility::FormatMask(rs.currency(QStringLiteral("UGaku")), Amount));
    put(book, "Q", upper + 1,
        showsLineTax(run, rs) ? Utility::FormatMask(rs.currency(QStringLiteral("ZeiGaku")), Blankable) : QString(""));
}

// Fills the pages of the book; the caller opened it and closes it.
void fillPages(Excel::TemplateBook &book, invoices::InvoiceRun &run, long torCode, long nouCode) {
    const long number = run.InvoiceNumber();
    int page = 0;
    int index = LinesPerPage;  // the first line starts page 1
    InvoiceSums sums;
    run.db().forEachRow(
        QStringLiteral("SELECT * FROM Mei ORDER BY Hizuke IS NOT NULL, Hizuke, UriFlag IS NOT NULL, UriFlag, Dno, Eda"), {},
        [&](const db::Recordset &rs) {
            if (index == LinesPerPage) {
                if (page > 0) book.printPage();
                sums.startPage();
                putHeader(book, run, torCode, nouCode, ++page, number);
                index = 0;
            }
            const int upper = FirstLineRow + 2 * index;
            const bool receipt = rs.text(QStringLiteral("UriFlag")) == QLatin1String("*");
            const RepeatTexts t = repeatTexts(run, rs, receipt);
            put(book, "A", upper, t.date);
            put(book, "B", upper, t.slip);
            if (run.SummaryInvoice)
                putSummaryLine(book, run, rs, upper);
            else
                putOrdinaryLine(book, run, rs, upper);
            sums.addLine(book, rs, receipt);
            ++index;
        });
    if (page == 0) putHeader(book, run, torCode, nouCode, 1, number);  // no lines: the head alone
    book.printPage();
}

}  // namespace

QString PeriodText(const Session &session, int month, int closingDay) {
    return YearMonthDayText(session, YearOfMonth(session, month), month, closingDay, QStringLiteral("末"));
}

bool PrintCommonInvoice(invoices::InvoiceRun &run, long torCode, long nouCode) {
    run.TorZeituuchi = TaxNoticeOf(run.db(), torCode);
    const std::unique_ptr<Excel::TemplateBook> book = Excel::TemplateBook::open(TemplateName, PrintOptions::of(run.session()), run.Sheets());
    if (!book) throw print::PrintError(0, QStringLiteral("「%1」を開けませんでした。").arg(TemplateName));
    try {
        fillPages(*book, run, torCode, nouCode);
    } catch (...) {
        book->close();
        run.ResetRepeatMemory();
        throw;
    }
    book->close();
    run.ResetRepeatMemory();
    return true;
}

namespace {

const bool commonInvoiceInstalled = invoices::InvoiceForms::Install(
    invoices::InvoiceForm::Common,
    [](invoices::InvoiceRun &run, long torCode, long nouCode, int) { return PrintCommonInvoice(run, torCode, nouCode); },
    TemplateName);

}  // namespace

}  // namespace zv::templates
