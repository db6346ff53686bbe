// Receiving 100,000 staging rows of sales (three offices, 10,000
// customers, 100,000 products, five lines to a slip) into slips, timed
// against a plain INSERT ... SELECT of the same rows into Dud in one
// transaction.

#include "GeneratedYear.h"
#include "exchange/ReceiveRun.h"
#include "foundation/Global.h"
#include "platform/db/Database.h"

#include <benchmark/benchmark.h>

using namespace zv;

namespace {

constexpr int Rows = 100000;
constexpr int Products = 100000;
constexpr int Customers = 10000;

// Row n belongs to slip n / 5: office, date and customer by the slip.
void useYear() {
    bench::openSharedYear([](db::Database &db) {
        db::Transaction tx(db);
        const std::initializer_list<QPair<QString, QString>> parts{
            {QStringLiteral("products"), bench::counting(QStringLiteral("p"), Products)},
            {QStringLiteral("customers"), bench::counting(QStringLiteral("c"), Customers)},
            {QStringLiteral("rows"), bench::counting(QStringLiteral("r"), Rows)}};
        const auto sql = [&](const QString &text) { return bench::fill(text, parts); };
        db.execute(QStringLiteral("INSERT INTO Eig (Code, Namae) VALUES (1, '本店'), (2, '支店'), (3, '営業所')"));
        db.execute(sql(QStringLiteral("WITH RECURSIVE {customers} INSERT INTO Tor (Code, Namae, TbnCode, Sime, HsuType, Hsu) "
                                      "SELECT n, '得意先' || n, n % 20, CASE n % 3 WHEN 0 THEN 20 ELSE 31 END, 1, 1 FROM c")));
        db.execute(sql(QStringLiteral("WITH RECURSIVE {products} INSERT INTO Hin (Code, Namae, ZeiFlag) "
                                      "SELECT printf('%013d', n), '商品' || n, 1 FROM p")));
        db.execute(sql(QStringLiteral("WITH RECURSIVE {products} INSERT INTO Siz (HinCode, Code, Namae, STanka, Teika) "
                                      "SELECT printf('%013d', n), '0000000000000', ' ', 400, 800 FROM p")));
        db.execute(QStringLiteral("CREATE TABLE Source AS SELECT * FROM DudR WHERE 0"));
        db.execute(sql(QStringLiteral(
            "WITH RECURSIVE {rows} INSERT INTO Source (EigCode, Hizuke, TorCode, Tekiyo, SNo, Kubun, HinCode, SizCode, "
            "KubunD, HinNamae, SizNamae, Suu, UTanka, UGaku, ZeiFlag, ZeiGaku, Flag) "
            "SELECT 1 + (n / 5) % 3, date('2024-04-01', '+' || ((n / 5) % 365) || ' days'), 1 + (n / 5) % 10000, ' ', 0, 0, "
            "printf('%013d', 1 + (n * 7) % 100000), '0000000000000', 0, CASE n % 10 WHEN 0 THEN '?' ELSE '受信品' END, "
            "' ', 2, 500, 1000, CASE n % 4 WHEN 0 THEN 0 ELSE 1 END, 100, 0 FROM r")));
        tx.commit();
        gCompanySime = 31;
        gFiscalStartDate = QStringLiteral("2024/04/01");
        gFiscalEndDate = QStringLiteral("2025/03/31");
    });
}

// The staging rows back, the slips and counters of the last round gone.
void refill() {
    db::Database &db = *MasterDB;
    db::Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM Dud"));
    db.execute(QStringLiteral("DELETE FROM Dur"));
    db.execute(QStringLiteral("UPDATE Eig SET DurNo = 1"));
    db.execute(QStringLiteral("DELETE FROM DudR"));
    db.execute(QStringLiteral("INSERT INTO DudR SELECT * FROM Source"));
    tx.commit();
}

void BM_Receive(benchmark::State &state) {
    useYear();
    for (auto _ : state) {
        state.PauseTiming();
        refill();
        state.ResumeTiming();
        const exchange::ReceiveOutcome o = exchange::runReceiving(*MasterDB, exchange::ReceiveKind::Sales, {0, 1});
        if (!o.done || o.listed() != 0) state.SkipWithError("the rows were not all received");
    }
}
BENCHMARK(BM_Receive)->Unit(benchmark::kMillisecond);

void BM_ReceiveReference(benchmark::State &state) {
    useYear();
    for (auto _ : state) {
        state.PauseTiming();
        refill();
        state.ResumeTiming();
        db::Transaction tx(*MasterDB);
        MasterDB->execute(QStringLiteral(
            "INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, Suu, STanka, SGaku, UTanka, "
            "UGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag) "
            "SELECT rowid, 1, KubunD, Hizuke, HinCode, HinNamae, SizCode, SizNamae, Suu, 400, 400 * Suu, UTanka, UGaku, "
            "TorCode, ZeiGaku, ZeiFlag, EigCode, 1, -1 FROM DudR"));
        tx.commit();
    }
}
BENCHMARK(BM_ReceiveReference)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
