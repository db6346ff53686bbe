// Invoice layout 5 on spreadsheets: "ガモル請求書", the invoice with the
// month's account and one row a slip (forty a page in two halves), and
// "ガモル請求明細", every line of the invoice (37 a page) with a
// subtotal under each slip.

#include "billing/invoices/InvoiceRun.h"
#include "billing/templates/InvoiceSheet.h"
#include "billing/templates/MonthTotals.h"
#include "billing/templates/SheetPages.h"
#include "billing/templates/SlipSheet.h"
#include "foundation/NumberMask.h"
#include "platform/db/Recordset.h"
#include "print/TextFit.h"

namespace zv::templates {

namespace {

const QString InvoiceName = QStringLiteral("ガモル請求書");
const QString DetailName = QStringLiteral("ガモル請求明細");
constexpr int SlipsPerPage = 40;
constexpr int SlipsPerHalf = 20;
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
    std::optional<QString> place;
};

std::vector<SlipRow> slipRows(db::Database &db) {
    std::vector<SlipRow> rows;
    db.forEachRow(
        QStringLiteral("SELECT Dno, Hizuke, UriFlag, MIN(HinNamae) AS aHinNamae, SUM(UGaku) AS tUGaku, "
                       "SUM(ZeiGaku) AS tZeiGaku FROM Mei GROUP BY Dno, Hizuke, UriFlag "
                       "ORDER BY Dno, Hizuke IS NOT NULL, Hizuke"),
        {}, [&](const db::Recordset &rs) {
            const bool place = rs.text(QStringLiteral("UriFlag")) == QLatin1String("/");
            rows.push_back({long(rs.integer(QStringLiteral("Dno"))), rs.date(QStringLiteral("Hizuke")),
                            rs.currency(QStringLiteral("tUGaku")), rs.currency(QStringLiteral("tZeiGaku")),
                            place ? std::optional(rs.text(QStringLiteral("aHinNamae")).trimmed()) : std::nullopt});
        });
    return rows;
}

void putInvoiceHeader(SheetPages &pages, invoices::InvoiceRun &run, const Addressee &to, long torCode, long nouCode,
                      int page) {
    for (const char *range : {"B19:P19", "B23:P42", "N44:P45", "P46"}) pages.put(QString::fromLatin1(range), QString(""));
    if (to.found) {
        pages.put(QStringLiteral("B2"), to.yubin);
        pages.put(QStringLiteral("B4"), to.addr1);
        pages.put(QStringLiteral("B7"), to.addr2);
        pages.put(QStringLiteral("B10"), to.nameLine());
        if (!to.contact.isEmpty()) pages.put(QStringLiteral("B13"), to.contactLine());
    }
    pages.put(QStringLiteral("P2"), QStringLiteral("ﾍﾟｰｼﾞ ") + QString::number(page));
    const int month = run.Input.month;
    const int day = run.Input.closingDay;
    pages.put(QStringLiteral("I4"), YearMonthDayText(run.session(), YearOfMonth(run.session(), month), month, day, QStringLiteral("末")) + QStringLiteral(" 締切分"));
    const std::optional<invoices::InvoiceAmounts> a = run.SheetAmounts(torCode, nouCode);
    const invoices::InvoiceAmounts amounts = a.value_or(invoices::InvoiceAmounts{});
    const std::pair<const char *, Currency> cells[] = {
        {"B19", amounts.PrevBilled}, {"D19", amounts.Received}, {"F19", amounts.CarriedOver},    {"H19", amounts.Purchases},
        {"J19", amounts.ReturnsDiscounts}, {"L19", amounts.Tax}, {"N19", amounts.PurchasesTotal}, {"P19", amounts.Billed},
    };
    for (const auto &[cell, amount] : cells)
        pages.put(QString::fromLatin1(cell), page == 1 ? Utility::FormatMask(amount, Amount) : QStringLiteral("－"));
}

bool printInvoice(invoices::InvoiceRun &run, long torCode, long nouCode, int) {
    run.TorZeituuchi = TaxNoticeOf(run.db(), torCode);
    const std::vector<SlipRow> rows = slipRows(run.db());
    const Addressee to = AddresseeOf(run.db(), torCode, nouCode);
    const std::optional<invoices::InvoiceAmounts> month = run.SheetAmounts(torCode, nouCode);
    const Currency invoiceTax = month ? month->Tax : Currency();
    const int lastPage = std::max(1, int((rows.size() + SlipsPerPage - 1) / SlipsPerPage));
    const bool printed = PrintSheet(
        PrintOptions::of(run.session()), run.Sheets(), InvoiceName, AccountName(run.db(), torCode, nouCode),
        [&](SheetPages &pages) {
            Currency pageAmount, pageTax, invoiceAmount;
            PageSlots paging(pages, SlipsPerPage, [&](int page) {
                putInvoiceHeader(pages, run, to, torCode, nouCode, page);
                pageAmount = pageTax = Currency();
            });
            if (rows.empty()) paging.next();  // the head and the account alone
            for (const SlipRow &r : rows) {
                const int p = paging.next();
                const bool left = p < SlipsPerHalf;
                const int row = left ? 23 + p : 3 + p;
                pages.put(left ? "B" : "J", row, r.place.value_or(QString::number(r.dno)));
                pages.put(left ? "D" : "L", row, dateText(r.hizuke));
                pages.put(left ? "F" : "N", row, Utility::FormatMask(r.amount, Amount));
                pages.put(left ? "H" : "P", row, Utility::FormatMask(r.tax, Amount));
                pageAmount += r.amount;
                pageTax += r.tax;
                invoiceAmount += r.amount;
                pages.put(QStringLiteral("N44"), Utility::FormatMask(pageAmount, Amount));
                pages.put(QStringLiteral("P44"), Utility::FormatMask(pageTax, Amount));
                const bool last = paging.page() == lastPage;
                pages.put(QStringLiteral("N45"), last ? Utility::FormatMask(invoiceAmount, Amount) : QString(""));
                pages.put(QStringLiteral("P45"), last ? Utility::FormatMask(invoiceTax, Amount) : QString(""));
                pages.put(QStringLiteral("P46"), last ? Utility::FormatMask(invoiceAmount + invoiceTax, Amount) : QString(""));
            }
            paging.finish();
        },
        [&](SheetPages &) { run.InvoiceNumber(); });
    run.ResetRepeatMemory();
    return printed;
}

// A line of the detail; on the summary a delivery place's line (no slip,
// kind or quantity) has its name as the product's.
struct DetailLine {
    long dno;
    QDate hizuke;
    int kubun;
    QString hinCode, hinNamae, sizCode, sizNamae;
    Currency suu, tanka, amount;
    long tniCode;
    bool place;
};

std::vector<DetailLine> detailLines(db::Database &db) {
    std::vector<DetailLine> lines;
    db.forEachRow(
        QStringLiteral("SELECT * FROM Mei ORDER BY Hizuke IS NOT NULL, Hizuke, UriFlag IS NOT NULL, UriFlag, Dno, Eda"), {},
        [&](const db::Recordset &rs) {
            lines.push_back({long(rs.integer(QStringLiteral("Dno"))), rs.date(QStringLiteral("Hizuke")),
                             int(rs.integer(QStringLiteral("Kubun"))), rs.text(QStringLiteral("HinCode")),
                             rs.text(QStringLiteral("HinNamae")), rs.text(QStringLiteral("SizCode")),
                             rs.text(QStringLiteral("SizNamae")), rs.currency(QStringLiteral("Suu")),
                             rs.currency(QStringLiteral("UTanka")), rs.currency(QStringLiteral("UGaku")),
                             long(rs.integer(QStringLiteral("TniCode"))),
                             rs.text(QStringLiteral("UriFlag")) == QLatin1String("/")});
        });
    return lines;
}

void putDetailHeader(SheetPages &pages, const invoices::InvoiceRun &run, const Addressee &to, int page) {
    pages.put(QStringLiteral("B9:Z45"), QString(""));
    pages.put(QStringLiteral("Z46:Z47"), QString(""));
    if (to.found) pages.put(QStringLiteral("B2"), to.nameLine());
    pages.put(QStringLiteral("Y1"), QString::number(page));
    pages.put(QStringLiteral("S4"), QString::number(run.Input.month) + QStringLiteral("月 ") + closingText(run.Input.closingDay));
}

bool printDetail(invoices::InvoiceRun &run, long torCode, long nouCode, int) {
    run.TorZeituuchi = TaxNoticeOf(run.db(), torCode);
    const std::vector<DetailLine> lines = detailLines(run.db());
    const Addressee to = AddresseeOf(run.db(), torCode, nouCode);
    const bool printed = PrintSheet(
        PrintOptions::of(run.session()), run.Sheets(), DetailName, AccountName(run.db(), torCode, nouCode),
        [&](SheetPages &pages) {
            Currency slipAmount, pageAmount, invoiceAmount;
            QString lastDate;
            PageSlots paging(pages, LinesPerPage, [&](int page) {
                putDetailHeader(pages, run, to, page);
                pageAmount = Currency();
            });
            for (size_t i = 0; i < lines.size(); ++i) {
                const DetailLine &l = lines[i];
                const int position = paging.next();
                const int row = 9 + position;
                const bool newSlip = i == 0 || l.dno != lines[i - 1].dno || l.place != lines[i - 1].place;
                if (newSlip) slipAmount = Currency();
                if (position == 0 || newSlip) lastDate.clear();
                pages.put("B", row, (position == 0 || newSlip) && !l.place ? QString::number(l.dno) : QString(""));
                const QString date = dateText(l.hizuke);
                pages.put("C", row, date != lastDate || position == 0 ? date : QString(""));
                lastDate = date;
                pages.put("E", row, l.place ? QString("") : QString::number(l.kubun));
                pages.put("F", row, l.hinCode);
                pages.put("G", row, l.hinNamae);
                pages.put("M", row, l.sizCode);
                pages.put("O", row, l.sizNamae);
                pages.put("S", row, Utility::FormatMask(l.suu, QStringLiteral("###,###")));
                pages.put("U", row, NameOrEmpty(run.db(), QStringLiteral("Tni"), l.tniCode));
                pages.put("V", row, Utility::FormatMask(l.tanka, QStringLiteral("##,###,##0.00")));
                pages.put("X", row, Utility::FormatMask(l.amount, Blankable));
                slipAmount += l.amount;
                pageAmount += l.amount;
                invoiceAmount += l.amount;
                pages.put(QStringLiteral("Z46"), Utility::FormatMask(pageAmount, Blankable));
                const bool slipEnds = i + 1 == lines.size() || lines[i + 1].dno != l.dno || lines[i + 1].place != l.place;
                if (slipEnds && !l.place) pages.put("Z", row, Utility::FormatMask(slipAmount, Blankable));
            }
            if (!lines.empty()) pages.put(QStringLiteral("Z47"), Utility::FormatMask(invoiceAmount, Blankable));
            paging.finish();
        },
        [&](SheetPages &) { run.InvoiceNumber(); });
    run.ResetRepeatMemory();
    return printed;
}

const bool invoiceType5Installed = invoices::InvoiceForms::Install(invoices::InvoiceForm::Layout5Sheet, &printInvoice, InvoiceName) &&
                       invoices::InvoiceForms::Install(invoices::InvoiceForm::Layout5Detail, &printDetail, DetailName);

}  // namespace

}  // namespace zv::templates
