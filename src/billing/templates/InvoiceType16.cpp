// Invoice layout 16: the cover "ロデナ請求書_鏡" with the month's totals
// (two copies, the second 67 rows lower) and the statement "ロデナ請求書"
// with one line a sales-slip line, 30 lines of two rows a page. Both
// bear the invoice's number, taken only when the sheet prints; each
// invoice of a customer (the summary, each place's) has its own.

#include "billing/invoices/InvoiceRun.h"
#include "billing/templates/MonthTotals.h"
#include "billing/templates/SheetPages.h"
#include "foundation/ItemQueries.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "platform/db/Recordset.h"
#include "print/TextFit.h"

namespace zv::templates {

namespace {

const QString CoverName = QStringLiteral("ロデナ請求書_鏡");
const QString StatementName = QStringLiteral("ロデナ請求書");
constexpr int CopyRows = 67;
constexpr int Slots = 30;
constexpr int FirstRow = 14;
constexpr int TotalRow = 74;
constexpr BoxColumns Boxes = {"W", "X", "Y", "Z", "AA", "AB", "AC", "AD"};

QString honorific(const db::Recordset &tor) {
    return tor.integer(QStringLiteral("KeishoCode")) == 1 ? QStringLiteral("  様") : QStringLiteral("  御中");
}

db::Recordset customerRow(db::Database &db, long torCode) {
    return db.openRecordset(QStringLiteral("SELECT * FROM Tor WHERE Code = ?"), {qlonglong(torCode)});
}

// Every sales slip of the customer in the office with lines of the
// month, whatever its delivery place.
int slipCount(db::Database &db, int office, long torCode, int getudo) {
    return db
        .scalar(QStringLiteral("SELECT COUNT(DISTINCT Dur.Dno) FROM Dur INNER JOIN Dud ON Dur.Dno = Dud.Dno "
                               "AND Dur.EigCode = Dud.EigCode WHERE Dur.TorCode = ? AND Dur.EigCode = ? AND Dud.Getudo = ?"),
                {qlonglong(torCode), office, getudo})
        .toInt();
}

// The issue date: "2024年6月25日" (the year as the calendar setting shows
// it); today's date when the run has no valid one.
QString issueText(const Session &session, const QDate &issue) {
    const QDate d = issue.isValid() ? issue : QDate::currentDate();
    const int year = issue.isValid() ? ShownYear(session, d.year(), d.month(), d.day()) : d.year();
    return QStringLiteral("%1年%2月%3日").arg(year).arg(d.month()).arg(d.day());
}

void putCopies(SheetPages &pages, const char *column, int row, const print::LineText &text) {
    pages.put(column, row, text);
    pages.put(column, row + CopyRows, text);
}
void putCopies(SheetPages &pages, const char *column, int row, const QString &text) {
    putCopies(pages, column, row, print::LineText(text, QString()));
}

bool printCover(invoices::InvoiceRun &run, long torCode, long nouCode, int getudo) {
    // The amounts by the invoice rule: a place billed through its customer
    // brings no balance of its own.
    const invoices::InvoiceAmounts t = run.SheetAmounts(torCode, nouCode).value_or(invoices::InvoiceAmounts{});
    if ((t.CarriedOver + t.Purchases + t.Tax).isZero()) return false;
    const int slips = slipCount(run.db(), run.office(), torCode, getudo);
    const db::Recordset tor = customerRow(run.db(), torCode);
    QString code = Utility::FormatMask(Currency(torCode), QStringLiteral("#######"));
    if (nouCode != 0) code += QStringLiteral(" - ") + QString::number(nouCode);
    return PrintSheet(
        PrintOptions::of(run.session()), run.Sheets(), CoverName, AccountName(run.db(), torCode, nouCode),
        [&](SheetPages &pages) {
            if (!tor.eof()) {
                putCopies(pages, "G", 3, options::ZipText(tor.value(QStringLiteral("Yubin"))));
                putCopies(pages, "E", 6, tor.text(QStringLiteral("Addr1")));
                putCopies(pages, "E", 10, tor.text(QStringLiteral("Addr2")));
                // Only the name is ever cut.
                putCopies(pages, "E", 14,
                          print::LineText(tor.text(QStringLiteral("Namae")).trimmed(),
                                          QLatin1Char(' ') + tor.text(QStringLiteral("Tenmei")).trimmed() + honorific(tor)));
            }
            putCopies(pages, "AH", 42, issueText(run.session(), run.Input.issueDate));
            putCopies(pages, "AP", 42, code);
            putCopies(pages, "BB", 42, Utility::FormatMask(Currency(long(slips)), QStringLiteral("#####")));
            const std::pair<const char *, Currency> amounts[] = {
                {"B", t.PrevBilled}, {"J", t.Received}, {"R", t.ReturnsDiscounts}, {"Z", t.CarriedOver},
                {"AH", t.Purchases}, {"AP", t.Tax},     {"AX", t.Billed},
            };
            for (const auto &[column, amount] : amounts)
                putCopies(pages, column, 49, Utility::RightFormat(amount, QStringLiteral("###,###,##0")));
            pages.endPage();
        },
        [&](SheetPages &pages) {
            const QString number = QString::number(run.InvoiceNumber());
            pages.putOnEveryPage(QStringLiteral("AW42"), number);
            pages.putOnEveryPage(QStringLiteral("AW%1").arg(42 + CopyRows), number);
        });
}

struct Line {
    QDate hizuke;
    long dno;
    int eda;
    Currency suu, tanka, amount;
    QString hinNamae;
};

std::vector<Line> statementLines(db::Database &db, int office, long torCode, long nouCode, int getudo) {
    std::vector<Line> lines;
    db.forEachRow(
        QStringLiteral("SELECT Dur.Hizuke, Dud.Dno, Dud.Eda, Dud.Suu, Dud.HinNamae, Dud.UTanka, Dud.UGaku "
                       "FROM Dur INNER JOIN Dud ON Dur.Dno = Dud.Dno AND Dur.EigCode = Dud.EigCode "
                       "WHERE Dur.TorCode = ? AND Dur.NouCode = ? AND Dud.EigCode = ? AND Dud.Getudo = ? "
                       "ORDER BY Dud.Hizuke, Dud.Dno, Dud.Eda"),
        {qlonglong(torCode), qlonglong(nouCode), office, getudo}, [&](const db::Recordset &rs) {
            lines.push_back({rs.date(QStringLiteral("Hizuke")), long(rs.integer(QStringLiteral("Dno"))),
                             int(rs.integer(QStringLiteral("Eda"))), rs.currency(QStringLiteral("Suu")),
                             rs.currency(QStringLiteral("UTanka")), rs.currency(QStringLiteral("UGaku")),
                             rs.text(QStringLiteral("HinNamae"))});
        });
    return lines;
}

void putStatementHeader(SheetPages &pages, const invoices::InvoiceRun &run, const db::Recordset &tor,
                        const invoices::InvoiceAmounts &t, int page) {
    if (!tor.eof()) {
        pages.put(QStringLiteral("A2"), QStringLiteral("〒") + tor.text(QStringLiteral("Yubin")));
        pages.put(QStringLiteral("A3"), tor.text(QStringLiteral("Addr1")));
        pages.put(QStringLiteral("A4"), tor.text(QStringLiteral("Addr2")));
        pages.put(QStringLiteral("A5"), tor.text(QStringLiteral("Namae")).trimmed());
        pages.put(QStringLiteral("N5"), honorific(tor));
    }
    const QDate issue = run.Input.issueDate;
    const bool valid = issue.isValid();
    pages.put(QStringLiteral("X2"), valid ? QString::number(ShownYear(run.session(), issue.year(), issue.month(), issue.day())) : QString(""));
    pages.put(QStringLiteral("AA2"), valid ? QString::number(issue.month()) : QString(""));
    pages.put(QStringLiteral("AC2"), valid ? QString::number(issue.day()) : QString(""));
    pages.put(QStringLiteral("X4"), QString::number(page));
    const int day = run.Input.closingDay;
    pages.put(QStringLiteral("E8"), QStringLiteral("%1月度 %2日締分")
                                        .arg(run.Input.month)
                                        .arg(day == 31 ? QStringLiteral("末") : QString::number(day)));
    const bool first = page == 1;
    pages.put(QStringLiteral("G11"),
              first ? QStringLiteral("¥") + Utility::FormatMask(t.PurchasesTotal, QStringLiteral("###,###,##0")) : QString(""));
    pages.put(QStringLiteral("V12"), first ? Utility::TrimStr(run.session().gTaxRateAfter) : QString(""));
    pages.put(QStringLiteral("Z12"), first ? Utility::FormatMask(t.Tax, QStringLiteral("###,###,##0")) : QString(""));
    for (const char *range : {"A14:AD72", "D73", "W74:AD74"}) pages.put(QString::fromLatin1(range), QString(""));
}

bool printStatement(invoices::InvoiceRun &run, long torCode, long nouCode, int getudo) {
    const invoices::InvoiceAmounts totals = ReadMonthTotals(run, torCode, nouCode);
    if (!Due(totals)) return false;
    const std::vector<Line> lines = statementLines(run.db(), run.office(), torCode, nouCode, getudo);
    const db::Recordset tor = customerRow(run.db(), torCode);
    const bool printed = PrintSheet(
        PrintOptions::of(run.session()), run.Sheets(), StatementName, AccountName(run.db(), torCode, nouCode),
        [&](SheetPages &pages) {
            Currency pageTotal;
            PageSlots paging(pages, Slots, [&](int page) {
                putStatementHeader(pages, run, tor, totals, page);
                pageTotal = Currency();
            });
            int number = 0;
            for (const Line &l : lines) {
                const int row = FirstRow + 2 * paging.next();
                pages.put("A", row, QString::number(l.hizuke.month()));
                pages.put("B", row, QString::number(l.hizuke.day()));
                pages.put("C", row, QString::number(++number));
                pages.put("D", row, l.hinNamae);
                pages.put("D", row + 1, run.LineRemark(l.dno, l.eda));
                pages.put("N", row, Utility::FormatMask(l.suu, QStringLiteral("#,###")));
                pages.put("R", row, Utility::FormatMask(l.tanka, QStringLiteral("#,###,##0.00")));
                pageTotal += l.amount;
                pages.putBoxes(Boxes, row, l.amount);
                pages.putBoxes(Boxes, TotalRow, pageTotal);
            }
            paging.finish();
        },
        [&](SheetPages &pages) { pages.putOnEveryPage(QStringLiteral("X3"), QString::number(run.InvoiceNumber())); });
    run.ResetRepeatMemory();
    return printed;
}

const bool invoiceType16Installed = invoices::InvoiceForms::Install(invoices::InvoiceForm::Layout16Cover, &printCover, CoverName) &&
                       invoices::InvoiceForms::Install(invoices::InvoiceForm::Layout16Detail, &printStatement, StatementName);

}  // namespace

}  // namespace zv::templates
