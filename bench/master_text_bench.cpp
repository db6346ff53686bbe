// The product master as a text file: 100,000 products of two sizes each
// written with their header, timed against stepping a plain SELECT of
// the same join to its end.

#include "GeneratedYear.h"
#include "exchange/MasterCatalogue.h"
#include "exchange/MasterText.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace zv;

namespace {

constexpr int Products = 100000;

db::Database &useCatalogue() {
    return bench::openSharedYear([](db::Database &db) {
        db::Transaction tx(db);
        const std::initializer_list<QPair<QString, QString>> parts{
            {QStringLiteral("seq"), bench::counting(QStringLiteral("seq"), Products)}};
        db.execute(bench::fill(QStringLiteral("WITH RECURSIVE {seq} INSERT INTO Hin (Code, Namae, Kana, PNamae, Ryaku, Kata, "
                                              "BgrCode, BumCode, TniCode, ZeiFlag, ZaiFlag) SELECT printf('%013d', n), "
                                              "'商品' || n, 'ｼｮｳﾋﾝ', '商品' || n, 'ｼｮｳ', 'K-' || n, n % 20, n % 10, 1, 1, 1 FROM seq"),
                               parts));
        db.execute(bench::fill(QStringLiteral("WITH RECURSIVE {seq} INSERT INTO Siz (HinCode, Code, Namae, Teika, Uri1, "
                                              "Uri2, STanka, TniCode) SELECT printf('%013d', n), s.c, s.c, 1500, 1200.5, "
                                              "1100, 800, 1 FROM seq, (SELECT '0000000000000' AS c UNION ALL SELECT 'L') s"),
                               parts));
        tx.commit();
    }).db();
}

void BM_ProductText(benchmark::State &state) {
    db::Database &db = useCatalogue();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("商品.txt"));
    for (auto _ : state) {
        const auto r = exchange::writeMasterText(db, *exchange::masterEntry(1), path);
        if (!r.written || r.records != 2 * Products) state.SkipWithError("not every size was written");
    }
}
BENCHMARK(BM_ProductText)->Unit(benchmark::kMillisecond);

// The join stepped to its end, every column read as the engine gives it.
void BM_ProductTextReference(benchmark::State &state) {
    db::Database &db = useCatalogue();
    const QByteArray sql = "SELECT Hin.*, Siz.* FROM Hin INNER JOIN Siz ON Hin.Code = Siz.HinCode ORDER BY Hin.Code, Siz.Code";
    for (auto _ : state) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &st, nullptr);
        long long bytes = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i) bytes += sqlite3_column_bytes(st, i);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ProductTextReference)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
