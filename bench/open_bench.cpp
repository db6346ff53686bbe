// Opening a year's slip file with its page check (what the open procedures
// do, so a damaged file is found and repaired at once) against the plain
// open and one full scan of the sales lines, on a year of 1,000,000 lines.
#include "platform/db/Database.h"
#include "platform/db/Repair.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zv::db;

namespace {

const QString &slipFile() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("SLIP.MDB"));
        auto db = Database::open(p, OpenMode::Create);
        db->executeScript(QStringLiteral(
            "CREATE TABLE Dud (Dno INTEGER, Eda INTEGER, EigCode INTEGER, HinCode TEXT, SizCode TEXT, "
            "Hizuke TEXT, Suu CURRENCY, Tanka CURRENCY, Gaku CURRENCY, HinNamae TEXT, ThiFlag INTEGER);"
            "CREATE INDEX DudSlip ON Dud (EigCode, Dno, Eda);"
            "CREATE INDEX DudItem ON Dud (HinCode, SizCode);"
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 1000000) "
            "INSERT INTO Dud SELECT x / 5, x % 5, 1, printf('%013d', x % 100000), printf('%013d', x % 7), "
            "date('2026-04-01', '+' || (x % 365) || ' days'), x % 10, 1250, (x % 10) * 1250, "
            "'商品名 ' || (x % 100000), 0 FROM n;"));
        return p;
    }();
    return path;
}

void BM_OpenWithPageCheck(benchmark::State &state) {
    const QString &path = slipFile();
    for (auto _ : state) {
        auto db = Database::open(path);
        checkIntegrity(*db);
    }
}
BENCHMARK(BM_OpenWithPageCheck)->Unit(benchmark::kMillisecond);

void BM_Reference_OpenAndScanLines(benchmark::State &state) {
    const QString &path = slipFile();
    for (auto _ : state) {
        auto db = Database::open(path);
        benchmark::DoNotOptimize(db->scalar(QStringLiteral("SELECT sum(Gaku) FROM Dud")));
    }
}
BENCHMARK(BM_Reference_OpenAndScanLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
