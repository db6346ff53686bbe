// Partner balance posting on the shop's posted year (ShopYear.h: 10,000
// customers, a fifth of them with two delivery places; 100,000 sales
// slips of ten lines and 120,000 receipts, the ledger run done, so each
// customer has its head row and thirteen month rows). One receipt posted
// for one customer after another, and May's receipts of every customer
// paying in May (5,207 of them) read from Dny and posted as the cash
// screens post them, each timed in turn with plain SQL making the same
// change to the same rows: the month's payment columns, every carried
// balance of the year, the head's balance and row 13. Each pair first
// runs once, untimed, on its own copy of the year and must leave the
// same tables; both sides work on the one connection, so with the same
// page cache. Targets: the program within 1.5x, for the month's receipts
// too, though it posts customer by customer as the screens do and the
// reference updates the month's customers in a few statements.

#include "BenchCheck.h"
#include "GeneratedYear.h"
#include "Paired.h"
#include "SameTables.h"
#include "ShopYear.h"
#include "ledgers/engine/DaichouBalance.h"
#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>

using namespace zv;

namespace {

constexpr int FiscalMonths[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};
constexpr int ReceiptMonth = 5;

// The shop's posted year, made once for the whole run.
class Year : public bench::OpenShopYear {
public:
    static Year &get() {
        static Year year;
        return year;
    }
    int customers() const { return shape_.customers; }

private:
    Year() {
        bench::fillShopYear(db(), 2024, shape_);
        bench::postShopYear(session);
    }

    bench::ShopShape shape_;
};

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

// One receipt of 1,000 yen posted for a customer in a month: the head,
// thirteen month rows and the year's carried balances, in one
// transaction.
void postReceipt(const Session &session, long customer, int month) {
    Daichou::TorBalance(session, customer, 0, cash(1000), month, 1, 1);
}

// Reference: the same posting of one customer by plain SQL, in one
// transaction.
void plainReceipt(db::Database &db, long customer, int month) {
    db::Transaction tx(db);
    plainPosting(db, QStringLiteral("TorCode=?"), {qlonglong(customer)}, QStringLiteral("?"), {1000}, month);
    tx.commit();
}

// One receipt posted for one customer after another, month by month.
// Target: the program within 1.5x.
void BM_ReceiptPosting(benchmark::State &state) {
    Year &year = Year::get();
    // Both post the same receipt once, untimed, each on its own copy.
    if (!bench::sameResults(state, bench::differingRunsOnCopies(year.session.MasterDB, [&] { postReceipt(year.session, 1, 6); },
                                                                [&] { plainReceipt(year.db(), 1, 6); })))
        return;
    long programCustomer = 0, referenceCustomer = 0;
    int programMonth = 0, referenceMonth = 0;
    bench::runPaired(
        state, 1.5,
        [&] {
            programCustomer = programCustomer % year.customers() + 1;
            programMonth = (programMonth + 1) % 12;
            postReceipt(year.session, programCustomer, FiscalMonths[programMonth]);
        },
        [&] {
            referenceCustomer = referenceCustomer % year.customers() + 1;
            referenceMonth = (referenceMonth + 1) % 12;
            plainReceipt(year.db(), referenceCustomer, FiscalMonths[referenceMonth]);
        });
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReceiptPosting)->Unit(benchmark::kMicrosecond)->Iterations(300)->UseRealTime();

// The month's receipts read from Dny, each customer's sum posted as the
// cash screens post it, in the one transaction of the run.
void postMonthOfReceipts(const Session &session) {
    db::Database &db = session.db();
    db::Transaction tx(db);
    db.forEachRow(QStringLiteral("SELECT TorCode, SUM(NGaku) AS tGaku FROM Dny WHERE Getudo=? "
                                 "GROUP BY TorCode ORDER BY TorCode"),
                  {ReceiptMonth}, [&session](const db::Recordset &row) {
                      PartnerTotals t;
                      t.Genkin = row.currency(QStringLiteral("tGaku"));
                      Daichou::TorBalance(session, long(row.integer(QStringLiteral("TorCode"))), 0, t,
                                          ReceiptMonth, 1, 1);
                  });
    tx.commit();
}

// Reference: the same month posted by plain SQL over the same rows.
void plainMonthOfReceipts(db::Database &db) {
    db::Transaction tx(db);
    plainPosting(db, QStringLiteral("TorCode IN (SELECT TorCode FROM Dny WHERE Getudo=?)"), {ReceiptMonth},
                 QStringLiteral("SELECT SUM(NGaku) FROM Dny WHERE Dny.TorCode=TtoD.TorCode AND Dny.Getudo=?"),
                 {ReceiptMonth}, ReceiptMonth);
    tx.commit();
}

// May's receipts of every customer paying in May. Target: the program
// within 1.5x.
void BM_MonthOfReceiptsPosting(benchmark::State &state) {
    Year &year = Year::get();
    const long paying =
        year.db()
            .scalar(QStringLiteral("SELECT COUNT(DISTINCT TorCode) FROM Dny WHERE Getudo=?"), {ReceiptMonth})
            .toLongLong();
    if (!bench::sameResults(state, bench::differingRunsOnCopies(year.session.MasterDB, [&] { postMonthOfReceipts(year.session); },
                                                                [&] { plainMonthOfReceipts(year.db()); })))
        return;
    bench::runPaired(
        state, 1.5, [&] { postMonthOfReceipts(year.session); }, [&] { plainMonthOfReceipts(year.db()); });
    state.counters["customers"] = double(paying);
    state.SetItemsProcessed(state.iterations() * paying);
}
BENCHMARK(BM_MonthOfReceiptsPosting)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

ZORVEK_BENCHMARK_MAIN()
