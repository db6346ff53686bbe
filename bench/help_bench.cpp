// The code lookup window over 100,000 products: opening it, narrowing it
// by a reading and paging, against the plain queries of one page and of
// the row count that every opening needs.
#include "foundation/Global.h"
#include "foundation/Help_frm.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

using namespace zv;

namespace {

void makeProducts() {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MASTER.MDB"));
    db::createDatabase(path, db::DbKind::Master, QStringLiteral(ZORVEK_SCHEMA_DIR));
    MasterDB = db::Database::open(path);
    MasterDB->executeScript(QStringLiteral(
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000) "
        "INSERT INTO Hin (Code, Kana, Namae, Ryaku, Kata) SELECT printf('%013d', x), "
        "substr('ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿ', 1 + x % 15, 1) || 'ｼｮｳﾋﾝ' || x, '商品 ' || x, 'ｼｮｳ' || x, 'K-' || x FROM n;"));
}

// A key pressed in the reading box.
void key(Help_frm &h, int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(h.kanaBox(), &press);
}

void BM_LookupOpensOnProducts(benchmark::State &state) {
    Help_frm &h = Help_frm::instance();
    for (auto _ : state) {
        h.init(QStringLiteral("Hin"));
        benchmark::DoNotOptimize(h.rowTotal());
    }
}
BENCHMARK(BM_LookupOpensOnProducts)->Unit(benchmark::kMillisecond);

void BM_LookupNarrowsByReading(benchmark::State &state) {
    Help_frm &h = Help_frm::instance();
    h.init(QStringLiteral("Hin"));
    for (auto _ : state) {
        h.kanaBox()->setText(QStringLiteral("ｼ"));
        key(h, Qt::Key_Return);
        benchmark::DoNotOptimize(h.rowTotal());
    }
}
BENCHMARK(BM_LookupNarrowsByReading)->Unit(benchmark::kMillisecond);

void BM_LookupPagesDown(benchmark::State &state) {
    Help_frm &h = Help_frm::instance();
    h.init(QStringLiteral("Hin"));
    for (auto _ : state) key(h, Qt::Key_PageDown);
}
BENCHMARK(BM_LookupPagesDown)->Unit(benchmark::kMillisecond);

void BM_Reference_FirstPageAndCount(benchmark::State &state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(MasterDB->scalar(QStringLiteral("SELECT COUNT(*) FROM Hin")));
        MasterDB->forEachRow(QStringLiteral("SELECT * FROM Hin ORDER BY Code LIMIT 15"), {},
                             [](const db::Recordset &) {});
    }
}
BENCHMARK(BM_Reference_FirstPageAndCount)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    makeProducts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    MasterDB.reset();
    return 0;
}
