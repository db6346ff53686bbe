// The code lookup window over 100,000 and over 1,000,000 products:
// opening it, narrowing it by a reading and paging down from its top.
// Each is timed in turn with the plain SQL that does the same work on the
// same rows, after the window showed what the reference read (the count
// and every column of the page, code, reading, model and name):
//   opening (count, rows held,         the count and the first page of
//   first page shown)                  the whole table
//   a reading typed (count, page)      the count and the first page of the
//                                      readings that begin with it (the
//                                      range an index serves)
//   PageDown from the top, the         the page after the last code shown
//   first 1,800 pages                  (one SELECT by the code's index from
//                                      that code)
// Targets: the opening and the narrowing within 1.5x at both sizes, each
// page within 1.5x. Calls of well under a millisecond (an opening on the
// smaller catalogue, a page) are timed in batches of some 2 ms. The
// memory of the window's first opening on each catalogue is reported
// beside that of the reference's first call.
#include "BenchCheck.h"
#include "foundation/Help_frm.h"
#include "foundation/Session.h"
#include "foundation/Values.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "Paired.h"
#include "PeakMemory.h"
#include "SameTables.h"
#include "support/LookupLines.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace zv;

namespace {

const QString Reading = QStringLiteral("ｼ");

// The session the window is opened for: its year holds the catalogue.
Session catalogue;

// A catalogue of `products` products; product n reads one of fifteen
// letters, then "ｼｮｳﾋﾝ" and n. Made again only when the size changes.
void useProducts(int products) {
    static int made = 0;
    static std::unique_ptr<QTemporaryDir> dir;
    if (made == products) return;
    catalogue.MasterDB.reset();
    dir = std::make_unique<QTemporaryDir>();
    const QString path = dir->filePath(QStringLiteral("MASTER.MDB"));
    db::createDatabase(path, db::DbKind::Master, QStringLiteral(ZORVEK_SCHEMA_DIR));
    catalogue.MasterDB = db::Database::open(path);
    catalogue.db().execute(QStringLiteral(
                          "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
                          "INSERT INTO Hin (Code, Kana, Namae, Ryaku, Kata) SELECT printf('%013d', x), "
                          "substr('ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿ', 1 + x % 15, 1) || 'ｼｮｳﾋﾝ' || x, '商品 ' || x, "
                          "'ｼｮｳ' || x, 'K-' || x FROM n"),
                      {products});
    made = products;
}

// A key pressed in the reading box.
void key(Help_frm &h, int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(zv::test::kanaBox(&h), &press);
}

// The texts of a page as the window shows them: the count, then each line
// "code|reading|model|name", the code without its leading zeros.
using PageTexts = QStringList;

// A product row of a page in that form.
QString pageLine(const db::Recordset &r) {
    QString code = r.valueAt(0).toString();
    return QStringList{Utility::StripLeadingZeros(code), r.valueAt(1).toString(), r.valueAt(2).toString(),
                       r.valueAt(3).toString()}
        .join(QLatin1Char('|'));
}

// A page of `sql` (the product rows in the window's order) in that form.
PageTexts pageOf(const QString &sql, const QVariantList &params) {
    PageTexts page;
    catalogue.db().forEachRow(sql, params, [&page](const db::Recordset &r) { page << pageLine(r); });
    return page;
}

const QString PageColumns = QStringLiteral("SELECT Code, Kana, Kata, Namae FROM Hin");

// Reference of an opening or a narrowing: the count and the first page of
// the rows `where` keeps, in `order`.
PageTexts countAndFirstPage(const QString &where, const QString &order, const QVariantList &params) {
    return PageTexts{catalogue.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Hin") + where, params).toString()} +
           pageOf(PageColumns + QStringLiteral("%1 ORDER BY %2 LIMIT %3").arg(where, order).arg(Help_frm::Lines), params);
}

// The window's count and the page it shows.
PageTexts shownPage(const Help_frm &h) {
    PageTexts page{QString::number(h.rowTotal())};
    for (int line = 0; line < Help_frm::Lines; ++line) {
        QStringList cells;
        for (int column = 0; column < 4; ++column) cells << h.lineText(line, column);
        page << cells.join(QLatin1Char('|'));
    }
    return page;
}

// Target: the opening within 1.5x of the plain count and first page.
// Openings on the smaller catalogue are timed 64 to a sample.
void BM_LookupOpensOnProducts(benchmark::State &state, int products) {
    useProducts(products);
    Help_frm &h = Help_frm::instance();
    const auto open = [&h] { h.init(catalogue, QStringLiteral("Hin")); };
    const auto reference = [] { return countAndFirstPage({}, QStringLiteral("Code"), {}); };
    const double programGrowth = bench::firstCallGrowthMb(catalogue.db(), open);
    const double referenceGrowth = bench::firstCallGrowthMb(catalogue.db(), reference);
    if (!bench::sameResults(state, bench::differingRows(shownPage(h), reference()))) return;
    if (h.rowTotal() != products) {
        state.SkipWithError("the window lists another number of rows than the catalogue holds");
        return;
    }
    state.counters["rows"] = h.rowTotal();
    state.counters["program_first_opening_mb"] = programGrowth;
    state.counters["reference_first_call_mb"] = referenceGrowth;
    const int batch = products > 100000 ? 1 : 64;
    bench::runPairedInBatches(state, 1.5, batch, open, [&reference] { benchmark::DoNotOptimize(reference()); });
}

// Target: the narrowing within 1.5x of the plain count and first page of
// the readings' range.
void BM_LookupNarrowsByReading(benchmark::State &state, int products) {
    useProducts(products);
    Help_frm &h = Help_frm::instance();
    h.init(catalogue, QStringLiteral("Hin"));
    const auto narrow = [&h] {
        zv::test::kanaBox(&h)->setText(Reading);
        key(h, Qt::Key_Return);
    };
    QString successor = Reading;
    successor.back() = QChar(char16_t(Reading.back().unicode() + 1));
    const auto reference = [&successor] {
        return countAndFirstPage(QStringLiteral(" WHERE Kana >= ? AND Kana < ?"), QStringLiteral("Kana, Code"),
                                 {Reading, successor});
    };
    narrow();
    if (!bench::sameResults(state, bench::differingRows(shownPage(h), reference()))) return;
    bench::runPaired(state, 1.5, narrow, [&reference] { benchmark::DoNotOptimize(reference()); });
}

// The next page after the last code shown: the plain SELECT from that
// code on by the code's index; `last` moves to the code of the page's
// last row, as read.
PageTexts nextPage(QString &last) {
    PageTexts page;
    catalogue.db().forEachRow(PageColumns + QStringLiteral(" WHERE Code > ? ORDER BY Code LIMIT %1").arg(Help_frm::Lines),
                              {last}, [&page, &last](const db::Recordset &r) {
                                  last = r.valueAt(0).toString();
                                  page << pageLine(r);
                              });
    return page;
}

// The window's first page: the code its last line shows, as stored.
QString lastCodeShown(const Help_frm &h) {
    return h.lineText(Help_frm::Lines - 1, 0).rightJustified(13, QLatin1Char('0'));
}

constexpr int PagesPerSample = 50;

// PageDown from the top of the whole list, the first 1,800 pages, in
// turn with nextPage(), 50 pages a sample: 36 pairs, so that a moment's
// load on a shared machine moves few of them. Target: each page within
// 1.5x.
void BM_LookupPagesDown(benchmark::State &state, int products) {
    useProducts(products);
    Help_frm &h = Help_frm::instance();
    // The first pages shown against the pages the reference reads.
    h.init(catalogue, QStringLiteral("Hin"));
    QString last = lastCodeShown(h);
    for (int page = 1; page <= 3; ++page) {
        key(h, Qt::Key_PageDown);
        QStringList differing =
            bench::differingRows(shownPage(h).mid(1), nextPage(last));
        if (!differing.isEmpty()) differing.prepend(QStringLiteral("page %1:").arg(page + 1));
        if (!bench::sameResults(state, differing)) return;
    }
    h.init(catalogue, QStringLiteral("Hin"));
    last = lastCodeShown(h);
    bench::runPairedInBatches(
        state, 1.5, PagesPerSample, [&h] { key(h, Qt::Key_PageDown); },
        [&last] { benchmark::DoNotOptimize(nextPage(last)); });
}

}  // namespace

int main(int argc, char **argv) {
    // Registered size by size: each catalogue is made once.
    const auto registered = [] {
        for (const int products : {bench::sized(100000, 2000), bench::sized(1000000, 5000)}) {
            const std::string size = "/products:" + std::to_string(products);
            const std::pair<const char *, void (*)(benchmark::State &, int)> runs[] = {
                {"BM_LookupOpensOnProducts", BM_LookupOpensOnProducts},
                {"BM_LookupNarrowsByReading", BM_LookupNarrowsByReading},
            };
            for (const auto &[name, run] : runs)
                benchmark::RegisterBenchmark((name + size).c_str(), run, products)->Unit(benchmark::kMillisecond)->UseRealTime();
            benchmark::RegisterBenchmark(("BM_LookupPagesDown" + size).c_str(), BM_LookupPagesDown, products)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1800 / PagesPerSample)
                ->UseRealTime();
        }
    };
    return bench::runBenchmarks(argc, argv, bench::Application::Windows, registered, [] { catalogue.MasterDB.reset(); });
}
