// Product search and code lookup on a catalogue of 100,000 products with
// 200,000 sizes (a plain size and a bar-code size each) from 500 makers.
// Each narrowing and page of the product list, and each code lookup, is
// timed against the plain SQL aggregate over the same rows.

#include "foundation/Global.h"
#include "masters/products/ExtendedListQuery.h"
#include "masters/products/ProductCode.h"
#include "masters/products/ProductRecords.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zv;
using namespace zv::products;

namespace {

constexpr int Products = 100000;
constexpr int Makers = 500;

class Catalogue {
public:
    static Catalogue &get() {
        static Catalogue c;
        return c;
    }

private:
    Catalogue() {
        const QString master = QDir(dir_.path()).filePath(QStringLiteral("MASTER.MDB"));
        const QString slip = QDir(dir_.path()).filePath(QStringLiteral("SLIP.MDB"));
        db::createDatabase(master, db::DbKind::Master, QStringLiteral(ZORVEK_SCHEMA_DIR));
        db::createDatabase(slip, db::DbKind::Slip, QStringLiteral(ZORVEK_SCHEMA_DIR));
        MasterDB = db::Database::open(master);
        MasterDB->attach(slip, QStringLiteral("slip"));
        generate();
    }

    // Product n: code n zero-padded, a three-letter reading, maker n % 500,
    // group n % 20 with department n % 10, classes n % 8, n % 5, n % 3.
    // Sizes: "1" at a list price of 100 to 1,099 yen and a bar code of the
    // product's maker.
    static void generate() {
        db::Database &db = *MasterDB;
        db::Transaction tx(db);
        // SQL with placeholders of our own: printf's "%05d" must stay as it is.
        const auto sql = [](QString text) {
            return text.replace(QLatin1String("{seq}"),
                                QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq "
                                               "WHERE n < %1) ").arg(Products))
                .replace(QLatin1String("{kana}"), QStringLiteral("'ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ'"))
                .replace(QLatin1String("{makers}"), QString::number(Makers));
        };
        db.execute(sql(QStringLiteral("WITH RECURSIVE m(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM m "
                                      "WHERE n < {makers}) INSERT INTO Mak (Code, Namae) SELECT n, 'メーカー' || n FROM m")));
        db.execute(sql(QStringLiteral("{seq} INSERT INTO Hin (Code, Namae, Kana, PNamae, Ryaku, Kata, BgrCode, BumCode, "
                                      "DaiCode, ChuCode, ShoCode, MakCode) "
                                      "SELECT printf('%013d', n), '商品' || n, "
                                      "substr({kana}, n % 20 + 1, 1) || substr({kana}, n / 20 % 20 + 1, 1) || "
                                      "substr({kana}, n / 400 % 20 + 1, 1), ' ', 'ﾘｬｸ', 'K-' || n, "
                                      "n % 20, n % 10, n % 8, n % 5, n % 3, n % {makers} FROM seq")));
        db.execute(sql(QStringLiteral("{seq} INSERT INTO Siz (HinCode, Code, Namae, Teika) "
                                      "SELECT printf('%013d', n), '0000000000001', 'バラ', 100 + n % 1000 FROM seq")));
        db.execute(sql(QStringLiteral("{seq} INSERT INTO Siz (HinCode, Code, Namae, Teika) "
                                      "SELECT printf('%013d', n), '45' || printf('%05d', n % {makers}) || "
                                      "printf('%06d', n), 'ケース', 1200 + n % 1000 FROM seq")));
        tx.commit();
        db.execute(QStringLiteral("ANALYZE"));
    }

    QTemporaryDir dir_;
};

// Narrowing by maker as the product search hands it over: the lines are
// counted and the first page read.
void BM_MakerNarrowing(benchmark::State &state) {
    Catalogue::get();
    ExtendedListQuery q(*MasterDB);
    long maker = 0;
    for (auto _ : state) {
        maker = maker % Makers + 1;
        ProductFilter f;
        f.MakCode = maker;
        q.setFilter(f);
        q.run();
        benchmark::DoNotOptimize(q.page(0, 15));
    }
}
BENCHMARK(BM_MakerNarrowing)->Unit(benchmark::kMillisecond);

// Narrowing by the small class (large, middle and small class codes).
void BM_ClassNarrowing(benchmark::State &state) {
    Catalogue::get();
    ExtendedListQuery q(*MasterDB);
    long n = 0;
    for (auto _ : state) {
        ++n;
        ProductFilter f;
        f.DaiCode = n % 8;
        f.ChuCode = n % 5;
        f.ShoCode = n % 3;
        q.setFilter(f);
        q.run();
        benchmark::DoNotOptimize(q.page(0, 15));
    }
}
BENCHMARK(BM_ClassNarrowing)->Unit(benchmark::kMillisecond);

// A reading typed into the list: products whose reading begins with two
// letters, in reading order.
void BM_KanaPrefix(benchmark::State &state) {
    Catalogue::get();
    ExtendedListQuery q(*MasterDB);
    q.setOrder(ExtendedListQuery::Order::Kana);
    const QString letters = QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ");
    int n = 0;
    for (auto _ : state) {
        ++n;
        q.setKanaPrefix(QString(letters[n % 20]) + letters[n / 20 % 20]);
        q.run();
        benchmark::DoNotOptimize(q.page(0, 15));
    }
}
BENCHMARK(BM_KanaPrefix)->Unit(benchmark::kMillisecond);

// The plain search over the whole catalogue: counting its 200,000 lines.
void BM_WholeListCount(benchmark::State &state) {
    Catalogue::get();
    ExtendedListQuery q(*MasterDB);
    for (auto _ : state) {
        q.run();
        benchmark::DoNotOptimize(q.rowCount());
    }
}
BENCHMARK(BM_WholeListCount)->Unit(benchmark::kMillisecond);

// One page of the whole list, anywhere in it (PageDown, PageUp).
void BM_ListPage(benchmark::State &state) {
    Catalogue::get();
    ExtendedListQuery q(*MasterDB);
    q.run();
    int top = 0;
    for (auto _ : state) {
        top = (top + 15 * 997) % (q.rowCount() - 15);
        benchmark::DoNotOptimize(q.page(top, 15));
    }
}
BENCHMARK(BM_ListPage)->Unit(benchmark::kMillisecond);

// A product code typed into the product screen: the product and its sizes.
void BM_ProductCodeLookup(benchmark::State &state) {
    Catalogue::get();
    int n = 0;
    for (auto _ : state) {
        n = (n + 7919) % Products + 1;
        benchmark::DoNotOptimize(findHin(*MasterDB, storedCode(QString::number(n))));
        benchmark::DoNotOptimize(sizesOf(*MasterDB, storedCode(QString::number(n))));
    }
}
BENCHMARK(BM_ProductCodeLookup)->Unit(benchmark::kMicrosecond);

// A bar code typed into the product code box: found as a size's code.
void BM_BarCodeLookup(benchmark::State &state) {
    Catalogue::get();
    int n = 0;
    for (auto _ : state) {
        n = (n + 7919) % Products + 1;
        const QString bar = QStringLiteral("45%1%2").arg(n % Makers, 5, 10, QChar('0')).arg(n, 6, 10, QChar('0'));
        benchmark::DoNotOptimize(findHin(*MasterDB, bar));
        benchmark::DoNotOptimize(findSizeByCode(*MasterDB, bar));
    }
}
BENCHMARK(BM_BarCodeLookup)->Unit(benchmark::kMicrosecond);

// Reference: the plain SQL aggregate over the same rows, the sizes of a
// maker's products and the list prices of the whole catalogue.
void BM_SqlAggregateOfMaker(benchmark::State &state) {
    Catalogue::get();
    long maker = 0;
    for (auto _ : state) {
        maker = maker % Makers + 1;
        benchmark::DoNotOptimize(MasterDB->scalar(
            QStringLiteral("SELECT SUM(Siz.Teika) FROM Hin INNER JOIN Siz ON Hin.Code = Siz.HinCode "
                           "WHERE Hin.MakCode = ?"),
            {qlonglong(maker)}));
    }
}
BENCHMARK(BM_SqlAggregateOfMaker)->Unit(benchmark::kMillisecond);

void BM_SqlAggregateOfCatalogue(benchmark::State &state) {
    Catalogue::get();
    for (auto _ : state)
        benchmark::DoNotOptimize(MasterDB->scalar(QStringLiteral("SELECT SUM(Teika) FROM Siz")));
}
BENCHMARK(BM_SqlAggregateOfCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
