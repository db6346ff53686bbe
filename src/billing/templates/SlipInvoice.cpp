// A sales slip printed as an invoice on "共通請求書": the slip's lines (in
// Mei, read with their names before the sheet is filled), 13 a page,
// with the slip's own totals in row 13 of every page and every line
// showing its date, slip number and kind.

#include "billing/invoices/Invoice.h"
#include "billing/invoices/InvoiceLines.h"
#include "billing/templates/InvoiceSheet.h"
#include "billing/templates/SheetPages.h"
#include "billing/templates/SlipSheet.h"
#include "foundation/Lookups.h"
#include "foundation/NumberMask.h"
#include "foundation/Tax.h"
#include "ledgers/engine/InvoiceTax.h"
#include "platform/db/Recordset.h"
#include "slips/print/SlipSpreadsheets.h"
#include "slips/print/Slip_prn.h"

namespace zv::templates {

namespace {

const QString TemplateName = QStringLiteral("共通請求書");
constexpr int LinesPerPage = 13;
constexpr int FirstLineRow = 17;
const QString Amount = QStringLiteral("###,###,##0");

// The customer's tax notice and rounding, the slip's settlement, and the
// rates and change day of the session the invoice prints for.
struct TaxSettings {
    int notice = 0, unit = 0, mode = 0, settle = 0;
    CompanyValues company;
};

struct SlipTotals {
    Currency purchases, returns, tax;
    Currency total() const { return purchases + returns + tax; }
};

TaxSettings taxSettings(const Session &session, long torCode, long dno) {
    TaxSettings t;
    t.company = session.company();
    const db::Recordset head = session.db().openRecordset(
        QStringLiteral("SELECT Kubun FROM Dur WHERE Dno = ? AND EigCode = ?"), {qlonglong(dno), session.gEigCode});
    if (!head.eof()) t.settle = int(head.integer(QStringLiteral("Kubun")));
    const db::Recordset rs = session.db().openRecordset(
        QStringLiteral("SELECT Zeituuchi, HsuType, Hsu FROM Tor WHERE Code = ?"), {qlonglong(torCode)});
    if (rs.eof()) return t;
    t.notice = int(rs.integer(QStringLiteral("Zeituuchi")));
    t.unit = int(rs.integer(QStringLiteral("HsuType")));
    t.mode = int(rs.integer(QStringLiteral("Hsu")));
    return t;
}

// Returns and discounts apart; the tax of the lines that carry it, by the
// engine's rule (ledgers/engine/InvoiceTax.h): the slip's amounts the
// invoice taxes once at the slip date's rate (the change day itself still
// the old one), and the tax the other lines store.
SlipTotals slipTotals(db::Database &db, const TaxSettings &s, const QDate &date) {
    SlipTotals t;
    ledgers::InvoiceTaxSums sums;
    const bool after = tax::IsAfterRateChange(s.company, date);
    const ledgers::TaxNotice notice = ledgers::TaxNoticeOf(s.notice);
    db.forEachRow(
        QStringLiteral("SELECT Kubun, ZeiFlag, SUM(UGaku) AS tUGaku, SUM(ZeiGaku) AS tZeiGaku FROM Mei GROUP BY Kubun, ZeiFlag"),
        {}, [&](const db::Recordset &rs) {
            const Currency amount = rs.currency(QStringLiteral("tUGaku"));
            switch (ledgers::TaxShareOf(notice, int(rs.integer(QStringLiteral("ZeiFlag"))), s.settle)) {
            case ledgers::TaxShare::InvoiceRate: (after ? sums.taxedAfter : sums.taxedBefore) += amount; break;
            case ledgers::TaxShare::Stored: sums.stored += rs.currency(QStringLiteral("tZeiGaku")); break;
            case ledgers::TaxShare::None: break;
            }
            const long long kubun = rs.integer(QStringLiteral("Kubun"));
            if (kubun == 1 || kubun == 2)
                t.returns += amount;
            else
                t.purchases += amount;
        });
    t.tax = ledgers::InvoiceTaxOf(s.company, sums, s.unit, s.mode);
    return t;
}

struct Slip {
    long dno = 0, torCode = 0, nouCode = 0;
    QDate date;
    Addressee to;
    SlipTotals totals;
    int taxNotice = 0;
    std::vector<invoices::InvoiceLine> lines;
};

void putHeader(SheetPages &pages, const Session &session, const Slip &s, int page) {
    PutInvoiceHead(pages, s.to, s.torCode, s.nouCode, page, s.nouCode > 0);
    pages.put(QStringLiteral("U1"), QString::number(s.dno));
    pages.put(QStringLiteral("V2"), s.date.toString(QStringLiteral("yyyy/M/d")));
    pages.put(QStringLiteral("K4"), YearMonthDayText(session, s.date.year(), s.date.month(), s.date.day(), QStringLiteral("末日")));
    for (const char *cell : {"A13", "D13", "G13"}) pages.put(QString::fromLatin1(cell), QStringLiteral("***********"));
    pages.put(QStringLiteral("J13"), Utility::FormatMask(s.totals.purchases, Amount));
    pages.put(QStringLiteral("M13"), Utility::FormatMask(s.totals.returns, Amount));
    pages.put(QStringLiteral("P13"), Utility::FormatMask(s.totals.tax, Amount));
    pages.put(QStringLiteral("T13"), Utility::FormatMask(s.totals.total(), Amount));
    pages.put(QStringLiteral("V13"), Utility::FormatMask(s.totals.total(), Amount));
}

void fill(SheetPages &pages, const Session &session, const Slip &s) {
    InvoiceSums sums;
    PageSlots paging(pages, LinesPerPage, [&](int page) {
        sums.startPage();
        putHeader(pages, session, s, page);
    });
    if (s.lines.empty()) paging.next();  // the head alone
    for (const invoices::InvoiceLine &l : s.lines) {
        const int upper = FirstLineRow + 2 * paging.next();
        pages.put("A", upper, l.date.isValid() ? l.date.toString(QStringLiteral("MM/dd")) : QString(""));
        pages.put("B", upper, QString::number(s.dno));
        pages.put("D", upper, QString::number(l.kubun + 1));
        PutInvoiceLine(pages, session, l, upper, s.taxNotice == 3 || l.taxKind == 2);
        sums.addLine(pages, l);
    }
    paging.finish();
}

// The slip's lines as the slip printer put them into Mei, with their names.
std::vector<invoices::InvoiceLine> slipLines(const Session &session) {
    db::Database &db = session.db();
    const invoices::LineLookups names{[&db](long tni) { return NameOrEmpty(db, QStringLiteral("Tni"), tni); },
                                      [&db](const QString &hin) { return Utility::MakerRyakuOfHin(db, hin); },
                                      [&db](const QString &hin, const QString &siz) {
                                          QString h = hin;
                                          QString z = siz;
                                          return options::SizTeika(db, h, z);
                                      },
                                      session.gListPriceOnSlips != 0};
    return invoices::ReadMeiLines(db, QStringLiteral("Hizuke IS NOT NULL, Hizuke, Dno, Eda"), names);
}

void printSlipInvoice(const Session &session, long dno, Excel::TemplateRun *run) {
    SlipHead head;
    head.dno = dno;
    QString date;
    Slip_prn(session).SlipHeader(dno, head.torCode, head.nouCode, date);
    if (date.isEmpty()) return;  // no such slip
    head.hizuke = QDate::fromString(date.left(10), Qt::ISODate);
    const TaxSettings settings = taxSettings(session, head.torCode, dno);
    const Slip s{dno,
                 head.torCode,
                 head.nouCode,
                 head.hizuke,
                 SlipAddressee(session.db(), session.gEigCode, head),
                 slipTotals(session.db(), settings, head.hizuke),
                 settings.notice,
                 slipLines(session)};
    PrintSheet(PrintOptions::of(session), run, TemplateName, QStringLiteral("伝票 No.%1").arg(dno),
               [&](SheetPages &pages) { fill(pages, session, s); });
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
