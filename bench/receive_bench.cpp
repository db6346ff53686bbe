// Receiving 100,000 staging rows of sales (three offices, 10,000
// customers, 100,000 products, five lines to a slip) into slips, timed in
// turn with the plain SQL writing the same slip headers and lines in one
// transaction.

#include "GeneratedYear.h"
#include "exchange/ReceiveRun.h"
#include "foundation/Global.h"
#include "platform/db/Database.h"
#include "Paired.h"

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

// Reference: the same slips in plain SQL: the staged rows whose office
// and customer exist, one header per office, day, customer and delivery
// place, numbered in that order, with the customer's group; its lines in
// product order with the product's cost and, where the row names none
// ("?"), its name; the counters moved on and the staging rows cleared, in
// one transaction.
// Target: the program within 1.5x.
void receiveReference() {
    db::Transaction tx(*MasterDB);
    MasterDB->execute(QStringLiteral("CREATE TEMP TABLE refSlips AS SELECT r.EigCode, r.Hizuke, r.TorCode, "
                                     "COALESCE(r.NouCode, 0) AS NouCode, t.TbnCode, ROW_NUMBER() OVER "
                                     "(ORDER BY r.EigCode, r.Hizuke, r.TorCode, COALESCE(r.NouCode, 0)) AS Dno "
                                     "FROM DudR r JOIN Tor t ON t.Code = r.TorCode JOIN Eig e ON e.Code = r.EigCode "
                                     "GROUP BY r.EigCode, r.Hizuke, r.TorCode, COALESCE(r.NouCode, 0)"));
    MasterDB->execute(QStringLiteral("INSERT INTO Dur (Dno, EigCode, Hizuke, TbnCode, TorCode, NouCode, Kubun, Tekiyo) "
                                     "SELECT Dno, EigCode, Hizuke, TbnCode, TorCode, NouCode, 0, ' ' FROM temp.refSlips"));
    MasterDB->execute(QStringLiteral(
        "INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, Suu, STanka, SGaku, UTanka, "
        "UGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag) "
        "SELECT s.Dno, ROW_NUMBER() OVER (PARTITION BY s.Dno ORDER BY r.HinCode, r.RowNo), r.KubunD, r.Hizuke, "
        "r.HinCode, CASE WHEN r.HinNamae LIKE '?%' THEN h.Namae ELSE r.HinNamae END, r.SizCode, r.SizNamae, r.Suu, "
        "z.STanka, z.STanka * r.Suu, r.UTanka, r.UGaku, r.TorCode, r.ZeiGaku, r.ZeiFlag, r.EigCode, "
        "CAST(substr(r.Hizuke, 6, 2) AS INTEGER), -1 FROM DudR r "
        "JOIN temp.refSlips s ON s.EigCode = r.EigCode AND s.Hizuke = r.Hizuke AND s.TorCode = r.TorCode "
        "AND s.NouCode = COALESCE(r.NouCode, 0) "
        "LEFT JOIN Hin h ON h.Code = r.HinCode LEFT JOIN Siz z ON z.HinCode = r.HinCode AND z.Code = r.SizCode"));
    MasterDB->execute(QStringLiteral("UPDATE Eig SET DurNo = (SELECT MAX(Dno) + 1 FROM Dur)"));
    MasterDB->execute(QStringLiteral("DELETE FROM DudR"));
    MasterDB->execute(QStringLiteral("DROP TABLE temp.refSlips"));
    tx.commit();
}

void BM_Receive(benchmark::State &state) {
    useYear();
    bench::runPaired(
        state, 1.5, refill,
        [&state] {
            const exchange::ReceiveOutcome o = exchange::runReceiving(*MasterDB, exchange::ReceiveKind::Sales, {0, 1});
            if (!o.done || o.listed() != 0) state.SkipWithError("the rows were not all received");
        },
        refill, receiveReference);
}
BENCHMARK(BM_Receive)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
