// A sales slip printed as an invoice on "共通請求書": the slip's lines (in
// Mei), 13 a page, with the slip's own totals in row 13 of every page and
// every line showing its date, slip number and kind.

#include "billing/templates/InvoiceSheet.h"
#include "billing/templates/SheetCells.h"
#include "billing/templates/SheetPages.h"
#include "billing/templates/SlipSheet.h"
#include "foundation/Lookups.h"
#include "foundation/NumberMask.h"
#include "foundation/Tax.h"
#include "platform/db/Recordset.h"
#include "print/Excel.h"
#include "print/PrintError.h"
#include "slips/print/SlipSpreadsheets.h"
#include "slips/print/Slip_prn.h"

namespace zv::templates {

namespace {

const QString TemplateName = QStringLiteral("共通請求書");
constexpr int LinesPerPage = 13;
constexpr int FirstLineRow = 17;
const QString Amount = QStringLiteral("###,###,##0");

// The customer's tax notice and rounding, and the rates and change day of
// the session the invoice prints for.
struct TaxSettings {
    int notice = 0, unit = 0, mode = 0;
    CompanyValues company;
};

struct SlipTotals {
    Currency purchases, returns, tax;
    Currency total() const { return purchases + returns + tax; }
};

TaxSettings taxSettings(const Session &session, long torCode) {
    const db::Recordset rs = session.db().openRecordset(
        QStringLiteral("SELECT Zeituuchi, HsuType, Hsu FROM Tor WHERE Code = ?"), {qlonglong(torCode)});
    TaxSettings t;
    t.company = session.company();
    if (rs.eof()) return t;
    t.notice = int(rs.integer(QStringLiteral("Zeituuchi")));
    t.unit = int(rs.integer(QStringLiteral("HsuType")));
    t.mode = int(rs.integer(QStringLiteral("Hsu")));
    return t;
}

// Returns and discounts apart, the tax of the lines that carry their own
// (per-line notice, tax included) and once over the rest at the slip
// date's rate (the change day itself still the old one).
SlipTotals slipTotals(db::Database &db, const TaxSettings &s, const QDate &date) {
    SlipTotals t;
    Currency base;
    bool any = false;
    db.forEachRow(
        QStringLiteral("SELECT Kubun, ZeiFlag, SUM(UGaku) AS tUGaku, SUM(ZeiGaku) AS tZeiGaku FROM Mei GROUP BY Kubun, ZeiFlag"),
        {}, [&](const db::Recordset &rs) {
            any = true;
            const Currency amount = rs.currency(QStringLiteral("tUGaku"));
            if (s.notice == 3 || rs.integer(QStringLiteral("ZeiFlag")) == 2)
                t.tax += rs.currency(QStringLiteral("tZeiGaku"));
            else
                base += amount;
            const long long kubun = rs.integer(QStringLiteral("Kubun"));
            if (kubun == 1 || kubun == 2)
                t.returns += amount;
            else
                t.purchases += amount;
        });
    if (any) t.tax += tax::ZeiGaku(s.company, tax::IsAfterRateChange(s.company, date), base, s.unit, s.mode);
    return t;
}

struct Slip {
    long dno = 0, torCode = 0, nouCode = 0;
    QDate date;
    Addressee to;
    SlipTotals totals;
};

void putHeader(Excel::TemplateBook &book, const Session &session, const Slip &s, int page) {
    PutInvoiceHead(book, s.to, s.torCode, s.nouCode, page);
    book.setRange(QStringLiteral("U1"), QString::number(s.dno));
    book.setRange(QStringLiteral("V2"), s.date.toString(QStringLiteral("yyyy/M/d")));
    book.setRange(QStringLiteral("K4"), YearMonthDayText(session, s.date.year(), s.date.month(), s.date.day(), QStringLiteral("末日")));
    for (const char *cell : {"A13", "D13", "G13"}) book.setRange(QString::fromLatin1(cell), QStringLiteral("***********"));
    book.setRange(QStringLiteral("J13"), Utility::FormatMask(s.totals.purchases, Amount));
    book.setRange(QStringLiteral("M13"), Utility::FormatMask(s.totals.returns, Amount));
    book.setRange(QStringLiteral("P13"), Utility::FormatMask(s.totals.tax, Amount));
    book.setRange(QStringLiteral("T13"), Utility::FormatMask(s.totals.total(), Amount));
    book.setRange(QStringLiteral("V13"), Utility::FormatMask(s.totals.total(), Amount));
}

void fillPages(Excel::TemplateBook &book, const Session &session, const Slip &s, int taxNotice) {
    const LineNames names{[&session](const QString &hin, const QString &siz) {
                              QString h = hin;
                              QString z = siz;
                              return options::SizTeika(session.db(), h, z);
                          },
                          [&session](const QString &hin) { return Utility::MakerRyakuOfHin(session.db(), hin); },
                          [&session](long tni) { return NameOrEmpty(session.db(), QStringLiteral("Tni"), tni); },
                          session.gListPriceOnSlips != 0};
    int page = 0;
    int index = LinesPerPage;
    Currency pageAmount, pageTax, amount, tax;
    session.db().forEachRow(
        QStringLiteral("SELECT * FROM Mei ORDER BY Hizuke IS NOT NULL, Hizuke, Dno, Eda"), {}, [&](const db::Recordset &rs) {
            if (index == LinesPerPage) {
                if (page > 0) book.printPage();
                pageAmount = pageTax = Currency();
                putHeader(book, session, s, ++page);
                index = 0;
            }
            const int upper = FirstLineRow + 2 * index++;
            const QDate day = rs.date(QStringLiteral("Hizuke"));
            PutCell(book, "A", upper, day.isValid() ? day.toString(QStringLiteral("MM/dd")) : QString(""));
            PutCell(book, "B", upper, QString::number(s.dno));
            PutCell(book, "D", upper, QString::number(rs.integer(QStringLiteral("Kubun")) + 1));
            PutInvoiceLine(book, rs, upper, names, taxNotice == 3 || rs.integer(QStringLiteral("ZeiFlag")) == 2);
            pageAmount += rs.currency(QStringLiteral("UGaku"));
            amount += rs.currency(QStringLiteral("UGaku"));
            pageTax += rs.currency(QStringLiteral("ZeiGaku"));
            tax += rs.currency(QStringLiteral("ZeiGaku"));
            book.setRange(QStringLiteral("V43"), Utility::FormatMask(pageAmount, Amount));
            book.setRange(QStringLiteral("V45"), Utility::FormatMask(pageTax, Amount));
            book.setRange(QStringLiteral("V47"), Utility::FormatMask(amount, Amount));
            book.setRange(QStringLiteral("V49"), Utility::FormatMask(tax, Amount));
        });
    if (page == 0) putHeader(book, session, s, 1);
    book.printPage();
}

void printSlipInvoice(const Session &session, long dno, Excel::TemplateRun *run) {
    SlipHead head;
    head.dno = dno;
    QString date;
    Slip_prn(session).SlipHeader(dno, head.torCode, head.nouCode, date);
    if (date.isEmpty()) return;  // no such slip
    head.hizuke = QDate::fromString(date.left(10), Qt::ISODate);
    const TaxSettings settings = taxSettings(session, head.torCode);
    const Slip s{dno,
                 head.torCode,
                 head.nouCode,
                 head.hizuke,
                 SlipAddressee(session.db(), session.gEigCode, head),
                 slipTotals(session.db(), settings, head.hizuke)};
    const std::unique_ptr<Excel::TemplateBook> book = Excel::TemplateBook::open(TemplateName, PrintOptions::of(session), run);
    if (!book) throw print::PrintError(0, QStringLiteral("「%1」を開けませんでした。").arg(TemplateName));
    fillPages(*book, session, s, settings.notice);
}

const bool slipInvoiceInstalled = [] {
    // The slip printer hands over its session and the slip number.
    SlipSpreadsheets::Install(SlipSpreadsheets::Form::Invoice, [](const Session &session, const SlipSpreadsheets::SheetPrint &p) {
        printSlipInvoice(session, p.dno, p.sheets);
    }, TemplateName);
    return true;
}();

}  // namespace

}  // namespace zv::templates
