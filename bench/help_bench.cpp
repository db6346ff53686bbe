// The code lookup window over 100,000 and over 1,000,000 products: opening
// it, narrowing it by a reading and paging. Each is measured against the
// plain SQL that does the same work on the same rows: the count and the
// first page of the whole table, and the count and first page of the
// readings that begin with the typed text (the range an index serves).
// Opening (count, rows held, first page shown) is timed in turn with its
// reference, the page shown checked equal to the reference's first, and
// should stay within 1.5x, its memory bounded; the reading filter should
// stay within twice its reference at both sizes.
#include "foundation/Help_frm.h"
#include "foundation/Session.h"
#include "foundation/Values.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "Paired.h"
#include "PeakMemory.h"
#include "SameTables.h"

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
    QApplication::sendEvent(h.kanaBox(), &press);
}

// The count and the codes of the first page of a query, as the window
// needs them.
QStringList countAndFirstPage(const QString &where, const QString &order, const QVariantList &params) {
    QStringList page{catalogue.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Hin") + where, params).toString()};
    catalogue.db().forEachRow(QStringLiteral("SELECT * FROM Hin%1 ORDER BY %2 LIMIT 15").arg(where, order), params,
                              [&page](const db::Recordset &r) { page << r.text(QStringLiteral("Code")); });
    return page;
}

// The window's count and the codes its page shows, as stored.
QStringList shownPage(const Help_frm &h) {
    QStringList page{QString::number(h.rowTotal())};
    for (int line = 0; line < Help_frm::Lines; ++line) page << h.lineText(line, 0);
    return page;
}

void BM_LookupOpensOnProducts(benchmark::State &state, int products) {
    useProducts(products);
    Help_frm &h = Help_frm::instance();
    h.init(catalogue, QStringLiteral("Hin"));
    QStringList reference = countAndFirstPage({}, QStringLiteral("Code"), {});
    for (qsizetype i = 1; i < reference.size(); ++i) reference[i] = Utility::StripLeadingZeros(reference[i]);
    if (!bench::sameResults(state, bench::differingRows(shownPage(h), reference))) return;
    if (h.rowTotal() != products) {
        state.SkipWithError("the window lists another number of rows than the catalogue holds");
        return;
    }
    state.counters["rows"] = h.rowTotal();
    state.counters["program_peak_growth_mb"] =
        bench::peakGrowthMb([&] { h.init(catalogue, QStringLiteral("Hin")); });
    state.counters["reference_peak_growth_mb"] =
        bench::peakGrowthMb([] { countAndFirstPage({}, QStringLiteral("Code"), {}); });
    bench::runPaired(
        state, 1.5, [&h] { h.init(catalogue, QStringLiteral("Hin")); },
        [] { benchmark::DoNotOptimize(countAndFirstPage({}, QStringLiteral("Code"), {})); });
}

void BM_LookupNarrowsByReading(benchmark::State &state, int products) {
    useProducts(products);
    Help_frm &h = Help_frm::instance();
    h.init(catalogue, QStringLiteral("Hin"));
    for (auto _ : state) {
        h.kanaBox()->setText(Reading);
        key(h, Qt::Key_Return);
        benchmark::DoNotOptimize(h.rowTotal());
    }
}

void BM_Reference_ReadingRange(benchmark::State &state, int products) {
    useProducts(products);
    QString successor = Reading;
    successor.back() = QChar(char16_t(Reading.back().unicode() + 1));
    for (auto _ : state)
        benchmark::DoNotOptimize(countAndFirstPage(QStringLiteral(" WHERE Kana >= ? AND Kana < ?"),
                                                   QStringLiteral("Kana, Code"), {Reading, successor}));
}

void BM_LookupPagesDown(benchmark::State &state, int products) {
    useProducts(products);
    Help_frm &h = Help_frm::instance();
    h.init(catalogue, QStringLiteral("Hin"));
    for (auto _ : state) key(h, Qt::Key_PageDown);
}

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Registered size by size: each catalogue is made once.
    for (const int products : {100000, 1000000}) {
        const std::string size = "/products:" + std::to_string(products);
        const std::pair<const char *, void (*)(benchmark::State &, int)> runs[] = {
            {"BM_LookupOpensOnProducts", BM_LookupOpensOnProducts},
            {"BM_LookupNarrowsByReading", BM_LookupNarrowsByReading},
            {"BM_Reference_ReadingRange", BM_Reference_ReadingRange},
            {"BM_LookupPagesDown", BM_LookupPagesDown},
        };
        for (const auto &[name, run] : runs)
            benchmark::RegisterBenchmark((name + size).c_str(), run, products)->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    catalogue.MasterDB.reset();
    return 0;
}
