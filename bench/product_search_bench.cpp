// Product search and code lookup on the shop's catalogue (ShopYear.h:
// 50,000 products with 13-digit codes of 500 makers, two sizes each, and
// 100 set products; the year's sales slips and receipts beside them).
// What the generated year leaves out is added here on top of it: the
// products' large, middle and small classes (8, 5 and 3 named classes)
// and a box of three for every product whose size code is the box's bar
// code, so the product list holds 150,100 lines.
// Each narrowing and page of the product list, and each code lookup, is
// timed in turn with the same query by plain SQL over the same rows on the
// same connection (one page cache), each call on its second run, its pages
// in the cache, calls of well under a millisecond in batches of some 2 ms
// (the maker's and the reading's narrowings, the code lookups); before
// timing, both must return the same lines, every column the program reads
// (a lookup's every field of the product and its sizes). Targets: each
// list query within 1.3x of its plain SQL, each code lookup within 1.5x.

#include "BenchCheck.h"
#include "GeneratedYear.h"
#include "Paired.h"
#include "SameTables.h"
#include "ShopYear.h"
#include "foundation/Session.h"
#include "masters/products/ExtendedListQuery.h"
#include "masters/products/ProductCode.h"
#include "masters/products/ProductRecords.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <optional>

using namespace zv;
using namespace zv::products;

namespace {

// The year's shape, made when first asked for (after the program has
// read whether it checks only).
const bench::ShopShape &shape() {
    static const bench::ShopShape made;
    return made;
}
constexpr int Checked = 10;  // calls of each case checked before timing
constexpr double ListTarget = 1.3;
constexpr double LookupTarget = 1.5;

// Product n's large, middle and small class.
long largeClassOf(long n) { return 1 + n % 8; }
long middleClassOf(long n) { return 1 + n % 5; }
long smallClassOf(long n) { return 1 + n % 3; }

// The shop's year, made once for the whole run, with the classes and the
// boxes' bar codes: product n in classes largeClassOf(n), middleClassOf(n)
// and smallClassOf(n); its box (size "ボール", three pieces) coded "45",
// the maker in five digits and n in six.
class Catalogue {
public:
    static db::Database &db() {
        static Catalogue c;
        return *c.session_.MasterDB;
    }

private:
    Catalogue() {
        session_ = files_.open();
        bench::useShopFiscalYear(session_);
        db::Database &db = *session_.MasterDB;
        bench::fillShopYear(db, 2024, shape());
        db::Transaction tx(db);
        const QString seq = QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < %1) ");
        db.execute(seq.arg(8) + QStringLiteral("INSERT INTO Dai (DaiCode, Kana, Namae) SELECT n, 'ﾀﾞｲﾌﾞﾝﾙｲ' || n, "
                                               "'大分類' || n FROM seq"));
        db.execute(seq.arg(40) + QStringLiteral("INSERT INTO Chu (DaiCode, ChuCode, Kana, Namae) SELECT 1 + (n - 1) / 5, "
                                                "1 + (n - 1) % 5, 'ﾁｭｳﾌﾞﾝﾙｲ' || n, '中分類' || n FROM seq"));
        db.execute(seq.arg(120) + QStringLiteral("INSERT INTO Sho (DaiCode, ChuCode, ShoCode, Kana, Namae) SELECT "
                                                 "1 + (n - 1) / 15, 1 + (n - 1) / 3 % 5, 1 + (n - 1) % 3, "
                                                 "'ｼｮｳﾌﾞﾝﾙｲ' || n, '小分類' || n FROM seq"));
        const QString number = QStringLiteral("CAST(substr(Code, 3) AS INTEGER)");
        db.execute(QStringLiteral("UPDATE Hin SET DaiCode = 1 + %1 % 8, ChuCode = 1 + %1 % 5, ShoCode = 1 + %1 % 3 "
                                  "WHERE Code LIKE '49%'")
                       .arg(number));
        db.execute(QStringLiteral("INSERT INTO Siz (HinCode, Code, Kana, Namae, Teika, Irikata, Irisu, Uri1, Uri2, Uri3, "
                                  "Uri4, Uri5, STanka, Youryo, TniCode) SELECT s.HinCode, '45' || printf('%05d', h.MakCode) "
                                  "|| printf('%06d', CAST(substr(h.Code, 3) AS INTEGER)), 'ﾎﾞｰﾙ', 'ボール', s.Teika * 3, 2, 3, "
                                  "s.Uri1 * 3, s.Uri2 * 3, s.Uri3 * 3, s.Uri4 * 3, s.Uri5 * 3, s.STanka * 3, s.Youryo, 1 "
                                  "FROM Siz s JOIN Hin h ON h.Code = s.HinCode WHERE h.Code LIKE '49%' AND s.Code = ?"),
                   {QStringLiteral("0000000000001")});
        tx.commit();
    }

    bench::GeneratedYear files_;
    Session session_;
};

// Product n's code as typed (the 13 digits its label shows) and its box's
// bar code.
QString productCode(long n) { return QStringLiteral("49") + QString::number(n).rightJustified(11, QLatin1Char('0')); }
QString boxBarCode(long n) {
    return QStringLiteral("45") + QString::number(1 + n % shape().makers).rightJustified(5, QLatin1Char('0')) +
           QString::number(n).rightJustified(6, QLatin1Char('0'));
}

// The n-th reading typed into the list: the products' reading and three
// digits, which begin the readings of 111 products (333 lines).
QString typedReading(long n) { return QStringLiteral("ｼｮｳﾋﾝ") + QString::number(100 + n % 400); }

// A list's lines counted and its first page, as the program reads them
// and as plain SQL reads them (each line's values).
struct ProgramList {
    int count = 0;
    QVector<ExtendedListLine> page;
};
struct PlainList {
    int count = 0;
    QVector<QVariantList> page;
};

// The program: the narrowing counted and its first page read.
ProgramList programList(ExtendedListQuery &q) {
    q.run();
    return {q.rowCount(), q.page(0, 15)};
}

// References: the same queries by plain SQL over the same rows: the
// narrowing's lines counted and its first page read. The page's length is
// bound as the program binds it: a LIMIT written into the SQL text makes
// the engine sort the whole join for the whole list's pages.
const QString PlainFrom = QStringLiteral(" FROM Hin INNER JOIN Siz ON Hin.Code = Siz.HinCode");
const QString PlainColumns = QStringLiteral("SELECT Hin.Code, Hin.Kana, Hin.Namae, Hin.PNamae, Hin.Kata, Siz.Teika");

QVector<QVariantList> plainRows(db::Database &db, const QString &sql, const QVariantList &params) {
    QVector<QVariantList> rows;
    db.forEachRow(sql, params, [&](const db::Recordset &r) {
        QVariantList values;
        for (int c = 0; c < r.fieldNames().size(); ++c) values << r.valueAt(c);
        rows << values;
    });
    return rows;
}

PlainList plainNarrowing(db::Database &db, const QString &where, const QVariantList &params, const QString &order) {
    PlainList r;
    r.count = db.scalar(QStringLiteral("SELECT COUNT(*)") + PlainFrom + where, params).toInt();
    r.page = plainRows(db, PlainColumns + PlainFrom + where + QStringLiteral(" ORDER BY ") + order +
                               QStringLiteral(", Hin.Code, Siz.Code LIMIT ?"),
                       params + QVariantList{15});
    return r;
}

// The texts the two compare by: each line "code|reading|name|model|list
// price" as the list shows it, after the count.
QString lineText(const QString &code, const QString &kana, const QString &namae, const QString &kata,
                 const Currency &teika) {
    return QStringList{code, kana, namae, kata, teika.toString()}.join(QLatin1Char('|'));
}

QStringList texts(const QVector<ExtendedListLine> &page) {
    QStringList lines;
    for (const ExtendedListLine &l : page) lines << lineText(l.Code, l.Kana, l.Namae, l.Kata, l.Teika);
    return lines;
}

QStringList texts(const QVector<QVariantList> &page) {
    QStringList lines;
    for (const QVariantList &v : page)
        lines << lineText(shownCode(v[0].toString()), v[1].toString(), v[2].toString().trimmed() + v[3].toString().trimmed(),
                          v[4].toString(), Currency::fromVariant(v[5]));
    return lines;
}

QStringList texts(const ProgramList &r) { return QStringList{QString::number(r.count)} + texts(r.page); }
QStringList texts(const PlainList &r) { return QStringList{QString::number(r.count)} + texts(r.page); }
QStringList texts(int count) { return {QString::number(count)}; }

// A product's row and its sizes, as the program reads them and as the
// plain SQL reads them (the fields the records hold, by field place, into
// the same records), and their texts: every field.
struct ProductRows {
    std::optional<HinRecord> hin;
    QVector<SizRecord> sizes;
};

const QString HinFields = QStringLiteral(
    "SELECT Code, Namae, Kana, PNamae, Ryaku, BgrCode, BumCode, DaiCode, ChuCode, ShoCode, MakCode, Flag, Kata, TniCode, "
    "Catalog, HozonNo, ZeiFlag, PFlag, Point, ZaiFlag FROM Hin");
const QString SizFields = QStringLiteral(
    "SELECT HinCode, Code, Kana, Namae, Ryaku, Teika, ZaikoMin, ZaikoMax, Irikata, Irisu, Youryo, TniCode, Tn1Code, "
    "Tn2Code, Kake1, Kake2, Kake3, Kake4, Kake5, Uri1, Uri2, Uri3, Uri4, Uri5, STanka FROM Siz");

// A value read by field place as the records read theirs: "" and 0 for Null.
QString textAt(const db::Recordset &r, int field) { return r.valueAt(field).isNull() ? QString() : r.valueAt(field).toString(); }
long numberAt(const db::Recordset &r, int field) { return long(r.valueAt(field).toLongLong()); }
Currency moneyAt(const db::Recordset &r, int field) { return Currency::fromVariant(r.valueAt(field)); }

HinRecord plainHin(const db::Recordset &r) {
    HinRecord h;
    h.Code = textAt(r, 0);
    h.Namae = textAt(r, 1);
    h.Kana = textAt(r, 2);
    h.PNamae = textAt(r, 3);
    h.Ryaku = textAt(r, 4);
    h.BgrCode = numberAt(r, 5);
    h.BumCode = numberAt(r, 6);
    h.DaiCode = numberAt(r, 7);
    h.ChuCode = numberAt(r, 8);
    h.ShoCode = numberAt(r, 9);
    h.MakCode = numberAt(r, 10);
    h.Flag = numberAt(r, 11);
    h.Kata = textAt(r, 12);
    h.TniCode = numberAt(r, 13);
    h.Catalog = textAt(r, 14);
    h.HozonNo = textAt(r, 15);
    h.ZeiFlag = numberAt(r, 16);
    h.PFlag = numberAt(r, 17);
    h.Point = int(numberAt(r, 18));
    h.ZaiFlag = numberAt(r, 19);
    return h;
}

SizRecord plainSiz(const db::Recordset &r) {
    SizRecord z;
    z.HinCode = textAt(r, 0);
    z.Code = textAt(r, 1);
    z.Kana = textAt(r, 2);
    z.Namae = textAt(r, 3);
    z.Ryaku = textAt(r, 4);
    z.Teika = moneyAt(r, 5);
    z.ZaikoMin = moneyAt(r, 6);
    z.ZaikoMax = moneyAt(r, 7);
    z.Irikata = numberAt(r, 8);
    z.Irisu = moneyAt(r, 9);
    z.Youryo = moneyAt(r, 10);
    z.TniCode = numberAt(r, 11);
    z.Tn1Code = numberAt(r, 12);
    z.Tn2Code = numberAt(r, 13);
    for (int rank = 0; rank < Ranks; ++rank) {
        z.Kake[size_t(rank)] = moneyAt(r, 14 + rank);
        z.Uri[size_t(rank)] = moneyAt(r, 19 + rank);
    }
    z.STanka = moneyAt(r, 24);
    return z;
}

// The product of `hinSql` and the sizes of `sizSql` (each with `params`)
// read by plain SQL.
ProductRows plainProduct(db::Database &db, const QString &hinSql, const QString &sizSql, const QVariantList &params) {
    ProductRows p;
    db.forEachRow(hinSql, params, [&p](const db::Recordset &r) { p.hin = plainHin(r); });
    db.forEachRow(sizSql, params, [&p](const db::Recordset &r) { p.sizes << plainSiz(r); });
    return p;
}

QStringList texts(const ProductRows &p) {
    const auto money = [](const Currency &c) { return c.toString(); };
    QStringList lines;
    if (p.hin) {
        const HinRecord &h = *p.hin;
        lines << QStringList{h.Code, h.Namae, h.Kana, h.PNamae, h.Ryaku, QString::number(h.BgrCode),
                             QString::number(h.BumCode), QString::number(h.DaiCode), QString::number(h.ChuCode),
                             QString::number(h.ShoCode), QString::number(h.MakCode), QString::number(h.Flag), h.Kata,
                             QString::number(h.TniCode), h.Catalog, h.HozonNo, QString::number(h.ZeiFlag),
                             QString::number(h.PFlag), QString::number(h.Point), QString::number(h.ZaiFlag)}
                     .join(QLatin1Char('|'));
    } else {
        lines << QString();
    }
    for (const SizRecord &z : p.sizes) {
        QStringList fields{z.HinCode, z.Code, z.Kana, z.Namae, z.Ryaku, money(z.Teika), money(z.ZaikoMin),
                           money(z.ZaikoMax), QString::number(z.Irikata), money(z.Irisu), money(z.Youryo),
                           QString::number(z.TniCode), QString::number(z.Tn1Code), QString::number(z.Tn2Code)};
        for (int rank = 0; rank < Ranks; ++rank) fields << money(z.Kake[size_t(rank)]) << money(z.Uri[size_t(rank)]);
        lines << (fields << money(z.STanka)).join(QLatin1Char('|'));
    }
    return lines;
}

// Calls 1 to `Checked` of the program find something and the reference's
// give the same texts, or the benchmark is stopped; then calls n of each
// are timed in turn, `batch` calls a sample (n = 1, 2, ... batch, then
// batch + 1, ...), each on its second run: the catalogue is larger than
// the page cache, and the side that ran first would read the pages that
// the other then finds in the cache.
template <typename Program, typename Reference>
void pairedCalls(benchmark::State &state, double target, int batch, Program &&program, Reference &&reference) {
    for (long n = 1; n <= Checked; ++n) {
        const QStringList found = texts(program(n));
        if (found.join(QString()).isEmpty() || found == QStringList{QStringLiteral("0")}) {
            state.SkipWithError(QStringLiteral("call %1 finds nothing").arg(n).toStdString().c_str());
            return;
        }
        QStringList differing = bench::differingRows(found, texts(reference(n)));
        if (!differing.isEmpty()) {
            differing.prepend(QStringLiteral("call %1:").arg(n));
            bench::sameResults(state, differing);
            return;
        }
    }
    // Each side's next sample's first call, and the call under way.
    long programFirst = 1 - batch, referenceFirst = 1 - batch, n = 0;
    const auto ahead = [&](auto &side, long &first) {
        first += batch;
        for (long call = first; call < first + batch; ++call) benchmark::DoNotOptimize(side(call));
        n = first;
    };
    bench::runPairedInBatches(
        state, target, batch, [&] { ahead(program, programFirst); }, [&] { benchmark::DoNotOptimize(program(n++)); },
        [&] { ahead(reference, referenceFirst); }, [&] { benchmark::DoNotOptimize(reference(n++)); });
}

// Narrowing by maker as the product search hands it over: the lines are
// counted and the first page read (a maker has some 100 products, 300
// lines).
void BM_MakerNarrowing(benchmark::State &state) {
    db::Database &db = Catalogue::db();
    ExtendedListQuery q(db);
    const auto maker = [](long n) { return 1 + (n - 1) % shape().makers; };
    pairedCalls(
        state, ListTarget, 12,
        [&](long n) {
            ProductFilter f;
            f.MakCode = maker(n);
            q.setFilter(f);
            return programList(q);
        },
        [&](long n) {
            return plainNarrowing(db, QStringLiteral(" WHERE Hin.MakCode = ?"), {qlonglong(maker(n))},
                                  QStringLiteral("Hin.Code"));
        });
}
BENCHMARK(BM_MakerNarrowing)->Unit(benchmark::kMillisecond)->UseRealTime();

// Narrowing by the small class (large, middle and small class codes):
// about 417 products, 1,250 lines.
void BM_ClassNarrowing(benchmark::State &state) {
    db::Database &db = Catalogue::db();
    ExtendedListQuery q(db);
    pairedCalls(
        state, ListTarget, 1,
        [&](long n) {
            ProductFilter f;
            f.DaiCode = largeClassOf(n);
            f.ChuCode = middleClassOf(n);
            f.ShoCode = smallClassOf(n);
            q.setFilter(f);
            return programList(q);
        },
        [&](long n) {
            return plainNarrowing(db, QStringLiteral(" WHERE Hin.DaiCode = ? AND Hin.ChuCode = ? AND Hin.ShoCode = ?"),
                                  {qlonglong(largeClassOf(n)), qlonglong(middleClassOf(n)), qlonglong(smallClassOf(n))},
                                  QStringLiteral("Hin.Code"));
        });
}
BENCHMARK(BM_ClassNarrowing)->Unit(benchmark::kMillisecond)->UseRealTime();

// A reading typed into the list: the products whose reading begins with
// it, in reading order.
void BM_KanaPrefix(benchmark::State &state) {
    db::Database &db = Catalogue::db();
    ExtendedListQuery q(db);
    q.setOrder(ExtendedListQuery::Order::Kana);
    pairedCalls(
        state, ListTarget, 25,
        [&](long n) {
            q.setKanaPrefix(typedReading(n));
            return programList(q);
        },
        [&](long n) {
            const QString prefix = typedReading(n);
            QString next = prefix;
            next.back() = QChar(char16_t(next.back().unicode() + 1));
            return plainNarrowing(db, QStringLiteral(" WHERE Hin.Kana >= ? AND Hin.Kana < ?"), {prefix, next},
                                  QStringLiteral("Hin.Kana"));
        });
}
BENCHMARK(BM_KanaPrefix)->Unit(benchmark::kMillisecond)->UseRealTime();

// The plain search over the whole catalogue: counting its 150,100 lines.
void BM_WholeListCount(benchmark::State &state) {
    db::Database &db = Catalogue::db();
    ExtendedListQuery q(db);
    pairedCalls(
        state, ListTarget, 1,
        [&](long) {
            q.run();
            return q.rowCount();
        },
        [&](long) { return db.scalar(QStringLiteral("SELECT COUNT(*)") + PlainFrom).toInt(); });
}
BENCHMARK(BM_WholeListCount)->Unit(benchmark::kMillisecond)->UseRealTime();

// One page of the whole list, anywhere in it (PageDown, PageUp).
void BM_ListPage(benchmark::State &state) {
    db::Database &db = Catalogue::db();
    ExtendedListQuery q(db);
    q.run();
    const int lines = q.rowCount();
    const auto top = [lines](long n) { return int(n * 15 * 997 % (lines - 15)); };
    pairedCalls(
        state, ListTarget, 1, [&](long n) { return q.page(top(n), 15); },
        [&](long n) {
            return plainRows(db, PlainColumns + PlainFrom + QStringLiteral(" ORDER BY Hin.Code, Siz.Code LIMIT ? OFFSET ?"),
                             {15, top(n)});
        });
}
BENCHMARK(BM_ListPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The n-th product of the lookups: every 7919th, round the catalogue.
long lookedUp(long n) { return n * 7919 % shape().products + 1; }

// A product code typed into the product screen: the product and its
// sizes. Reference: the product's row and its sizes' rows by their keys,
// the fields the records hold.
void BM_ProductCodeLookup(benchmark::State &state) {
    db::Database &db = Catalogue::db();
    pairedCalls(
        state, LookupTarget, 64,
        [&](long n) {
            const QString code = storedCode(productCode(lookedUp(n)));
            return ProductRows{findHin(db, code), sizesOf(db, code)};
        },
        [&](long n) {
            return plainProduct(db, HinFields + QStringLiteral(" WHERE Code=?"),
                                SizFields + QStringLiteral(" WHERE HinCode=? ORDER BY Code"), {productCode(lookedUp(n))});
        });
}
BENCHMARK(BM_ProductCodeLookup)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A bar code typed into the product code box: no product has that code,
// and it is found as a box's size code. Reference: the same two rows by
// their indexes.
void BM_BarCodeLookup(benchmark::State &state) {
    db::Database &db = Catalogue::db();
    pairedCalls(
        state, LookupTarget, 128,
        [&](long n) {
            const QString bar = boxBarCode(lookedUp(n));
            ProductRows found{findHin(db, bar), {}};
            if (const std::optional<SizRecord> size = findSizeByCode(db, bar)) found.sizes << *size;
            return found;
        },
        [&](long n) {
            return plainProduct(db, HinFields + QStringLiteral(" WHERE Code=?"),
                                SizFields + QStringLiteral(" WHERE Code=? ORDER BY HinCode LIMIT 1"), {boxBarCode(lookedUp(n))});
        });
}
BENCHMARK(BM_BarCodeLookup)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

ZORVEK_BENCHMARK_MAIN()
