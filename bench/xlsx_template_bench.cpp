// Filling a template book the size of an invoice page, as an invoice run
// does it hundreds of times: open, fill every field of the page, write
// the page's book. Timed in turn with its reference: the file read, its
// worksheet cut at the fields once for the same bytes (as the fill keeps
// the last books it read), the worksheet written with each field's cell
// given its text, the container written with that part replaced and the
// others as they were stored. Before timing, the two books must hold the same value
// in every cell of the page. Target: the fill within 1.5x.

#include "BenchCheck.h"
#include "Paired.h"
#include "SameTables.h"
#include "platform/xlsx/XlsxAddress.h"
#include "platform/xlsx/XlsxBook.h"
#include "platform/xlsx/XlsxPackage.h"
#include "support/BookBytes.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QList>
#include <QRegularExpression>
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

// The text of page `page` in every field: the first cell of each merged
// box of row `row`.
QString fieldText(int page, int row) { return QString::number(page * 1000 + row); }

QByteArray fillPage(const QString &path, int page) {
    Book book;
    QString error;
    if (!book.open(path, QStringLiteral("Sheet1"), &error)) return {};
    for (int r = 1; r <= Rows; ++r)
        for (int block = 0; block < 7; ++block)
            book.setText(CellRange{{r, 2 + block * 7}, {r, 2 + block * 7}}, fieldText(page, r));
    return book.toBytes(&error);
}

const QString SheetPart = QStringLiteral("xl/worksheets/sheet1.xml");

// A template's worksheet cut at its fields: the text between them and
// each field's cell as its start tag has it (without a type), in the
// sheet's order; made once for the same bytes of the file.
struct CutSheet {
    QByteArray zip;
    QList<QByteArray> between;  // one more than the fields
    QList<QByteArray> cells;    // `<c r="B1" s="1"`
    QList<int> rows;            // each field's row
};

CutSheet cutSheet(const QByteArray &zip) {
    CutSheet cut{zip, {}, {}, {}};
    Package package;
    QString error;
    package.readBytes(zip, &error);
    const QByteArray xml = package.part(SheetPart);
    qsizetype from = 0;
    for (int r = 1; r <= Rows; ++r)
        for (int block = 0; block < 7; ++block) {
            const QByteArray head = "<c r=\"" + cellName(r, 2 + block * 7).toLatin1() + '"';
            const qsizetype at = xml.indexOf(head, from);
            const qsizetype close = xml.indexOf('>', at);
            const bool empty = xml[close - 1] == '/';
            const qsizetype end = empty ? close + 1 : xml.indexOf("</c>", close) + 4;
            QByteArray cell = xml.mid(at, (empty ? close - 1 : close) - at);
            static const QRegularExpression type(QStringLiteral(" t=\"[^\"]*\""));
            cell = QString::fromLatin1(cell).remove(type).toLatin1();
            cut.between << xml.mid(from, at - from);
            cut.cells << cell;
            cut.rows << r;
            from = end;
        }
    cut.between << xml.mid(from);
    return cut;
}

// Reference: the file read and, for bytes other than the last ones, its
// worksheet cut at the fields; the worksheet written with each field's
// cell holding its text, the container's bytes with that part replaced
// and the others as they were stored.
QByteArray plainFill(const QString &path, int page) {
    static CutSheet last;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray zip = file.readAll();
    if (zip != last.zip) last = cutSheet(zip);
    QByteArray sheet = last.between.first();
    for (qsizetype f = 0; f < last.cells.size(); ++f)
        sheet += last.cells[f] + " t=\"inlineStr\"><is><t>" + fieldText(page, last.rows[f]).toLatin1() + "</t></is></c>" +
                 last.between[f + 1];
    QString error;
    return changedZip(zip, {{SheetPart, sheet}}, {}, Packing::Stored, &error);
}

// Every cell of the page's rows and columns of a book's bytes.
QStringList pageValues(const QByteArray &bytes) {
    Book book;
    QString error;
    if (!zv::test::openBookBytes(book, bytes, QStringLiteral("Sheet1"), &error)) return {error};
    QStringList values;
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Columns; ++c) {
            const CellValue v = book.value(r, c);
            values << QStringLiteral("%1 %2 %3 %4").arg(cellName(r, c)).arg(int(v.kind)).arg(v.text).arg(v.number);
        }
    return values;
}

void BM_FillTemplatePage(benchmark::State &state) {
    QTemporaryDir dir;
    const QString path = makeInvoiceSizedTemplate(dir);
    if (!zv::bench::sameResults(state, zv::bench::differingRows(pageValues(fillPage(path, 1)), pageValues(plainFill(path, 1)))))
        return;
    // A page takes well under a millisecond: each sample is a batch of
    // pages, as a run fills them one after the other.
    int programPage = 0, referencePage = 0;
    zv::bench::runPairedInBatches(
        state, 1.5, 16, [&] { benchmark::DoNotOptimize(fillPage(path, ++programPage)); },
        [&] { benchmark::DoNotOptimize(plainFill(path, ++referencePage)); });
}
BENCHMARK(BM_FillTemplatePage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

ZORVEK_BENCHMARK_MAIN()
