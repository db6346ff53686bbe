/*
 * Puts a ledger's lines on spreadsheets in two ways. PrintTemplate reuses one open template book
 * for all its pages: it fills the header, writes lines until the page is full, prints, and starts
 * over on the same cells. Export writes one continuous sheet of typed values with cell formats and
 * saves it. Both read the lines anew from the view's session and range, and take captions and unit
 * names from the view.
 */
#include "ledgers/lists/LedgerSheets.h"

#include "foundation/ItemQueries.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "ledgers/lists/LedgerLines.h"
#include "print/Excel.h"

namespace zv::lists::LedgerSheets {

namespace {

// At two sheet rows a line, 26 lines fill rows 8 to 59. A larger number would also need a larger
// range cleared in templateHeader.
constexpr int LinesPerPage = 26;

void cell(Excel::TemplateBook &book, const QString &address, const QString &text) { book.setRange(address, text); }

// Blank for a ledger of every partner, where the code is 0.
QString partnerCode(const LedgerView &v) { return v.range.torCode > 0 ? QString::number(v.range.torCode) : QString(); }

// Prepares the book for a page: writes the heading again and empties the line area, so it has to
// run before the page's first line is written.
void templateHeader(Excel::TemplateBook &book, const LedgerView &v, int page) {
    const bool customer = v.range.kind == QLatin1String("Tdc");
    cell(book, QStringLiteral("A2"), customer ? QStringLiteral("得意先元帳") : QStringLiteral("仕入先元帳"));
    // The customer ledger keeps the captions already on the template; only the differing ones are
    // overwritten.
    if (!customer) {
        cell(book, QStringLiteral("B4"), QStringLiteral("前回買上額"));
        cell(book, QStringLiteral("E4"), QStringLiteral("支払額"));
        cell(book, QStringLiteral("K4"), QStringLiteral("仕入額"));
        cell(book, QStringLiteral("T4"), QStringLiteral("税込買掛残高"));
    }
    cell(book, QStringLiteral("S1"), QStringLiteral("ﾍﾟｰｼﾞ ") + QString::number(page));
    cell(book, QStringLiteral("S3"), v.issueDate.toString(QStringLiteral("yyyy/MM/dd")));
    cell(book, QStringLiteral("A3"), partnerCode(v));
    cell(book, QStringLiteral("D3"), v.range.torCode > 0 ? v.partnerCaption : QString());
    cell(book, QStringLiteral("M3"), v.range.byDates ? v.fromCaption + QStringLiteral("～") + v.toCaption : v.monthCaption);
    // The amounts the window shows for this ledger; none where it shows none.
    const char *const amountCells[] = {"B5", "E5", "H5", "K5", "N5", "Q5", "T5"};
    // The order must match amountCells, as the loop below pairs them by index, seven of each. An
    // empty list makes the loop blank the cells instead.
    QList<Currency> amounts;
    if (v.amounts) {
        const LedgerAmounts &a = *v.amounts;
        amounts = {a.zenkai, a.nyukin, a.carried(), a.gaku, a.returns, a.zei, a.balance()};
    }
    for (int i = 0; i < 7; ++i)
        cell(book, QString::fromLatin1(amountCells[i]),
             amounts.isEmpty() ? QString() : Utility::FormatMask(amounts[i], QStringLiteral("###,###,###")));
    cell(book, QStringLiteral("A8:T60"), QString());
}

QString dateText(const QDate &d) { return QStringLiteral("%1/%2").arg(d.month(), 2).arg(d.day(), 2); }

}  // namespace

// The lines are read first, so an empty ledger returns without opening the template.
bool PrintTemplate(const LedgerView &view, Excel::TemplateRun *run) {
    db::Recordset lines = LedgerLines::Read(view.session, view.range, false);
    if (lines.isEmpty()) return false;
    const std::unique_ptr<Excel::TemplateBook> opened = Excel::TemplateBook::open(QStringLiteral("A4元帳"), PrintOptions::of(view.session), run);
    if (!opened) return false;
    Excel::TemplateBook &book = *opened;
    const bool customerSide = view.range.customerSide();
    int page = 1;
    int onPage = 0;
    QString lastDate;
    templateHeader(book, view, page);
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
        // The full page is printed only when a further line arrives, so a ledger of exactly 26
        // lines gives one page and not a blank second one. Clearing lastDate makes the new page's
        // first line show its date even when the day goes on from the page before.
        if (onPage == LinesPerPage) {
            book.printPage();
            templateHeader(book, view, ++page);
            onPage = 0;
            lastDate.clear();
        }
        const int r = 8 + 2 * onPage;
        const auto at = [r](const char *column, int below = 0) {
            return QString::fromLatin1(column) + QString::number(r + below);
        };
        const QString date = dateText(lines.date(QStringLiteral("Hizuke")));
        // A date is written only where it differs from the line above, so a run of lines of one
        // day shows it once.
        cell(book, at("A"), date == lastDate ? QString() : date);
        lastDate = date;
        const bool receipt = lines.text(QStringLiteral("UriFlag")) == QLatin1String("*");
        cell(book, at("D"), KindOfLine(receipt, int(lines.integer(QStringLiteral("Kubun"))), customerSide, true));
        cell(book, at("E"), lines.text(QStringLiteral("HinCode")));
        cell(book, at("H"), lines.text(QStringLiteral("HinNamae")));
        cell(book, at("E", 1), lines.text(QStringLiteral("SizCode")));
        cell(book, at("H", 1), lines.text(QStringLiteral("SizNamae")));
        cell(book, at("M"), Utility::FormatMask(lines.currency(QStringLiteral("Suu")), QStringLiteral("###,##0.0")));
        cell(book, at("P"), view.unitName(lines.value(QStringLiteral("TniCode"))));
        cell(book, at("Q"), Utility::FormatMask(lines.currency(QStringLiteral("UTanka")), QStringLiteral("##,###,##0.00")));
        cell(book, at("T"), Utility::FormatMask(lines.currency(QStringLiteral("UGaku")), QStringLiteral("##,###,##0")));
        ++onPage;
    }
    // Prints the page still being filled. It holds at least one line, because an empty ledger has
    // returned earlier and a page is begun only for a line that follows.
    book.printPage();
    book.close();
    return true;
}

// The sheet is created before the lines are read, and a failure there ends the export. With no
// lines the headings are left out, but the book still goes on to be saved.
bool Export(const LedgerView &view) {
    std::unique_ptr<Excel::ExportSheet> sheet;
    bool failed = false;
    Excel::CreateExportSheet(sheet, failed);
    if (failed) return false;
    db::Recordset lines = LedgerLines::Read(view.session, view.range, false);
    const bool supplier = view.range.kind == QLatin1String("Sdc");
    const bool customerSide = view.range.customerSide();
    if (!lines.isEmpty()) {
        const char *const headings[] = {"日  付", "区  分", "コード", "商品名", "ｻｲｽﾞｺｰﾄﾞ", "サイズ名", "数  量",
                                        "入  数", "単  位", "仕入単価", "仕入金額", "売上単価", "売上金額"};
        for (int c = 0; c < 13; ++c) Excel::SetCellValue(*sheet, 1, c + 1, QString::fromUtf8(headings[c]));
    }
    const QString number = QStringLiteral("#,###,###");
    // Row 1 holds the headings.
    long row = 2;
    for (lines.moveFirst(); !lines.eof(); lines.moveNext(), ++row) {
        const bool receipt = lines.text(QStringLiteral("UriFlag")) == QLatin1String("*");
        QString hinCode = lines.text(QStringLiteral("HinCode"));
        QString sizCode = lines.text(QStringLiteral("SizCode"));
        const QString name = lines.text(QStringLiteral("HinNamae"));
        // The extended setting replaces the name with the full name and size; a receipt keeps the
        // name on its row.
        const QString product = view.session.gExtendedProductList && !receipt
                                    ? Utility3::HinFullName(view.session.db(), hinCode, name) + QLatin1Char(' ') +
                                          lines.text(QStringLiteral("SizNamae"))
                                    : name;
        // The line's own price and amount, and the cost pair beside them. The sheet has purchase
        // before sales, so the pairs change places by ledger: a customer line with UTanka 120 and
        // STanka 80 puts 80 in column 10 and 120 in column 12, while a supplier line puts its own
        // price in column 10.
        const Currency own[2] = {lines.currency(QStringLiteral("UTanka")), lines.currency(QStringLiteral("UGaku"))};
        const Currency cost[2] = {lines.currency(QStringLiteral("STanka")), lines.currency(QStringLiteral("SGaku"))};
        // The order is that of the headings. Dates and amounts stay typed values instead of text,
        // so that the cell formats set below can act on them.
        const QVariant values[13] = {
            lines.date(QStringLiteral("Hizuke")),
            KindOfLine(receipt, int(lines.integer(QStringLiteral("Kubun"))), customerSide, false),
            Utility::StripLeadingZeros(hinCode),
            product,
            Utility::StripLeadingZeros(sizCode),
            lines.text(QStringLiteral("SizNamae")),
            QVariant::fromValue(lines.currency(QStringLiteral("Suu"))),
            QVariant::fromValue(lines.currency(QStringLiteral("IriSuu"))),
            view.unitName(lines.value(QStringLiteral("TniCode"))),
            QVariant::fromValue(supplier ? own[0] : cost[0]),
            QVariant::fromValue(supplier ? own[1] : cost[1]),
            QVariant::fromValue(supplier ? cost[0] : own[0]),
            QVariant::fromValue(supplier ? cost[1] : own[1]),
        };
        for (int c = 0; c < 13; ++c) Excel::SetCellValue(*sheet, row, c + 1, values[c]);
        Excel::SetCellFormat(*sheet, int(row), 1, QStringLiteral("yyyy/mm/dd"));
        // A decimal quantity keeps its tenth, as the ledger window shows it.
        Excel::SetCellFormat(*sheet, int(row), 7,
                             view.session.gDecimalQuantities ? QStringLiteral("###0.0") : QStringLiteral("####"));
        // Prices and amounts show as whole numbers with separators. The format changes only the
        // display, not the value in the cell.
        for (int c : {10, 11, 12, 13}) Excel::SetCellFormat(*sheet, int(row), c, number);
    }
    return Excel::SaveExportBook(*sheet, QStringLiteral("元帳"));
}

}  // namespace zv::lists::LedgerSheets
