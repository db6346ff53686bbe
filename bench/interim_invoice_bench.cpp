// The interim period and the discount slips on a year of 10,000
// customers of closing day 20 (2,000 of them with two delivery places
// billed through them), taxed per invoice to the yen rounding down, and
// 1,000,000 sales lines, of which 100,000 (20,000 slips) and 10,000
// receipts are listed in the running period. Each is timed in turn with
// plain SQL making the same writes, after both runs, each on a copy of
// the year, left the same rows:
//   the recount of every customer's period rows (no printing)
//                          the listed lines and receipts summed by account
//                          (a slip of a place the customer has on that
//                          place's account, any other on the customer's
//                          own) by two GROUP BYs, the tax per invoice of
//                          the sums, the summary rows with their places'
//                          sales and tax, every account's row added where
//                          missing and written by one UPDATE
//   the discount slips of 10,000 customers
//                          the customers of the closing day with sales in
//                          month 3 and a discount rate, without a discount
//                          slip in the slips' month, numbered from the
//                          office's counter; each slip and line written by
//                          one INSERT ... SELECT, the counter moved on
// Targets: each within 1.5x.

#include "BenchCheck.h"
#include "GeneratedYear.h"
#include "OffscreenMain.h"
#include "Paired.h"
#include "SameTables.h"
#include "billing/interim/DiscountSlips.h"
#include "billing/interim/PeriodTotals.h"
#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zv;

namespace {

// The customers of the year; in a check (BenchCheck.h) far fewer.
int customerCount() { return bench::sized(10000, 100); }
constexpr int DiscountMonth = 3;
const QDate SlipDate(2024, 6, 20);

class Year {
public:
    static Year &get() {
        static Year year;
        return year;
    }
    db::Database &db() { return *session.MasterDB; }
    Session session;
    QList<long> customers;

private:
    Year() {
        session.MasterDB = bench::openEmptyYear(dir_.path());
        session.gNendo = 2024;
        session.gFiscalStartMonth = 4;
        session.gEigCode = 1;
        session.gTaxRateBefore = Currency(8);
        session.gTaxRateAfter = Currency(10);
        session.gTaxChangeDate = QDate(2019, 9, 30);
        generate(db());
        for (long c = 1; c <= customerCount(); ++c) customers << c;
    }

    // 20 slips of five lines per customer over the year; the last two of
    // each customer are listed in the period, with its receipt. A fifth of
    // the customers have two places billed through them; their slips go
    // to place (slip % 3). Month 3's posted totals and rates for all.
    static void generate(db::Database &db) {
        db::Transaction tx(db);
        const QString seq = QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq "
                                           "WHERE n < %1) ");
        const int n = customerCount();
        const int withPlaces = n / 5;
        db.execute(QStringLiteral("INSERT INTO Eig (Code, Namae, SeikyuNo, DurNo) VALUES (1, '本店', 1, 1)"));
        db.execute(seq.arg(n) + QStringLiteral("INSERT INTO Tor (Code, Namae, Sime, Zeituuchi, HsuType, Hsu) "
                                               "SELECT n, '得意先' || n, 20, 1, 1, 1 FROM seq"));
        db.execute(seq.arg(withPlaces) + QStringLiteral("INSERT INTO Nou (TorCode, Code, Namae, SeiFlag) SELECT n, p, "
                                                        "'納品先' || p, 1 FROM seq, (SELECT 1 AS p UNION ALL SELECT 2)"));
        db.execute(seq.arg(n * 20) +
                   QStringLiteral("INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, EigCode) SELECT n, '2024-' || "
                                  "substr('0' || (((n - 1) / %1) % 12 + 1), -2) || '-10', (n - 1) % %1 + 1, "
                                  "CASE WHEN (n - 1) % %1 + 1 <= %2 THEN n % 3 ELSE 0 END, 1 FROM seq")
                       .arg(n)
                       .arg(withPlaces));
        db.execute(QStringLiteral("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, SizCode, Suu, UTanka, UGaku, TorCode, "
                                  "ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag) SELECT Dno, e, (Dno + e) % 4, Hizuke, "
                                  "'0000000001001', '0000000000001', 1, 1000, 1000, TorCode, 100, 1 + e % 2, 1, "
                                  "CAST(substr(Hizuke, 6, 2) AS INTEGER), 0 FROM Dur, (SELECT 1 AS e UNION ALL SELECT 2 "
                                  "UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5)"));
        db.execute(QStringLiteral("INSERT INTO TempDud (Class, Dno, EigCode) SELECT 101, Dno, 1 FROM Dur WHERE Dno > ?"),
                   {n * 18});
        db.execute(seq.arg(n) + QStringLiteral("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, NouCode, Kubun, NGaku, Getudo, "
                                               "EigCode) SELECT n, 1, '2024-06-15', n, 0, 1 + n % 6, 5000, 6, 1 FROM seq"));
        db.execute(QStringLiteral("INSERT INTO TempDud (Class, Dno, EigCode) SELECT 201, Dno, 1 FROM Dny"));
        db.execute(QStringLiteral("INSERT INTO Tto (TorCode, NouCode, EigCode, SeiFlag) SELECT Code, 0, 1, 0 FROM Tor "
                                  "UNION ALL SELECT TorCode, Code, 1, SeiFlag FROM Nou"));
        db.execute(QStringLiteral("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, Gaku, KTotal) "
                                  "SELECT TorCode, NouCode, 1, ?, 0, 90000, 90000 FROM Tto"),
                   {DiscountMonth});
        db.execute(QStringLiteral("INSERT INTO BBK (Getudo, TorCode, Nebikiritu) SELECT ?, Code, 2.5 FROM Tor"),
                   {DiscountMonth});
        tx.commit();
    }

    QTemporaryDir dir_;
};

// Reference of the recount, in one transaction: the period's listed
// lines and receipts of the customers summed by customer and account; each
// account's amounts, its tax per invoice from its tax-added sums before
// and after the rate change and the tax of its tax-included lines; the
// customers' own rows with the sales and tax of their places added; each
// account opened as the ledgers open a key (its month rows 1 to 13 where
// it lacks them); the period's rows added where missing (the balance
// brought into the fiscal year's first month) and every amount written.
void plainRecount(const Session &session) {
    db::Database &db = session.db();
    const QString account = QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM Nou n WHERE n.TorCode = %1 AND n.Code = %2) "
                                           "THEN %2 ELSE 0 END");
    db::Transaction tx(db);
    db.execute(QStringLiteral(
                   "CREATE TEMP TABLE refSales AS SELECT l.TorCode AS Tor, %1 AS Account, "
                   "SUM(CASE WHEN l.Kubun = 0 THEN l.UGaku ELSE 0 END) AS G0, SUM(CASE WHEN l.Kubun = 1 THEN l.UGaku ELSE 0 END) AS G1, "
                   "SUM(CASE WHEN l.Kubun = 2 THEN l.UGaku ELSE 0 END) AS G2, SUM(CASE WHEN l.Kubun = 3 THEN l.UGaku ELSE 0 END) AS G3, "
                   "SUM(CASE WHEN l.ZeiFlag = 1 AND l.Hizuke <= ?1 THEN l.UGaku ELSE 0 END) AS Before, "
                   "SUM(CASE WHEN l.ZeiFlag = 1 AND l.Hizuke > ?1 THEN l.UGaku ELSE 0 END) AS After, "
                   "SUM(CASE WHEN l.ZeiFlag = 2 THEN l.ZeiGaku ELSE 0 END) AS Included "
                   "FROM (SELECT DISTINCT Dno FROM TempDud WHERE Class = 101 AND EigCode = 1) s "
                   "JOIN Dur h ON h.Dno = s.Dno AND h.EigCode = 1 JOIN Dud l ON l.Dno = h.Dno AND l.EigCode = h.EigCode "
                   "GROUP BY 1, 2")
                   .arg(account.arg(QStringLiteral("l.TorCode"), QStringLiteral("COALESCE(h.NouCode, 0)"))),
               {db::dateParam(session.gTaxChangeDate)});
    QStringList kinds;
    for (int kind = 1; kind <= 6; ++kind) kinds << QStringLiteral("SUM(CASE WHEN d.Kubun = %1 THEN d.NGaku ELSE 0 END) AS K%1").arg(kind);
    db.execute(QStringLiteral("CREATE TEMP TABLE refReceipts AS SELECT d.TorCode AS Tor, %1 AS Account, %2 "
                              "FROM (SELECT DISTINCT Dno FROM TempDud WHERE Class = 201 AND EigCode = 1) s "
                              "JOIN Dny d ON d.EigCode = 1 AND d.Dno = s.Dno WHERE d.Eda >= 0 GROUP BY 1, 2")
                   .arg(account.arg(QStringLiteral("d.TorCode"), QStringLiteral("COALESCE(d.NouCode, 0)")), kinds.join(',')));
    db.execute(QStringLiteral(
                   "CREATE TEMP TABLE refRows AS SELECT a.Tor, a.Account, COALESCE(s.G0, 0) AS G0, COALESCE(s.G1, 0) AS G1, "
                   "COALESCE(s.G2, 0) AS G2, COALESCE(s.G3, 0) AS G3, CAST(COALESCE(s.Before, 0) * ?1 / 100 AS INTEGER) + "
                   "CAST(COALESCE(s.After, 0) * ?2 / 100 AS INTEGER) + COALESCE(s.Included, 0) AS Zei, "
                   "COALESCE(r.K1, 0) AS K1, COALESCE(r.K2, 0) AS K2, COALESCE(r.K3, 0) AS K3, COALESCE(r.K4, 0) AS K4, "
                   "COALESCE(r.K5, 0) AS K5, COALESCE(r.K6, 0) AS K6 "
                   "FROM (SELECT Code AS Tor, 0 AS Account FROM Tor UNION ALL SELECT TorCode, Code FROM Nou) a "
                   "LEFT JOIN temp.refSales s ON s.Tor = a.Tor AND s.Account = a.Account "
                   "LEFT JOIN temp.refReceipts r ON r.Tor = a.Tor AND r.Account = a.Account"),
               {session.gTaxRateBefore.toVariant(), session.gTaxRateAfter.toVariant()});
    db.execute(QStringLiteral("UPDATE temp.refRows SET G0 = refRows.G0 + p.G0, G1 = refRows.G1 + p.G1, G2 = refRows.G2 + p.G2, "
                              "G3 = refRows.G3 + p.G3, Zei = refRows.Zei + p.Zei FROM (SELECT Tor, SUM(G0) AS G0, "
                              "SUM(G1) AS G1, SUM(G2) AS G2, SUM(G3) AS G3, SUM(Zei) AS Zei FROM temp.refRows "
                              "WHERE Account <> 0 GROUP BY Tor) p "
                              "WHERE refRows.Tor = p.Tor AND refRows.Account = 0"));
    db.execute(QStringLiteral("WITH m(M) AS (VALUES (1), (2), (3), (4), (5), (6), (7), (8), (9), (10), (11), (12), (13)) "
                              "INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo) SELECT a.Tor, a.Account, 1, m.M "
                              "FROM temp.refRows a CROSS JOIN m WHERE NOT EXISTS (SELECT 1 FROM TtoD t WHERE "
                              "t.TorCode = a.Tor AND t.NouCode = a.Account AND t.EigCode = 1 AND t.Getudo = m.M)"));
    db.execute(QStringLiteral("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku) SELECT a.Tor, a.Account, 1, "
                              "101, COALESCE(f.Zenkaigaku, 0) FROM temp.refRows a LEFT JOIN TtoD f ON f.TorCode = a.Tor "
                              "AND f.NouCode = a.Account AND f.EigCode = 1 AND f.Getudo = ? WHERE NOT EXISTS "
                              "(SELECT 1 FROM TtoD t WHERE t.TorCode = a.Tor AND t.NouCode = a.Account AND t.EigCode = 1 "
                              "AND t.Getudo = 101)"),
               {session.gFiscalStartMonth});
    db.execute(QStringLiteral("UPDATE TtoD SET Gaku = r.G0, HGaku = r.G1, NGaku = r.G2, KGaku = r.G3, "
                              "KTotal = r.G0 + r.G1 + r.G2 + r.G3, Zeigaku = r.Zei, Genkin = r.K1, Kogite = r.K2, "
                              "Furikomi = r.K3, Tegata = r.K4, Sousai = r.K5, Chousei = r.K6, "
                              "NTotal = r.K1 + r.K2 + r.K3 + r.K4 + r.K5 + r.K6 FROM temp.refRows r "
                              "WHERE TtoD.TorCode = r.Tor AND TtoD.NouCode = r.Account AND TtoD.EigCode = 1 "
                              "AND TtoD.Getudo = 101"));
    for (const char *scratch : {"refSales", "refReceipts", "refRows"})
        db.execute(QStringLiteral("DROP TABLE temp.") + QLatin1String(scratch));
    tx.commit();
}

void BM_InterimRecount(benchmark::State &state) {
    Year &year = Year::get();
    const auto program = [&year] { interim::RecountCustomers(year.session, year.customers); };
    const auto reference = [&year] { plainRecount(year.session); };
    if (!bench::sameResults(state, bench::differingRunsOnCopies(year.session.MasterDB, program, reference,
                                                                {QStringLiteral("Tor")}, {QStringLiteral("TtoD")})))
        return;
    bench::runPaired(state, 1.5, program, reference);
}
BENCHMARK(BM_InterimRecount)->Unit(benchmark::kMillisecond)->UseRealTime();

// Takes the discount slips away again and puts the counter back.
void removeDiscountSlips(db::Database &db) {
    db::Transaction t(db);
    db.execute(QStringLiteral("DELETE FROM Dur WHERE Dno > ?"), {customerCount() * 20});
    db.execute(QStringLiteral("DELETE FROM Dud WHERE Dno > ?"), {customerCount() * 20});
    db.execute(QStringLiteral("UPDATE Eig SET DurNo = 1"));
    t.commit();
}

// Reference of the discount slips, in one transaction: the office's
// counter raised past its highest slip; the customers of the closing day
// with sales in the month and a discount rate, without a discount line in
// the slips' month (the day is within the closing day: the date's own
// month), numbered from the counter in code order, each with its discount
// (the sales times the rate, to the yen below, taken off) and its tax (the
// discount product is taxed as added: to the yen toward zero, none for a
// customer taxed per invoice or exempt); the slips
// and their lines written by one INSERT ... SELECT each; the counter moved
// past the last. A customer without a class is of class 0; the rates are
// written as stored.
void plainDiscountSlips(const Session &session) {
    db::Database &db = session.db();
    const QVariantList params{DiscountMonth, 20, db::dateParam(SlipDate), SlipDate.month(),
                              (SlipDate > session.gTaxChangeDate ? session.gTaxRateAfter : session.gTaxRateBefore).toVariant()};
    db::Transaction t(db);
    db.execute(QStringLiteral("UPDATE Eig SET DurNo = (SELECT MAX(Dno) + 1 FROM Dur WHERE EigCode = 1) WHERE Code = 1 "
                              "AND (DurNo IS NULL OR DurNo < (SELECT MAX(Dno) + 1 FROM Dur WHERE EigCode = 1))"));
    const QString taken = QStringLiteral("TtoD.KTotal * BBK.Nebikiritu / 100.0");
    db.execute(QStringLiteral(
                   "CREATE TEMP TABLE refDiscounts AS SELECT (SELECT DurNo FROM Eig WHERE Code = 1) - 1 + "
                   "ROW_NUMBER() OVER (ORDER BY Tor.Code) AS Dno, Tor.Code AS TorCode, COALESCE(Tor.TbnCode, 0) AS TbnCode, "
                   "'値引き ' || BBK.Nebikiritu || ' %' AS Namae, COALESCE(Tor.Zeituuchi, 0) AS Notice, -(CAST(%1 AS INTEGER) - (%1 < CAST(%1 AS INTEGER))) AS D "
                   "FROM BBK INNER JOIN TtoD ON BBK.TorCode = TtoD.TorCode AND BBK.Getudo = TtoD.Getudo "
                   "INNER JOIN Tor ON TtoD.TorCode = Tor.Code WHERE TtoD.KTotal <> 0 AND TtoD.Getudo = ?1 "
                   "AND Tor.Sime = ?2 AND TtoD.NouCode = 0 AND TtoD.EigCode = 1 AND NOT EXISTS (SELECT 1 FROM Dud "
                   "WHERE Dud.EigCode = 1 AND Dud.TorCode = Tor.Code AND Dud.Getudo = ?4 AND Dud.HinCode = '0000000000999' "
                   "AND Dud.Kubun = 2 AND Dud.Dno > 0)")
                   .arg(taken),
               params.mid(0, 4));
    db.execute(QStringLiteral("INSERT INTO Dur (Dno, Hizuke, TbnCode, TorCode, Kubun, NouCode, EigCode) "
                              "SELECT Dno, ?, TbnCode, TorCode, 0, 0, 1 FROM temp.refDiscounts"),
               {db::dateParam(SlipDate)});
    db.execute(QStringLiteral("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, Suu, "
                              "STanka, SGaku, UTanka, UGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag) "
                              "SELECT Dno, 1, 2, ?1, '0000000000999', Namae, '0000000000000', ' ', 0, 1, 0, 0, D, D, TorCode, "
                              "CASE WHEN Notice IN (1, 4) THEN 0 ELSE CAST(D * ?3 / 100 AS INTEGER) END, 1, 1, ?2, -1 FROM temp.refDiscounts"),
               {db::dateParam(SlipDate), SlipDate.month(), params.last()});
    db.execute(QStringLiteral("UPDATE Eig SET DurNo = (SELECT MAX(Dno) + 1 FROM temp.refDiscounts) WHERE Code = 1 "
                              "AND EXISTS (SELECT 1 FROM temp.refDiscounts)"));
    db.execute(QStringLiteral("DROP TABLE temp.refDiscounts"));
    t.commit();
}

void BM_DiscountSlips(benchmark::State &state) {
    Year &year = Year::get();
    const auto program = [&year] {
        benchmark::DoNotOptimize(interim::MakeDiscountSlips(year.session, DiscountMonth, 20, SlipDate));
    };
    const auto reference = [&year] { plainDiscountSlips(year.session); };
    const auto fresh = [&year] { removeDiscountSlips(year.db()); };
    if (!bench::sameResults(state, bench::differingRunsOnCopies(year.session.MasterDB, program, reference,
                                                                {QStringLiteral("Tor")},
                                                                {QStringLiteral("Eig"), QStringLiteral("Dur"),
                                                                 QStringLiteral("Dud")})))
        return;
    bench::runPaired(state, 1.5, fresh, program, fresh, reference);
    fresh();
}
BENCHMARK(BM_DiscountSlips)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

ZORVEK_OFFSCREEN_BENCHMARK_MAIN()
