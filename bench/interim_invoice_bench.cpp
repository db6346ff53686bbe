// The interim period and the discount slips on a year of 10,000
// customers of closing day 20 (2,000 of them with two delivery places)
// and 1,000,000 sales lines, of which 100,000 (20,000 slips) and 10,000
// receipts are listed in the running period. The recount of every
// customer's period rows (no printing) is timed against the plain SQL
// GROUP BY that gives the same totals; the discount slips of 10,000
// customers against a plain INSERT ... SELECT of the same rows.

#include "OffscreenMain.h"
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

constexpr int Customers = 10000;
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
        const QString master = QDir(dir_.path()).filePath(QStringLiteral("MASTER.MDB"));
        const QString slip = QDir(dir_.path()).filePath(QStringLiteral("SLIP.MDB"));
        db::createDatabase(master, db::DbKind::Master, QStringLiteral(ZORVEK_SCHEMA_DIR));
        db::createDatabase(slip, db::DbKind::Slip, QStringLiteral(ZORVEK_SCHEMA_DIR));
        session.MasterDB = db::Database::open(master);
        session.MasterDB->attach(slip, QStringLiteral("slip"));
        session.gNendo = 2024;
        session.gFiscalStartMonth = 4;
        session.gEigCode = 1;
        session.gTaxRateBefore = Currency(8);
        session.gTaxRateAfter = Currency(10);
        session.gTaxChangeDate = QDate(2019, 9, 30);
        generate(db());
        for (long c = 1; c <= Customers; ++c) customers << c;
    }

    // 20 slips of five lines per customer over the year; the last two of
    // each customer are listed in the period, with its receipt. A fifth of
    // the customers have two places billed through them; their slips go
    // to place (slip % 3). Month 3's posted totals and rates for all.
    static void generate(db::Database &db) {
        db::Transaction tx(db);
        const QString seq = QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq "
                                           "WHERE n < %1) ");
        const int n = Customers;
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

void BM_InterimRecount(benchmark::State &state) {
    Year &year = Year::get();
    for (auto _ : state) interim::RecountCustomers(year.session, year.customers);
}
BENCHMARK(BM_InterimRecount)->Unit(benchmark::kMillisecond);

// Reference: the same totals as plain SQL, the listed lines by customer,
// place, kind, tax kind and side of the rate change, and the listed
// receipts by customer, place and kind.
void BM_InterimRecountSql(benchmark::State &state) {
    db::Database &db = Year::get().db();
    for (auto _ : state) {
        qint64 rows = 0;
        const auto count = [&rows](const db::Recordset &) { ++rows; };
        db.forEachRow(QStringLiteral("SELECT Dud.TorCode, Dur.NouCode, Dud.Kubun, Dud.ZeiFlag, Dud.Hizuke > "
                                            "'2019-09-30', SUM(Dud.UGaku), SUM(Dud.ZeiGaku) FROM TempDud INNER JOIN Dur "
                                            "ON Dur.Dno = TempDud.Dno AND Dur.EigCode = TempDud.EigCode INNER JOIN Dud "
                                            "ON Dud.Dno = Dur.Dno AND Dud.EigCode = Dur.EigCode WHERE TempDud.Class = 101 "
                                            "AND TempDud.EigCode = 1 GROUP BY 1, 2, 3, 4, 5"),
                             {}, count);
        db.forEachRow(QStringLiteral("SELECT Dny.TorCode, Dny.NouCode, Dny.Kubun, SUM(Dny.NGaku) FROM TempDud "
                                            "INNER JOIN Dny ON Dny.Dno = TempDud.Dno AND Dny.EigCode = TempDud.EigCode "
                                            "WHERE TempDud.Class = 201 AND TempDud.EigCode = 1 GROUP BY 1, 2, 3"),
                             {}, count);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_InterimRecountSql)->Unit(benchmark::kMillisecond);

// Takes the discount slips away again and puts the counter back.
void removeDiscountSlips(db::Database &db) {
    db::Transaction t(db);
    db.execute(QStringLiteral("DELETE FROM Dur WHERE Dno > ?"), {Customers * 20});
    db.execute(QStringLiteral("DELETE FROM Dud WHERE Dno > ?"), {Customers * 20});
    db.execute(QStringLiteral("UPDATE Eig SET DurNo = 1"));
    t.commit();
}

void BM_DiscountSlips(benchmark::State &state) {
    Year &year = Year::get();
    for (auto _ : state) {
        benchmark::DoNotOptimize(interim::MakeDiscountSlips(year.session, DiscountMonth, 20, SlipDate));
        state.PauseTiming();
        removeDiscountSlips(year.db());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DiscountSlips)->Unit(benchmark::kMillisecond);

// Reference: the same slips and lines written by INSERT ... SELECT.
void BM_DiscountSlipsSql(benchmark::State &state) {
    Year &year = Year::get();
    db::Database &db = year.db();
    for (auto _ : state) {
        db::Transaction t(db);
        const QVariantList params{Customers * 20, DiscountMonth};
        db.execute(QStringLiteral("INSERT INTO Dur (Dno, Hizuke, TbnCode, TorCode, Kubun, NouCode, EigCode) "
                                         "SELECT ? + Tor.Code, '2024-06-20', Tor.TbnCode, Tor.Code, 0, 0, 1 FROM BBK "
                                         "INNER JOIN TtoD ON BBK.TorCode = TtoD.TorCode AND BBK.Getudo = TtoD.Getudo "
                                         "INNER JOIN Tor ON Tor.Code = TtoD.TorCode WHERE TtoD.Getudo = ? AND "
                                         "TtoD.NouCode = 0 AND TtoD.KTotal <> 0"),
                          params);
        db.execute(QStringLiteral("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, "
                                         "TniCode, Suu, STanka, SGaku, UTanka, UGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, "
                                         "Getudo, ThiFlag) SELECT ? + BBK.TorCode, 1, 2, '2024-06-20', '0000000000999', "
                                         "'値引き', '0000000000000', ' ', 0, 1, 0, 0, -TtoD.KTotal * BBK.Nebikiritu / 100, "
                                         "-TtoD.KTotal * BBK.Nebikiritu / 100, BBK.TorCode, -TtoD.KTotal * BBK.Nebikiritu "
                                         "/ 1000, 1, 1, 3, -1 FROM BBK INNER JOIN TtoD ON BBK.TorCode = TtoD.TorCode AND "
                                         "BBK.Getudo = TtoD.Getudo WHERE TtoD.Getudo = ? AND TtoD.NouCode = 0 AND "
                                         "TtoD.KTotal <> 0"),
                          params);
        t.commit();
        state.PauseTiming();
        removeDiscountSlips(year.db());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DiscountSlipsSql)->Unit(benchmark::kMillisecond);

}  // namespace

ZORVEK_OFFSCREEN_BENCHMARK_MAIN()
