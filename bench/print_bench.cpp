// Printing a list of 10,000 rows: building the whole document on the
// recording surface, and building it and writing it as a PDF file. No
// reference: the engine's laying out of the list (columns by their masks,
// page and running sums, a subtotal per customer) has no plainer form
// than the engine itself; a page drawn by hand would be the engine again.

#include "BenchCheck.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/print/RecordedDocument.h"
#include "print/PB.h"
#include "print/PrintDelivery.h"
#include "print/dialog.h"
#include "support/ScratchDatabase.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace zv;

constexpr int Rows = 10000;
const QString ListQuery = QStringLiteral("SELECT * FROM Uri ORDER BY TorCode, No");

db::DatabasePtr &rows() {
    static db::DatabasePtr db = [] {
        auto d = test::scratchDatabase();
        d->execute("CREATE TABLE Uri (No INTEGER, TorCode INTEGER, HinCode TEXT, Namae TEXT, Suu REAL, Tanka INTEGER, Gaku INTEGER)");
        db::Transaction t(*d);
        for (int i = 1; i <= Rows; ++i)
            d->execute("INSERT INTO Uri VALUES (?,?,?,?,?,?,?)",
                       {i, (i - 1) / 40 + 1, QString("%1").arg(i, 13, 10, QChar('0')), QString("商品名その%1").arg(i),
                        1.5 + i % 7, 100 + i % 900, (100 + i % 900) * (1 + i % 7)});
        t.commit();
        return d;
    }();
    return db;
}

// A customer sales list: code, name, quantity, price, amount, with page
// sums, running sums and a subtotal per customer.
void buildListJob(PrintJobState &job) {
    job.Data = std::make_shared<db::Recordset>(rows()->openRecordset(ListQuery));
    PB::BeginJob(job);
    job.BreakField = "TorCode";
    PrintColumn c;
    auto add = [&](const char *heading, const char *source, const char *kind, const char *format, bool total) {
        c.Heading = heading; c.Source = source; c.Kind = kind; c.Format = format; c.Totalled = total; c.Gap = 120;
        PB::AddColumn(job, c);
    };
    add("商品コード", "HinCode", "S", "13", false);
    add("商品名", "Namae", "S", "24", false);
    add("数量", "Suu", "N", "##,##0.00", true);
    add("単価", "Tanka", "N", "###,##0", false);
    add("金額", "Gaku", "N", "###,###,##0", true);
    for (const char *line : {"<AREA>11000,16000", "<FONT>ＭＳ 明朝", "<SIZE>14", "<CENTER>", "<FREE>0,0,得意先別売上一覧表",
                             "<SIZE>9", "<RIGHT>", "<PAGE>", "<LEFT>", "<LOCATE>0,700", "<ZOUBUN>260", "<DTCNT>50", "<DTPOS>"})
        PB::AddLine(job, QString::fromUtf8(line));
}

void BM_BuildListDocument(benchmark::State &state) {
    if (bench::noReference(state, "no reference: the engine's layout of the list has no plainer form than the engine"))
        return;
    int pages = 0;
    for (auto _ : state) {
        PrintJobState job;
        buildListJob(job);
        PB::RunJob(job);
        pages = PB::LastDocument(job).pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_BuildListDocument)->Unit(benchmark::kMillisecond);

void BM_PrintListToPdf(benchmark::State &state) {
    if (bench::noReference(state, "no reference: the engine's layout of the list and its PDF file"))
        return;
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        PrintJobState job;
        buildListJob(job);
        PB::RunJob(job);
        print::writePdf(PB::LastDocument(job), dir.filePath("list.pdf"));
        pages = PB::LastDocument(job).pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["pdf_kb"] = double(QFileInfo(dir.filePath("list.pdf")).size()) / 1024;
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_PrintListToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return bench::runBenchmarks(argc, argv, bench::Application::Windows); }
