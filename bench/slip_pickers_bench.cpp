// The slip screen's pickers on a year of 100,000 sales slips (1,000,000
// lines, customers 10 to 509), 20,000 purchase slips (100,000 lines from
// suppliers 1 to 200 of products 0 to 999) and 20,000 customer orders
// (100,000 lines, half of them partly taken over). Each list is timed
// against the bare SELECT of its rows: a customer's slips, a customer's
// open order lines, a product's cheapest purchase per supplier.

#include "GeneratedYear.h"
#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "slips/entry/OpenLines.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipPickerQueries.h"

#include <benchmark/benchmark.h>

using namespace zv;
using namespace zv::slips;

namespace {

constexpr int SalesSlips = 100000;
constexpr int OtherSlips = 20000;
constexpr int Lines = 5;
constexpr long Customer = 10;
const QString Product = QStringLiteral("0000000000007");
const QString NoSize = QStringLiteral("0000000000000");

class Year {
public:
    // The year's database, made on the first call.
    static db::Database &open() {
        static Year year;
        return *year.session.MasterDB;
    }

private:
    Year() {
        session = generated_.open();
        db::Database &db = *session.MasterDB;
        generated_.addSalesSlips(db, SalesSlips, 10);
        const std::initializer_list<QPair<QString, QString>> parts{
            {QStringLiteral("slips"), bench::counting(QStringLiteral("slip"), OtherSlips)},
            {QStringLiteral("lines"), bench::counting(QStringLiteral("eda"), Lines)},
            {QStringLiteral("suppliers"), bench::counting(QStringLiteral("s"), 200)},
            {QStringLiteral("day"), QStringLiteral("date('2024-04-01', '+' || (slip.n % 365) || ' days')")}};
        db::Transaction tx(db);
        db.execute(bench::fill(QStringLiteral("WITH RECURSIVE {suppliers} INSERT INTO Sir (Code, SbnCode, Namae) "
                                              "SELECT n, 1, '仕入先' || n FROM s"),
                               parts));
        db.execute(bench::fill(QStringLiteral("WITH RECURSIVE {slips} INSERT INTO Dsr (Dno, Hizuke, SirCode, EigCode) "
                                              "SELECT slip.n, {day}, 1 + slip.n % 200, 1 FROM slip"),
                               parts));
        db.execute(bench::fill(QStringLiteral("WITH RECURSIVE {slips}, {lines} INSERT INTO Dsd (Dno, Eda, Kubun, Hizuke, "
                                              "HinCode, SizCode, Suu, UTanka, UGaku, SirCode, ZeiFlag, EigCode, ThiFlag) "
                                              "SELECT slip.n, eda.n, 0, {day}, printf('%013d', (slip.n * 7 + eda.n) % 1000), "
                                              "'0000000000000', eda.n, 100 + (slip.n % 37), 100, 1 + slip.n % 200, 1, 1, 0 "
                                              "FROM slip, eda"),
                               parts));
        db.execute(bench::fill(QStringLiteral("WITH RECURSIVE {slips} INSERT INTO Dcr (Dno, Hizuke, TorCode, EigCode) "
                                              "SELECT slip.n, {day}, 10 + slip.n % 500, 1 FROM slip"),
                               parts));
        db.execute(bench::fill(QStringLiteral("WITH RECURSIVE {slips}, {lines} INSERT INTO Dcd (Dno, Eda, Kubun, Hizuke, "
                                              "HinCode, HinNamae, SizCode, SizNamae, TniCode, Suu, STanka, UTanka, UGaku, "
                                              "TorCode, ZeiGaku, ZeiFlag, EigCode, ThiFlag) "
                                              "SELECT slip.n, eda.n, 0, {day}, printf('%013d', (slip.n * 7 + eda.n) % 1000), "
                                              "'商品', '0000000000000', ' ', 1, 10, 500, 1000, 10000, 10 + slip.n % 500, "
                                              "1000, 1, 1, (slip.n % 2) * 10 FROM slip, eda"),
                               parts));
        tx.commit();
    }

    bench::GeneratedYear generated_;
    Session session;
};

// Rows of a plain SELECT, each field read once.
int plainRows(db::Database &db, const QString &sql, const QVariantList &params) {
    int rows = 0;
    db.forEachRow(sql, params, [&](const db::Recordset &r) {
        for (int i = 0; i < r.fieldNames().size(); ++i) benchmark::DoNotOptimize(r.valueAt(i));
        ++rows;
    });
    return rows;
}

void BM_PartnerSlips(benchmark::State &state) {
    db::Database &db = Year::open();
    const SlipKind &sales = *SlipKind::of(QStringLiteral("Dur"));
    for (auto _ : state) benchmark::DoNotOptimize(PartnerSlips(db, sales, Customer, 1));
    state.counters["rows"] = double(PartnerSlips(db, sales, Customer, 1).size());
}
BENCHMARK(BM_PartnerSlips)->Unit(benchmark::kMicrosecond);

void BM_PartnerSlipsPlainSql(benchmark::State &state) {
    db::Database &db = Year::open();
    for (auto _ : state)
        benchmark::DoNotOptimize(plainRows(db, QStringLiteral("SELECT Dno, Hizuke, Tekiyo FROM Dur WHERE TorCode=? AND EigCode=? "
                                                          "ORDER BY Hizuke DESC"),
                                           {qlonglong(Customer), 1}));
}
BENCHMARK(BM_PartnerSlipsPlainSql)->Unit(benchmark::kMicrosecond);

void BM_OpenOrderLines(benchmark::State &state) {
    db::Database &db = Year::open();
    const SlipLines none(15);
    for (auto _ : state) benchmark::DoNotOptimize(FindOpenLines(db, QStringLiteral("Dcd"), Customer, 1, none, {}));
    state.counters["rows"] = double(FindOpenLines(db, QStringLiteral("Dcd"), Customer, 1, none, {}).size());
}
BENCHMARK(BM_OpenOrderLines)->Unit(benchmark::kMicrosecond);

void BM_OpenOrderLinesPlainSql(benchmark::State &state) {
    db::Database &db = Year::open();
    for (auto _ : state)
        benchmark::DoNotOptimize(plainRows(db, QStringLiteral("SELECT * FROM Dcd WHERE TorCode=? AND EigCode=? "
                                                          "AND (Suu-ThiFlag)<>0 ORDER BY Hizuke DESC, Dno, Eda"),
                                           {qlonglong(Customer), 1}));
}
BENCHMARK(BM_OpenOrderLinesPlainSql)->Unit(benchmark::kMicrosecond);

void BM_SupplierPrices(benchmark::State &state) {
    db::Database &db = Year::open();
    for (auto _ : state) benchmark::DoNotOptimize(SupplierPrices(db, Product, NoSize, 1));
    state.counters["rows"] = double(SupplierPrices(db, Product, NoSize, 1).size());
}
BENCHMARK(BM_SupplierPrices)->Unit(benchmark::kMicrosecond);

void BM_SupplierPricesPlainSql(benchmark::State &state) {
    db::Database &db = Year::open();
    for (auto _ : state)
        benchmark::DoNotOptimize(plainRows(db, QStringLiteral("SELECT SirCode, UTanka, Suu, Hizuke FROM Dsd "
                                                          "WHERE HinCode=? AND SizCode=? AND EigCode=?"),
                                           {Product, NoSize, 1}));
}
BENCHMARK(BM_SupplierPricesPlainSql)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
