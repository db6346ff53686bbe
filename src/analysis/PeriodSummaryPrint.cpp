/*
 * Prints the work table of a period summary and saves summary rows as a spreadsheet, by two
 * separate paths. prepare() reads the table back through the connection and sets up job_, and
 * alpha() supplies the net amount, for which the table has no column. writeSummaryBook() uses
 * neither the table nor the job, only the rows it is handed. fillPeriodSummary() must have filled
 * the table before prepare() runs.
 */
#include "analysis/PeriodSummaryPrint.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "print/Excel.h"
#include "print/ListPrint.h"

#include <memory>

namespace zv::analysis {

namespace {

// Code, name and seven amounts: stopping at nine of the ten headings leaves out the rate.
constexpr int PrintedColumns = 9;

}  // namespace

bool PeriodSummaryPrint::prepare(SummaryOrder order) {
    auto rows = std::make_shared<db::Recordset>(db_.openRecordset(summaryReadBack(order, table_)));
    // Returns before job_ is touched, so an earlier job survives an empty table.
    if (rows->eof()) return false;
    // A new state keeps the columns and titles of an earlier prepare() from piling up; only the
    // options carry over.
    job_ = PrintJobState(job_.Options);
    ListPrint::Begin(job_, rows, this, paper());
    const bool purchases = mode_ == SummaryMode::Suppliers;
    const QString partner = mode_ == SummaryMode::Customers ? QStringLiteral("得意先")
                            : purchases                    ? QStringLiteral("仕入先")
                                                           : QStringLiteral("担当者");
    const QString &amounts = SummaryAmountFormat;
    const QString N = QStringLiteral("N");
    ListPrint::AddColumns(job_, {
        {QStringLiteral("コード"), QStringLiteral("Code"), N, QStringLiteral("######"), 480},
        {partner, QStringLiteral("Namae"), QStringLiteral("S"), QStringLiteral("30"), 480},
        {purchases ? QStringLiteral("仕入") : QStringLiteral("売上"), QStringLiteral("UGaku"), N, amounts, 480, true},
        {QStringLiteral("返品"), QStringLiteral("HGaku"), N, amounts, 480, true},
        {QStringLiteral("値引"), QStringLiteral("NGaku"), N, amounts, 480, true},
        {QStringLiteral("経費"), QStringLiteral("KGaku"), N, amounts, 480, true},
        {purchases ? QStringLiteral("仕入額") : QStringLiteral("売上額"), QStringLiteral("@0"), N, amounts, 120, true},
        {purchases ? QStringLiteral("売上合計") : QStringLiteral("仕入合計"), QStringLiteral("SGaku"), N, amounts, 120, true},
        {QStringLiteral("粗利"), QStringLiteral("Arari"), N, amounts, 120, true},
    });
    ListPrint::AddTitle(job_, summaryTitle(mode_));
    ListPrint::AddRows(job_, 240, 720, 12);
    return true;
}

// Works on the record job_.Data stands on, with the same sum as SummaryRow::net(): sales 1000,
// returns -100, discounts -50 and expenses 20 give 870.
QVariant PeriodSummaryPrint::alpha(int index) {
    if (index != 0) return QString();
    const db::Recordset &rs = *job_.Data;
    const Currency net = rs.currency(QStringLiteral("UGaku")) + rs.currency(QStringLiteral("HGaku")) +
                         rs.currency(QStringLiteral("NGaku")) + rs.currency(QStringLiteral("KGaku"));
    return net.toVariant();
}

bool writeSummaryBook(SummaryMode mode, const QVector<SummaryRow> &rows) {
    std::unique_ptr<Excel::ExportSheet> book;
    bool failed = false;
    Excel::CreateExportSheet(book, failed);
    if (failed) return false;
    const QStringList headings = summaryHeadings(mode);
    for (int c = 0; c < PrintedColumns; ++c) Excel::SetCellValue(*book, 1, c + 1, headings[c]);
    const auto write = [&](long sheetRow, const SummaryRow &r, const QVariant &code, const QString &name) {
        Excel::SetCellValue(*book, sheetRow, 1, code);
        Excel::SetCellValue(*book, sheetRow, 2, name);
        // The order must match headings 3 to 9, as amount `a` goes to column 3 + a.
        const Currency amounts[] = {r.sales, r.returns, r.discounts, r.expenses, r.net(), r.counter, r.profit};
        for (int a = 0; a < 7; ++a) {
            Excel::SetCellValue(*book, sheetRow, 3 + a, QVariant::fromValue(amounts[a]));
            Excel::SetCellFormat(*book, sheetRow, 3 + a, SummaryAmountFormat);
        }
    };
    long sheetRow = 2;
    for (const SummaryRow &r : rows) write(sheetRow++, r, r.code == 0 ? QVariant() : QVariant(qlonglong(r.code)), r.name);
    // sheetRow is now the first free row: three codes fill rows 2 to 4, so the totals go to row 5.
    // Without rows the book holds the headings alone.
    if (!rows.isEmpty()) write(sheetRow, summaryTotals(rows), QVariant(), QStringLiteral("合計"));
    return Excel::SaveExportBook(*book, summaryTitle(mode));
}

}  // namespace zv::analysis
