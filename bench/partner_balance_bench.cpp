// Partner balance posting on a fiscal year of 10,000 customers: a year of
// monthly sales and receipts per customer (130,000 month rows, 120,000
// receipt rows). Each posting is timed against the plain SQL aggregate
// that computes the same balances from the same rows.

#include "foundation/DaichouBalance.h"
#include "foundation/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zv;

namespace {

constexpr int Customers = 10000;
constexpr int FiscalMonths[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};

// The year's databases, made once for the whole run.
class Year {
public:
    static Year &get() {
        static Year year;
        return year;
    }

private:
    Year() {
        const QString master = QDir(dir_.path()).filePath(QStringLiteral("MASTER.MDB"));
        const QString slip = QDir(dir_.path()).filePath(QStringLiteral("SLIP.MDB"));
        db::createDatabase(master, db::DbKind::Master, QStringLiteral(ZORVEK_SCHEMA_DIR));
        db::createDatabase(slip, db::DbKind::Slip, QStringLiteral(ZORVEK_SCHEMA_DIR));
        MasterDB = db::Database::open(master);
        MasterDB->attach(slip, QStringLiteral("slip"));
        gNendo = 2024;
        gFiscalStartMonth = 4;
        gFiscalEndMonth = 3;
        gEigCode = 1;
        generate();
    }

    // Customers 1 to 10,000 with closing day 20; per customer and month
    // sales of 10,000 to 16,000 yen with 10% tax, paid in full by one
    // receipt in the same month, so every carried balance is 0.
    static void generate() {
        db::Database &db = *MasterDB;
        db::Transaction tx(db);
        const QString seq = QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq "
                                           "WHERE n < %1) ")
                                .arg(Customers);
        const QString months = QStringLiteral(", mon(m) AS (SELECT 1 UNION ALL SELECT m + 1 FROM mon WHERE m < 13) ");
        db.execute(QStringLiteral("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')"));
        db.execute(seq + QStringLiteral("INSERT INTO Tor (Code, TbnCode, Namae, Sime) "
                                        "SELECT n, 1, '得意先' || n, 20 FROM seq"));
        db.execute(seq + QStringLiteral("INSERT INTO Tto (TorCode, TorNamae, TbnCode, TbnNamae, NouCode, NouNamae, "
                                        "Nendo, Zan, Sime, EigCode) "
                                        "SELECT n, '得意先' || n, 1, '小売', 0, ' ', 2024, 0, 20, 1 FROM seq"));
        db.execute(seq + months +
                   QStringLiteral("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, Gaku, KTotal, "
                                  "Zeigaku, Genkin, NTotal) "
                                  "SELECT n, 0, 1, m, 0, s, s, s / 10, s + s / 10, s + s / 10 FROM "
                                  "(SELECT n, m, CASE WHEN m = 13 THEN 0 ELSE 10000 + (n % 7) * 1000 END AS s "
                                  "FROM seq, mon) AS t"));
        db.execute(seq + months +
                   QStringLiteral("INSERT INTO Dny (Dno, Eda, Hizuke, TbnCode, TorCode, NouCode, Kubun, Nnaiyo, "
                                  "NGaku, NNo, Getudo, EigCode) "
                                  "SELECT (n - 1) * 12 + m, 1, '2024-' || m || '-15', 1, n, 0, 1, ' ', "
                                  "(10000 + (n % 7) * 1000) * 11 / 10, 0, m, 1 FROM seq, mon WHERE m <= 12"));
        tx.commit();
    }

    QTemporaryDir dir_;
};

PartnerTotals cash(long long amount) {
    PartnerTotals t;
    t.Genkin = Currency(amount);
    return t;
}

// One receipt posted for one customer after another: the head, thirteen
// month rows and the year's carried balances, in one transaction.
void BM_ReceiptPosting(benchmark::State &state) {
    Year::get();
    int customer = 0;
    int month = 0;
    for (auto _ : state) {
        customer = customer % Customers + 1;
        month = (month + 1) % 12;
        Daichou::TorBalance(customer, 0, cash(1000), QString::number(FiscalMonths[month]), 1, 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReceiptPosting)->Unit(benchmark::kMicrosecond);

// Reference: the plain SQL aggregate of one customer's balance over the
// same month rows.
void BM_ReceiptSqlAggregate(benchmark::State &state) {
    Year::get();
    int customer = 0;
    for (auto _ : state) {
        customer = customer % Customers + 1;
        benchmark::DoNotOptimize(MasterDB->scalar(
            QStringLiteral("SELECT SUM(KTotal + Zeigaku - NTotal) FROM TtoD "
                           "WHERE TorCode=? AND NouCode=0 AND EigCode=1 AND Getudo BETWEEN 1 AND 12"),
            {customer}));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReceiptSqlAggregate)->Unit(benchmark::kMicrosecond);

// A month's receipts of all 10,000 customers posted one by one, as the
// cash screens post them, read from Dny.
void BM_MonthOfReceiptsPosting(benchmark::State &state) {
    Year::get();
    for (auto _ : state) {
        MasterDB->forEachRow(QStringLiteral("SELECT TorCode, SUM(NGaku) AS tGaku FROM Dny WHERE Getudo=5 "
                                            "GROUP BY TorCode ORDER BY TorCode"),
                             {}, [](const db::Recordset &row) {
                                 PartnerTotals t;
                                 t.Genkin = row.currency(QStringLiteral("tGaku"));
                                 Daichou::TorBalance(long(row.integer(QStringLiteral("TorCode"))), 0, t,
                                                     QStringLiteral("5"), 1, 1);
                             });
    }
    state.SetItemsProcessed(state.iterations() * Customers);
}
BENCHMARK(BM_MonthOfReceiptsPosting)->Unit(benchmark::kMillisecond)->Iterations(1);

// Reference: the plain SQL aggregates over the same rows, the month's
// receipts per customer and every customer's balance of the year.
void BM_MonthOfReceiptsSqlAggregate(benchmark::State &state) {
    Year::get();
    for (auto _ : state) {
        qint64 rows = 0;
        MasterDB->forEachRow(QStringLiteral("SELECT TorCode, SUM(NGaku) AS tGaku FROM Dny WHERE Getudo=5 "
                                            "GROUP BY TorCode ORDER BY TorCode"),
                             {}, [&rows](const db::Recordset &) { ++rows; });
        MasterDB->forEachRow(QStringLiteral("SELECT TorCode, SUM(KTotal + Zeigaku - NTotal) AS tZan FROM TtoD "
                                            "WHERE NouCode=0 AND EigCode=1 AND Getudo BETWEEN 1 AND 12 "
                                            "GROUP BY TorCode"),
                             {}, [&rows](const db::Recordset &) { ++rows; });
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * Customers);
}
BENCHMARK(BM_MonthOfReceiptsSqlAggregate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
