// Filling a template book the size of an invoice page, as an invoice run
// does it hundreds of times: open, fill every field of the page, write
// the page's book. The reference is the zip container alone, read and
// written again: a fill that parsed the book and wrote all of it anew
// would cost at least that; a fill should stay within 1.5 times of it.

#include "platform/xlsx/XlsxBook.h"
#include "platform/xlsx/XlsxPackage.h"

#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

using namespace zv::xlsx;

namespace {

constexpr int Rows = 60;
constexpr int Columns = 50;  // A to AX, as the forms' fine grid

// A form of boxed cells, captions on every line and merged fields.
QString makeInvoiceSizedTemplate(const QTemporaryDir &dir) {
    const QString path = dir.filePath(QStringLiteral("invoice.xlsx"));
    lxw_workbook *wb = workbook_new(path.toUtf8().constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Sheet1");
    lxw_format *boxed = workbook_add_format(wb);
    format_set_border(boxed, LXW_BORDER_THIN);
    format_set_num_format(boxed, "#,##0");
    worksheet_set_column(ws, 0, Columns - 1, 1.9, nullptr);
    for (int r = 0; r < Rows; ++r) {
        worksheet_write_string(ws, r, 0, "明細", nullptr);
        for (int block = 0; block < 7; ++block)
            worksheet_merge_range(ws, r, 1 + block * 7, r, 7 + block * 7, "", boxed);
    }
    workbook_close(wb);
    return path;
}

void fillPage(Book &book, int page) {
    for (int r = 1; r <= Rows; ++r)
        for (int block = 0; block < 7; ++block)
            book.setText(CellRange{{r, 2 + block * 7}, {r, 2 + block * 7}}, QString::number(page * 1000 + r));
}

void BM_FillTemplatePage(benchmark::State &state) {
    QTemporaryDir dir;
    const QString path = makeInvoiceSizedTemplate(dir);
    int page = 0;
    for (auto _ : state) {
        Book book;
        QString error;
        if (!book.open(path, QStringLiteral("Sheet1"), &error))
            state.SkipWithError(error.toUtf8().constData());
        fillPage(book, ++page);
        benchmark::DoNotOptimize(book.toBytes(&error));
    }
}
BENCHMARK(BM_FillTemplatePage)->Unit(benchmark::kMillisecond);

void BM_Reference_ZipRoundTrip(benchmark::State &state) {
    QTemporaryDir dir;
    const QString path = makeInvoiceSizedTemplate(dir);
    for (auto _ : state) {
        Package package;
        QString error;
        package.read(path, &error);
        benchmark::DoNotOptimize(package.toBytes(&error));
    }
}
BENCHMARK(BM_Reference_ZipRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
