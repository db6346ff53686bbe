// Partner balance posting on a fiscal year of 10,000 customers: a year of
// monthly sales and receipts per customer (130,000 month rows, 120,000
// receipt rows). Each posting is timed against plain SQL that makes the
// same change to the same rows: the month's payment columns, every
// carried balance of the year, the head's balance and row 13.

#include "GeneratedYear.h"
#include "foundation/DaichouBalance.h"
#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>

using namespace zv;

namespace {

constexpr int Customers = 10000;
constexpr int FiscalMonths[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};

// Customers 1 to 10,000 with closing day 20; per customer and month
// sales of 10,000 to 16,000 yen with 10% tax, paid in full by one
// receipt in the same month, so every carried balance is 0.
Session &useYear() {
    return bench::openSharedYear([](db::Database &db) {
        db::Transaction tx(db);
        const std::initializer_list<QPair<QString, QString>> parts{
            {QStringLiteral("customers"), bench::counting(QStringLiteral("seq"), Customers)},
            {QStringLiteral("months"), bench::counting(QStringLiteral("mon"), 13)}};
        db.execute(QStringLiteral("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')"));
        db.execute(bench::fill(QStringLiteral("WITH RECURSIVE {customers} INSERT INTO Tor (Code, TbnCode, Namae, Sime) "
                                              "SELECT n, 1, '得意先' || n, 20 FROM seq"),
                               parts));
        db.execute(bench::fill(QStringLiteral("WITH RECURSIVE {customers} INSERT INTO Tto (TorCode, TorNamae, TbnCode, "
                                              "TbnNamae, NouCode, NouNamae, Nendo, Zan, Sime, EigCode) "
                                              "SELECT n, '得意先' || n, 1, '小売', 0, ' ', 2024, 0, 20, 1 FROM seq"),
                               parts));
        db.execute(bench::fill(QStringLiteral("WITH RECURSIVE {customers}, {months} INSERT INTO TtoD (TorCode, NouCode, "
                                              "EigCode, Getudo, Zenkaigaku, Gaku, KTotal, Zeigaku, Genkin, NTotal) "
                                              "SELECT t.n, 0, 1, t.m, 0, t.s, t.s, t.s / 10, t.s + t.s / 10, t.s + t.s / 10 "
                                              "FROM (SELECT seq.n, mon.n AS m, CASE WHEN mon.n = 13 THEN 0 "
                                              "ELSE 10000 + (seq.n % 7) * 1000 END AS s FROM seq, mon) AS t"),
                               parts));
        db.execute(bench::fill(QStringLiteral("WITH RECURSIVE {customers}, {months} INSERT INTO Dny (Dno, Eda, Hizuke, "
                                              "TbnCode, TorCode, NouCode, Kubun, Nnaiyo, NGaku, NNo, Getudo, EigCode) "
                                              "SELECT (seq.n - 1) * 12 + mon.n, 1, '2024-' || mon.n || '-15', 1, "
                                              "seq.n, 0, 1, ' ', (10000 + (seq.n % 7) * 1000) * 11 / 10, 0, mon.n, 1 "
                                              "FROM seq, mon WHERE mon.n <= 12"),
                               parts));
        tx.commit();
    });
}

PartnerTotals cash(long long amount) {
    PartnerTotals t;
    t.Genkin = Currency(amount);
    return t;
}

// The month rows and head rows of the customers `which` selects (an SQL
// condition on TorCode with its parameters), posted by plain SQL: the
// receipts added to month `getudo`, the balances carried from April to
// March, the head's Zan and row 13.
void plainPosting(db::Database &db, const QString &which, const QVariantList &params, const QString &amount,
                  const QVariantList &amountParams, int getudo) {
    const QString key = QStringLiteral("NouCode=0 AND EigCode=1 AND ") + which;
    db.execute(QStringLiteral("UPDATE TtoD SET Genkin = Genkin + (%1), NTotal = NTotal + (%1) WHERE %2 AND Getudo=?")
                   .arg(amount, key),
               amountParams + amountParams + params + QVariantList{getudo});
    for (int i = 1; i < 12; ++i)
        db.execute(QStringLiteral("UPDATE TtoD SET Zenkaigaku = (SELECT p.Zenkaigaku + p.KTotal + p.Zeigaku - "
                                  "p.NTotal FROM TtoD AS p WHERE p.TorCode=TtoD.TorCode AND p.NouCode=0 AND "
                                  "p.EigCode=1 AND p.Getudo=?) WHERE %1 AND Getudo=?")
                       .arg(key),
                   QVariantList{FiscalMonths[i - 1]} + params + QVariantList{FiscalMonths[i]});
    db.execute(QStringLiteral("UPDATE Tto SET Zan = (SELECT d.Zenkaigaku + d.KTotal + d.Zeigaku - d.NTotal FROM "
                              "TtoD AS d WHERE d.TorCode=Tto.TorCode AND d.NouCode=0 AND d.EigCode=1 AND "
                              "d.Getudo=3) WHERE %1")
                   .arg(key),
               params);
    db.execute(QStringLiteral("UPDATE TtoD SET Zenkaigaku = (SELECT Zan FROM Tto WHERE Tto.TorCode=TtoD.TorCode "
                              "AND Tto.NouCode=0 AND Tto.EigCode=1) WHERE %1 AND Getudo=13")
                   .arg(key),
               params);
}

// One receipt posted for one customer after another: the head, thirteen
// month rows and the year's carried balances, in one transaction.
void BM_ReceiptPosting(benchmark::State &state) {
    const Session &session = useYear();
    int customer = 0;
    int month = 0;
    for (auto _ : state) {
        customer = customer % Customers + 1;
        month = (month + 1) % 12;
        Daichou::TorBalance(session, customer, 0, cash(1000), QString::number(FiscalMonths[month]), 1, 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReceiptPosting)->Unit(benchmark::kMicrosecond);

// Reference: the same posting of one customer by plain SQL, in one
// transaction.
void BM_ReceiptPlainSql(benchmark::State &state) {
    db::Database &db = useYear().db();
    int customer = 0;
    int month = 0;
    for (auto _ : state) {
        customer = customer % Customers + 1;
        month = (month + 1) % 12;
        db::Transaction tx(db);
        plainPosting(db, QStringLiteral("TorCode=?"), {customer}, QStringLiteral("?"), {1000}, FiscalMonths[month]);
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReceiptPlainSql)->Unit(benchmark::kMicrosecond);

// A month's receipts of all 10,000 customers read from Dny and posted as
// the cash screens post them, in the one transaction of the run.
void BM_MonthOfReceiptsPosting(benchmark::State &state) {
    const Session &session = useYear();
    db::Database &db = session.db();
    for (auto _ : state) {
        db::Transaction tx(db);
        db.forEachRow(QStringLiteral("SELECT TorCode, SUM(NGaku) AS tGaku FROM Dny WHERE Getudo=5 "
                                     "GROUP BY TorCode ORDER BY TorCode"),
                      {}, [&session](const db::Recordset &row) {
                          PartnerTotals t;
                          t.Genkin = row.currency(QStringLiteral("tGaku"));
                          Daichou::TorBalance(session, long(row.integer(QStringLiteral("TorCode"))), 0, t,
                                              QStringLiteral("5"), 1, 1);
                      });
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * Customers);
}
BENCHMARK(BM_MonthOfReceiptsPosting)->Unit(benchmark::kMillisecond)->Iterations(1);

// Reference: the same month posted by plain SQL over the same rows.
void BM_MonthOfReceiptsPlainSql(benchmark::State &state) {
    db::Database &db = useYear().db();
    for (auto _ : state) {
        db::Transaction tx(db);
        plainPosting(db, QStringLiteral("TorCode IN (SELECT TorCode FROM Dny WHERE Getudo=5)"), {},
                     QStringLiteral("SELECT SUM(NGaku) FROM Dny WHERE Dny.TorCode=TtoD.TorCode AND Dny.Getudo=5"),
                     {}, 5);
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * Customers);
}
BENCHMARK(BM_MonthOfReceiptsPlainSql)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
