// Invoice layout 12 on "ソルタ請求書": one line a sales-slip line of the
// month, 15 a page with the page's total, the same page twice side by
// side (columns A to Y and AC to BA).

#include "billing/invoices/InvoiceRun.h"
#include "billing/templates/MonthTotals.h"
#include "billing/templates/SheetPages.h"
#include "foundation/NumberMask.h"
#include "platform/db/Recordset.h"
#include "print/TextFit.h"

namespace zv::templates {

namespace {

const QString TemplateName = QStringLiteral("ソルタ請求書");
constexpr int Slots = 15;
constexpr int FirstRow = 15;
constexpr int TotalRow = 30;

// The cells of one half of the sheet.
struct Half {
    const char *name, *year, *month, *day, *page, *pageTotal, *cleared[2];
    const char *lineMonth, *lineDay, *hinNamae, *suu, *tanka;
    BoxColumns boxes;
    const char *lineRanges[3];
};

const Half Halves[] = {
    {"A8", "I4", "L4", "O4", "V4", "G12", {"Q13", "U13"}, "A", "B", "D", "M", "O",
     {"R", "S", "T", "U", "V", "W", "X", "Y"}, {"A15:B29", "D15:Y29", "R30:Y30"}},
    {"AC8", "AK4", "AN4", "AQ4", "AX4", "AI12", {"AS13", "AW13"}, "AC", "AD", "AF", "AO", "AQ",
     {"AT", "AU", "AV", "AW", "AX", "AY", "AZ", "BA"}, {"AC15:AD29", "AF15:BA29", "AT30:BA30"}},
};

QString cell(const char *address) { return QString::fromLatin1(address); }

void putHeader(SheetPages &pages, const invoices::InvoiceRun &run, const QString &name, int page) {
    const QDate issue = run.Input.issueDate;
    for (const Half &h : Halves) {
        pages.put(cell(h.name), print::LineText(name, QStringLiteral("　様")));
        pages.put(cell(h.pageTotal), QString(""));
        for (const char *c : h.cleared) pages.put(cell(c), QString(""));
        pages.put(cell(h.year), issue.isValid() ? QString::number(ShownYear(run.session(), issue.year(), issue.month(), issue.day())) : QString(""));
        pages.put(cell(h.month), issue.isValid() ? QString::number(issue.month()) : QString(""));
        pages.put(cell(h.day), issue.isValid() ? QString::number(issue.day()) : QString(""));
        pages.put(cell(h.page), QString::number(page));
        for (const char *range : h.lineRanges) pages.put(cell(range), QString(""));
    }
}

struct Line {
    QDate hizuke;
    Currency suu, tanka, amount;
    QString hinNamae;
};

std::vector<Line> lines(const invoices::InvoiceRun &run, long torCode, long nouCode, int getudo) {
    std::vector<Line> result;
    run.db().forEachRow(
        QStringLiteral("SELECT Dur.Hizuke, Dud.Suu, Dud.HinNamae, Dud.UTanka, Dud.UGaku "
                       "FROM Dur INNER JOIN Dud ON Dur.Dno = Dud.Dno AND Dur.EigCode = Dud.EigCode "
                       "WHERE Dur.TorCode = ? AND Dur.NouCode = ? AND Dud.EigCode = ? AND Dud.Getudo = ? "
                       "ORDER BY Dud.Hizuke, Dud.Dno, Dud.Eda"),
        {qlonglong(torCode), qlonglong(nouCode), run.office(), getudo}, [&](const db::Recordset &rs) {
            result.push_back({rs.date(QStringLiteral("Hizuke")), rs.currency(QStringLiteral("Suu")),
                              rs.currency(QStringLiteral("UTanka")), rs.currency(QStringLiteral("UGaku")),
                              rs.text(QStringLiteral("HinNamae"))});
        });
    return result;
}

void fill(SheetPages &pages, const invoices::InvoiceRun &run, const std::vector<Line> &lines, const QString &name) {
    Currency pageTotal;
    PageSlots paging(pages, Slots, [&](int page) {
        putHeader(pages, run, name, page);
        pageTotal = Currency();
    });
    for (const Line &l : lines) {
        const int row = FirstRow + paging.next();
        pageTotal += l.amount;
        for (const Half &h : Halves) {
            pages.put(h.lineMonth, row, QString::number(l.hizuke.month()));
            pages.put(h.lineDay, row, QString::number(l.hizuke.day()));
            pages.put(h.hinNamae, row, l.hinNamae);
            pages.put(h.suu, row, Utility::FormatMask(l.suu, QStringLiteral("#,###")));
            pages.put(h.tanka, row, Utility::FormatMask(l.tanka, QStringLiteral("###,##0.00")));
            pages.putBoxes(h.boxes, row, l.amount);
            pages.putBoxes(h.boxes, TotalRow, pageTotal);
            pages.put(cell(h.pageTotal), Utility::FormatMask(pageTotal, QStringLiteral("###,###,###")));
        }
    }
    paging.finish();
}

bool printType12(invoices::InvoiceRun &run, long torCode, long nouCode, int getudo) {
    if (!Due(ReadMonthTotals(run, torCode, nouCode))) return false;
    const std::vector<Line> rows = lines(run, torCode, nouCode, getudo);
    const QString name = AccountNamae(run.db(), torCode, nouCode);
    const bool printed = PrintSheet(PrintOptions::of(run.session()), run.Sheets(), TemplateName, AccountName(run.db(), torCode, nouCode),
                                    [&](SheetPages &pages) { fill(pages, run, rows, name); });
    run.ResetRepeatMemory();
    return printed;
}

const bool invoiceType12Installed = invoices::InvoiceForms::Install(invoices::InvoiceForm::Layout12, &printType12, TemplateName);

}  // namespace

}  // namespace zv::templates
