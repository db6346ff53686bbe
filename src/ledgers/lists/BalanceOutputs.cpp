/*
 * Puts a balance list, already run by the caller, out in three ways: a column print, a filled
 * template and an export sheet. The two printed forms take their eight amounts from printed(), the
 * export takes the seven amounts of the window. A row that is no account of its own is shown but
 * must not be totalled: the column print takes it back out of the engine's sums, the template
 * leaves it out of its own. Title and ClosingCaption head both printed forms.
 */
#include "ledgers/lists/BalanceOutputs.h"

#include "foundation/Dates.h"
#include "foundation/NumberMask.h"
#include "print/Excel.h"
#include "print/ListPrint.h"
#include "print/PB.h"
#include "print/PrintCatalogue.h"

#include <memory>

namespace zv::lists::BalanceOutputs {

namespace {

const QString Mask = QStringLiteral("###,###,##0");

// The eight printed amounts of a row as the list's window shows them:
// previous, received, carried, sales, returns, tax, month with tax,
// balance (a place billed with its customer: no previous, received or
// carried amount of its own, its month with tax as balance).
std::array<Currency, 8> printed(const BalanceList &list, const BalanceRow &r) {
    // The list shows seven amounts; the month with tax is put in before the balance, so a[6] ends
    // up at index 7. Everything that indexes this array relies on that order: the sums in alpha,
    // the template's columns C to J and its totals.
    const BalanceList::Amounts a = list.shown(r);
    return {a[0], a[1], a[2], a[3], a[4], a[5], r.monthWithTax(), a[6]};
}

// Computed columns of the print; the last one takes the rows that are no
// account of their own (places billed with their customer) back out of
// the totals, so each account counts once.
class BalanceRows : public PrintOwner {
public:
    BalanceRows(PrintJobState &job, const BalanceList &list) : job_(job), list_(list) {}

    QVariant alpha(int index) override {
        // Each computed column works from the record the job's data stands on, so job_.Data must
        // be set and positioned before this is called. The index is the number after "@" in the
        // column table of BuildPrint.
        const BalanceRow row = BalanceRow::Of(*job_.Data);
        const auto amounts = printed(list_, row);
        switch (index) {
        case 0: return QVariant::fromValue(amounts[2]);
        case 1: return QVariant::fromValue(row.returns);
        case 2: return QVariant::fromValue(amounts[7]);
        case 3: return QVariant::fromValue(row.monthWithTax());
        case 5: return QVariant::fromValue(amounts[0]);
        case 6: return QVariant::fromValue(amounts[1]);
        case 7: return list_.nameText(row);
        case 4:
            // This column prints nothing and is there for its effect on the sums. Amount i is
            // printed in column i + 2, after code and name, so amounts 0 to 7 correct sums 2 to 9.
            // Both the page sum and the running sum are corrected, or the two totals would
            // disagree.
            if (!row.ownAccount()) {
                for (int i = 0; i < 8; ++i) {
                    PB::SetPageSum(job_, i + 2, PB::PageSum(job_, i + 2) - amounts[size_t(i)]);
                    PB::SetRunningSum(job_, i + 2, PB::RunningSum(job_, i + 2) - amounts[size_t(i)]);
                }
            }
            return QString();
        default: return QString();
        }
    }

private:
    PrintJobState &job_;
    const BalanceList &list_;
};

QString eraCaption(int year, int month) {
    // The month is held within 1 to 12 because QDate has no valid first day for any other. The era
    // is judged by the first of the month: with Reiwa beginning on 1 May 2019, April 2019 is 平成
    // and May 2019 is 令和.
    const QDate first(year, qBound(1, month, 12), 1);
    const QString era = first < Era::reiwaStart() ? QStringLiteral("平成") : QStringLiteral("令和");
    return era + QLatin1Char(' ') + QString::number(Era::eraYear(first));
}

}  // namespace

// Any kind other than the two tested, "Uza" among them, gets the plain receivable title.
QString Title(const QString &kind) {
    if (kind == QLatin1String("UzaDtl")) return QStringLiteral("内訳 売掛残高一覧表");
    if (kind == QLatin1String("Kza")) return QStringLiteral("買 掛 残 高 一 覧 表");
    return QStringLiteral("売 掛 残 高 一 覧 表");
}

namespace {

// The balance lists of customers (in total and by delivery place) and of
// suppliers, each a print of its own under its title.
const bool balancePrintsListed = print::PrintCatalogue::list(
    {Title(QStringLiteral("Uza")), Title(QStringLiteral("UzaDtl")), Title(QStringLiteral("Kza"))});

}  // namespace

LayoutPaper Paper() { return ListPrint::B4Landscape; }

QString ClosingCaption(const Session &s, int month, int day, bool forTemplate) {
    // A month before the fiscal start belongs to the next calendar year: with a start in April and
    // the fiscal year 2024, month 2 gives 2025 and month 4 gives 2024.
    const int year = int(month < s.gFiscalStartMonth ? s.gNendo + 1 : s.gNendo);
    const QString yearText = s.gCalendarMode == 1 ? eraCaption(year, month) : QString::number(year);
    // Day 31 is written as month end whatever the month. Other days are padded to two places to
    // keep the caption's width: 5 becomes " 5", and 0 leaves two blanks.
    QString dayText = day == 31 ? QStringLiteral("末") : QStringLiteral("%1").arg(day == 0 ? QString() : QString::number(day), 2);
    if (forTemplate && day == 99 && (s.gMonthEndClosing || s.gInvoiceLayout == 12)) {
        const int y2 = int(s.gFiscalEndMonth <= s.gFiscalStartMonth ? s.gNendo + 1 : s.gNendo);
        dayText = QString::number(Utility2::DaysInMonth(y2, month) - 1);
    }
    return yearText + QStringLiteral("年 ") + QString::number(month) + QStringLiteral("月 ") + dayText +
           QStringLiteral("日締分");
}

void BuildPrint(const BalanceList &list) {
    PrintJobState job(PrintOptions::of(list.session()));
    BuildPrint(job, list);
}

void BuildPrint(PrintJobState &job, const BalanceList &list) {
    const bool suppliers = list.suppliers();
    // The job shares ownership of this recordset while the pages are made, and it is moved to the
    // first record so that the rows start from the top.
    auto data = std::make_shared<db::Recordset>(list.Result());
    data->moveFirst();
    BalanceRows owner(job, list);
    ListPrint::Begin(job, data, &owner, Paper(), 20640);
    struct Column {
        const char *customer, *supplier, *source, *kind, *format;
        int gap;
        bool totalled;
    };
    // The order matters: the eight totalled columns must stay at positions 2 to 9, in the order of
    // printed(), since "@4" corrects the sums by position. "@4" itself stands last, without
    // heading or width, so that a row's amounts come before their correction. The other "@"
    // sources are answered by BalanceRows::alpha.
    const Column columns[] = {
        {" ｺｰﾄﾞ", " ｺｰﾄﾞ", "Code", "N", "#####", 120, false},
        {"得 意 先 名 称", "仕 入 先 名 称", "@7", "S", "30", 120, false},
        {"前回請求額", "前回未払額", "@5", "N", "###,###,##0", 240, true},
        {"入 金 額", "支 払 額", "@6", "N", "###,###,##0", 240, true},
        {"繰越金額", "繰越金額", "@0", "N", "###,###,##0", 720, true},
        {"今回売上金額", "今回仕入金額", "Gaku", "N", "###,###,##0", 360, true},
        {"返品値引等", "返品値引等", "@1", "N", "###,###,##0", 240, true},
        {"消 費 税", "消 費 税", "Zeigaku", "N", "###,###,##0", 960, true},
        {"今回税込売上額", "今回税込仕入額", "@3", "N", "###,###,##0", 720, true},
        {"税込売掛残高", "税込買掛残高", "@2", "N", "###,###,##0", 0, true},
        {"", "", "@4", "S", "", 0, false},
    };
    QVector<ListPrint::Column> listColumns;
    for (const Column &c : columns)
        listColumns << ListPrint::Column{QString::fromUtf8(suppliers ? c.supplier : c.customer), QString::fromUtf8(c.source),
                                         QString::fromUtf8(c.kind), QString::fromUtf8(c.format), c.gap, c.totalled};
    ListPrint::AddColumns(job, listColumns, 12);
    ListPrint::AddLines(job, {QStringLiteral("<FONT>ＭＳ 明朝"), QStringLiteral("<SIZE>20"),
                         QStringLiteral("<FREE>2880,120,") + Title(list.kind()), QStringLiteral("<CL>"),
                         QStringLiteral("<SIZE>12"),
                         QStringLiteral("<FREE>7680,120,") + ClosingCaption(list.session(), list.month(), list.day(), false),
                         QStringLiteral("<CL>"), QStringLiteral("<LOCATE>14400,120"), QStringLiteral("<SIZE>9"),
                         QStringLiteral("<PAGE>"), QStringLiteral("<LOCATE>14400,360"), QStringLiteral("<DATE>1")});
    ListPrint::AddRows(job, 0, 720, 12);
    PB::RunJob(job);
    // The rows' owner ends here; the job keeps its pages.
    job.Owner = nullptr;
    job.Data.reset();
}

bool PrintTemplate(const BalanceList &list, const QDate &listDate) {
    const std::unique_ptr<Excel::TemplateBook> book = Excel::TemplateBook::open(QStringLiteral("A4残高一覧表"), PrintOptions::of(list.session()));
    if (!book) return false;
    const auto cell = [&book](const QString &address, const QString &text) { book->setRange(address, text); };
    // Runs again for each page, because the same sheet is refilled and printed page after page.
    // Emptying A6:J40 keeps rows of the page before from showing through on a shorter last page.
    const auto header = [&](int page) {
        cell(QStringLiteral("A2"), Title(list.kind()));
        if (list.suppliers()) {
            const char *const cells[] = {"B5", "C5", "D5", "F5", "J5"};
            const char *const headings[] = {"仕入先名", "前回買上額", "支払額", "今回仕入額", "税込買掛残高"};
            for (int i = 0; i < 5; ++i) cell(QString::fromLatin1(cells[i]), QString::fromUtf8(headings[i]));
        }
        cell(QStringLiteral("J1"), QStringLiteral("ﾍﾟｰｼﾞ ") + QString::number(page));
        cell(QStringLiteral("J3"), listDate.toString(QStringLiteral("yyyy/MM/dd")));
        cell(QStringLiteral("A3"), ClosingCaption(list.session(), list.month(), list.day(), true));
        cell(QStringLiteral("A6:J40"), QString());
    };
    const QString amountColumns = QStringLiteral("CDEFGHIJ");
    std::array<Currency, 8> sums{};
    int page = 1;
    int onPage = 0;
    header(page);
    const auto nextPageWhenFull = [&] {
        // The body holds 35 rows, 6 to 40. A full page is printed only when something more has to
        // go on it, so no blank page follows the last one.
        if (onPage < 35) return;
        book->printPage();
        header(++page);
        onPage = 0;
    };
    for (const BalanceRow &row : list.Rows()) {
        nextPageWhenFull();
        const QString r = QString::number(onPage + 6);
        cell(QStringLiteral("A") + r, QString::number(row.code));
        cell(QStringLiteral("B") + r, list.nameText(row));
        const auto amounts = printed(list, row);
        for (int i = 0; i < 8; ++i) {
            cell(amountColumns[i] + r, Utility::FormatMask(amounts[size_t(i)], Mask));
            // A place billed with its customer is already within that customer's amounts, so it is
            // printed but not added.
            if (row.ownAccount()) sums[size_t(i)] += amounts[size_t(i)];
        }
        ++onPage;
    }
    // The total needs a row too: after exactly 35 rows it goes to row 6 of a second page, after 34
    // it still fits in row 40. A list without rows prints one page with the total in row 6.
    nextPageWhenFull();
    const QString r = QString::number(onPage + 6);
    cell(QStringLiteral("A") + r, QStringLiteral("合計"));
    for (int i = 0; i < 8; ++i) cell(amountColumns[i] + r, Utility::FormatMask(sums[size_t(i)], Mask));
    book->printPage();
    book->close();
    return true;
}

bool Export(const BalanceList &list) {
    std::unique_ptr<Excel::ExportSheet> sheet;
    bool failed = false;
    Excel::CreateExportSheet(sheet, failed);
    if (failed) return false;
    const QStringList headings =
        list.suppliers()
            ? QStringList{"コード", "仕入先", "前回未払額", "支払金額", "繰越金額", "今回仕入金額", "返品値引等", "消費税額", "税込買掛残高"}
            : QStringList{"コード", "得意先", "前回請求額", "入金金額", "繰越金額", "今回売上金額", "返品値引等", "消費税額", "税込売掛残高"};
    for (int c = 0; c < headings.size(); ++c) Excel::SetCellValue(*sheet, 1, c + 1, headings[c]);
    // Sheet rows and columns count from 1, and row 1 holds the headings.
    long sheetRow = 2;
    for (const BalanceRow &row : list.Rows()) {
        const BalanceList::Amounts shown = list.shown(row);  // as the window shows the row
        // The nine values must keep the order of both heading lists. Amounts go in as figures, not
        // as text, and get their look from the cell format of columns 3 to 9.
        const QVariant values[9] = {qlonglong(row.code),
                                    list.nameText(row),
                                    QVariant::fromValue(shown[0]),
                                    QVariant::fromValue(shown[1]),
                                    QVariant::fromValue(shown[2]),
                                    QVariant::fromValue(shown[3]),
                                    QVariant::fromValue(shown[4]),
                                    QVariant::fromValue(shown[5]),
                                    QVariant::fromValue(shown[6])};
        for (int c = 0; c < 9; ++c) Excel::SetCellValue(*sheet, sheetRow, c + 1, values[c]);
        for (int c = 3; c <= 9; ++c) Excel::SetCellFormat(*sheet, int(sheetRow), c, Mask);  // as the list shows them
        ++sheetRow;
    }
    return Excel::SaveExportBook(*sheet, QStringLiteral("残高一覧表"));
}

}  // namespace zv::lists::BalanceOutputs
