// Product search and code lookup on a catalogue of 100,000 products with
// 200,000 sizes (a plain size and a bar-code size each) from 500 makers.
// Each narrowing and page of the product list, and each code lookup, is
// timed against the same query by plain SQL over the same rows.

#include "GeneratedYear.h"
#include "masters/products/ExtendedListQuery.h"
#include "masters/products/ProductCode.h"
#include "masters/products/ProductRecords.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>

using namespace zv;
using namespace zv::products;

namespace {

constexpr int Products = 100000;
constexpr int Makers = 500;

// Product n: code n zero-padded, a three-letter reading, maker n % 500,
// group n % 20 with department n % 10, classes n % 8, n % 5, n % 3.
// Sizes: "1" at a list price of 100 to 1,099 yen and a bar code of the
// product's maker.
db::Database &useCatalogue() {
    return bench::openSharedYear([](db::Database &db) {
        db::Transaction tx(db);
        const std::initializer_list<QPair<QString, QString>> parts{
            {QStringLiteral("seq"), bench::counting(QStringLiteral("seq"), Products)},
            {QStringLiteral("kana"), QStringLiteral("'ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ'")},
            {QStringLiteral("makers"), QString::number(Makers)}};
        const auto sql = [&](const QString &text) { return bench::fill(text, parts); };
        db.execute(sql(QStringLiteral("WITH RECURSIVE m(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM m "
                                      "WHERE n < {makers}) INSERT INTO Mak (Code, Namae) SELECT n, 'メーカー' || n FROM m")));
        db.execute(sql(QStringLiteral("WITH RECURSIVE {seq} INSERT INTO Hin (Code, Namae, Kana, PNamae, Ryaku, Kata, "
                                      "BgrCode, BumCode, DaiCode, ChuCode, ShoCode, MakCode) "
                                      "SELECT printf('%013d', n), '商品' || n, "
                                      "substr({kana}, n % 20 + 1, 1) || substr({kana}, n / 20 % 20 + 1, 1) || "
                                      "substr({kana}, n / 400 % 20 + 1, 1), ' ', 'ﾘｬｸ', 'K-' || n, "
                                      "n % 20, n % 10, n % 8, n % 5, n % 3, n % {makers} FROM seq")));
        db.execute(sql(QStringLiteral("WITH RECURSIVE {seq} INSERT INTO Siz (HinCode, Code, Namae, Teika) "
                                      "SELECT printf('%013d', n), '0000000000001', 'バラ', 100 + n % 1000 FROM seq")));
        db.execute(sql(QStringLiteral("WITH RECURSIVE {seq} INSERT INTO Siz (HinCode, Code, Namae, Teika) "
                                      "SELECT printf('%013d', n), '45' || printf('%05d', n % {makers}) || "
                                      "printf('%06d', n), 'ケース', 1200 + n % 1000 FROM seq")));
        tx.commit();
    }).db();
}

const QString Letters = QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ");

// Narrowing by maker as the product search hands it over: the lines are
// counted and the first page read.
void BM_MakerNarrowing(benchmark::State &state) {
    db::Database &db = useCatalogue();
    ExtendedListQuery q(db);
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
    db::Database &db = useCatalogue();
    ExtendedListQuery q(db);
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
    db::Database &db = useCatalogue();
    ExtendedListQuery q(db);
    q.setOrder(ExtendedListQuery::Order::Kana);
    int n = 0;
    for (auto _ : state) {
        ++n;
        q.setKanaPrefix(QString(Letters[n % 20]) + Letters[n / 20 % 20]);
        q.run();
        benchmark::DoNotOptimize(q.page(0, 15));
    }
}
BENCHMARK(BM_KanaPrefix)->Unit(benchmark::kMillisecond);

// The plain search over the whole catalogue: counting its 200,000 lines.
void BM_WholeListCount(benchmark::State &state) {
    db::Database &db = useCatalogue();
    ExtendedListQuery q(db);
    for (auto _ : state) {
        q.run();
        benchmark::DoNotOptimize(q.rowCount());
    }
}
BENCHMARK(BM_WholeListCount)->Unit(benchmark::kMillisecond);

// One page of the whole list, anywhere in it (PageDown, PageUp).
void BM_ListPage(benchmark::State &state) {
    db::Database &db = useCatalogue();
    ExtendedListQuery q(db);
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
    db::Database &db = useCatalogue();
    int n = 0;
    for (auto _ : state) {
        n = (n + 7919) % Products + 1;
        benchmark::DoNotOptimize(findHin(db, storedCode(QString::number(n))));
        benchmark::DoNotOptimize(sizesOf(db, storedCode(QString::number(n))));
    }
}
BENCHMARK(BM_ProductCodeLookup)->Unit(benchmark::kMicrosecond);

// A bar code typed into the product code box: found as a size's code.
void BM_BarCodeLookup(benchmark::State &state) {
    db::Database &db = useCatalogue();
    int n = 0;
    for (auto _ : state) {
        n = (n + 7919) % Products + 1;
        const QString bar = QStringLiteral("45%1%2").arg(n % Makers, 5, 10, QChar('0')).arg(n, 6, 10, QChar('0'));
        benchmark::DoNotOptimize(findHin(db, bar));
        benchmark::DoNotOptimize(findSizeByCode(db, bar));
    }
}
BENCHMARK(BM_BarCodeLookup)->Unit(benchmark::kMicrosecond);

// References: the same queries by plain SQL over the same rows: the
// narrowing's lines counted and its first page read, a page of the whole
// list, a product with its sizes, a size by its bar code.
const QString PlainFrom = QStringLiteral(" FROM Hin INNER JOIN Siz ON Hin.Code = Siz.HinCode");

void plainNarrowing(db::Database &db, const QString &where, const QVariantList &params, const QString &order) {
    benchmark::DoNotOptimize(db.scalar(QStringLiteral("SELECT COUNT(*)") + PlainFrom + where, params));
    int lines = 0;
    db.forEachRow(QStringLiteral("SELECT Hin.Code, Hin.Kana, Hin.Namae, Hin.PNamae, Hin.Kata, Siz.Teika") + PlainFrom +
                      where + QStringLiteral(" ORDER BY ") + order + QStringLiteral(", Hin.Code, Siz.Code LIMIT 15 OFFSET 0"),
                  params, [&](const db::Recordset &) { ++lines; });
    benchmark::DoNotOptimize(lines);
}

void BM_Reference_MakerNarrowing(benchmark::State &state) {
    db::Database &db = useCatalogue();
    long maker = 0;
    for (auto _ : state) {
        maker = maker % Makers + 1;
        plainNarrowing(db, QStringLiteral(" WHERE Hin.MakCode = ?"), {qlonglong(maker)}, QStringLiteral("Hin.Code"));
    }
}
BENCHMARK(BM_Reference_MakerNarrowing)->Unit(benchmark::kMillisecond);

void BM_Reference_ClassNarrowing(benchmark::State &state) {
    db::Database &db = useCatalogue();
    long n = 0;
    for (auto _ : state) {
        ++n;
        plainNarrowing(db, QStringLiteral(" WHERE Hin.DaiCode = ? AND Hin.ChuCode = ? AND Hin.ShoCode = ?"),
                       {qlonglong(n % 8), qlonglong(n % 5), qlonglong(n % 3)}, QStringLiteral("Hin.Code"));
    }
}
BENCHMARK(BM_Reference_ClassNarrowing)->Unit(benchmark::kMillisecond);

void BM_Reference_KanaPrefix(benchmark::State &state) {
    db::Database &db = useCatalogue();
    int n = 0;
    for (auto _ : state) {
        ++n;
        const QString prefix = QString(Letters[n % 20]) + Letters[n / 20 % 20];
        QString next = prefix;
        next[1] = QChar(char16_t(next[1].unicode() + 1));
        plainNarrowing(db, QStringLiteral(" WHERE Hin.Kana >= ? AND Hin.Kana < ?"), {prefix, next},
                       QStringLiteral("Hin.Kana"));
    }
}
BENCHMARK(BM_Reference_KanaPrefix)->Unit(benchmark::kMillisecond);

void BM_Reference_WholeListCount(benchmark::State &state) {
    db::Database &db = useCatalogue();
    for (auto _ : state)
        benchmark::DoNotOptimize(db.scalar(QStringLiteral("SELECT COUNT(*)") + PlainFrom));
}
BENCHMARK(BM_Reference_WholeListCount)->Unit(benchmark::kMillisecond);

void BM_Reference_ListPage(benchmark::State &state) {
    db::Database &db = useCatalogue();
    const int rows = db.scalar(QStringLiteral("SELECT COUNT(*)") + PlainFrom).toInt();
    int top = 0;
    for (auto _ : state) {
        top = (top + 15 * 997) % (rows - 15);
        int lines = 0;
        db.forEachRow(QStringLiteral("SELECT Hin.Code, Hin.Kana, Hin.Namae, Hin.PNamae, Hin.Kata, Siz.Teika") +
                                 PlainFrom + QStringLiteral(" ORDER BY Hin.Code, Hin.Code, Siz.Code LIMIT 15 OFFSET ?"),
                             {top}, [&](const db::Recordset &) { ++lines; });
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_Reference_ListPage)->Unit(benchmark::kMillisecond);

void BM_Reference_ProductCodeLookup(benchmark::State &state) {
    db::Database &db = useCatalogue();
    int n = 0;
    for (auto _ : state) {
        n = (n + 7919) % Products + 1;
        const QString code = QString::number(n).rightJustified(13, QLatin1Char('0'));
        benchmark::DoNotOptimize(db.openRecordset(QStringLiteral("SELECT * FROM Hin WHERE Code=?"), {code}));
        benchmark::DoNotOptimize(
            db.openRecordset(QStringLiteral("SELECT * FROM Siz WHERE HinCode=? ORDER BY Code"), {code}));
    }
}
BENCHMARK(BM_Reference_ProductCodeLookup)->Unit(benchmark::kMicrosecond);

void BM_Reference_BarCodeLookup(benchmark::State &state) {
    db::Database &db = useCatalogue();
    int n = 0;
    for (auto _ : state) {
        n = (n + 7919) % Products + 1;
        const QString bar = QStringLiteral("45") + QString::number(n % Makers).rightJustified(5, QLatin1Char('0')) +
                            QString::number(n).rightJustified(6, QLatin1Char('0'));
        benchmark::DoNotOptimize(db.openRecordset(QStringLiteral("SELECT * FROM Hin WHERE Code=?"), {bar}));
        benchmark::DoNotOptimize(db.openRecordset(
            QStringLiteral("SELECT * FROM Siz WHERE Code=? ORDER BY HinCode LIMIT 1"), {bar}));
    }
}
BENCHMARK(BM_Reference_BarCodeLookup)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
