// The ledger run on a year of 100,000 sales slips of 10 lines (1,000,000
// lines), 10,000 customers (a fifth with two delivery places, a tenth taxed
// per invoice), 100,000 product sizes and 1% set lines, every line waiting
// for the run. Each call runs on a fresh copy of its year, the program and
// its reference in turn; each case states its reference and target.

#include "foundation/Global.h"
#include "ledgers/posting/LedgerRebuild.h"
#include "ledgers/posting/LedgerRunner.h"
#include "ledgers/posting/LedgerSide.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "LedgerDayFloor.h"
#include "LedgerRunReference.h"
#include "Paired.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <unistd.h>

using namespace zv;

namespace {

constexpr int Slips = 100000;
constexpr int Customers = 10000;
constexpr int Products = 50000;  // two sizes each

struct YearFiles {
    QString master;
    QString slip;
};

// The years the cases start from, made once for the whole run.
class Years {
public:
    static Years &get() {
        static Years years;
        return years;
    }
    YearFiles waiting;       // every line waiting, empty ledgers
    YearFiles posted;        // every line posted
    YearFiles keysInPlace;   // posted once, then every line waiting again
    YearFiles dayPosted;     // posted, then a day's slips waiting again
    YearFiles dayOnly;       // a year holding only those slips
    YearFiles spreadPosted;  // posted, then 1,000 lines of 1,000 slips waiting again
    YearFiles spreadOnly;    // a year holding only those lines

    // A copy of the year opened as MasterDB, both files keeping a
    // write-ahead log as the program keeps them.
    db::DatabasePtr open(const YearFiles &from) {
        const QString master = file(QStringLiteral("work/MASTER.MDB"));
        const QString slip = file(QStringLiteral("work/SLIP.MDB"));
        QDir().mkpath(file(QStringLiteral("work")));
        for (const QString &f : {master, slip})
            for (const char *companion : {"", "-wal", "-shm"}) QFile::remove(f + QLatin1String(companion));
        QFile::copy(from.master, master);
        QFile::copy(from.slip, slip);
        // The case starts with the disk idle, not flushing the copy or
        // the case before.
        ::sync();
        auto db = db::Database::open(master);
        db->attach(slip, QStringLiteral("slip"));
        db->useWriteAheadLog();
        return db;
    }

private:
    Years() {
        gNendo = 2024;
        gFiscalStartMonth = 4;
        gFiscalEndMonth = 3;
        gFiscalStartDate = QStringLiteral("2024/04/01");
        gFiscalEndDate = QStringLiteral("2025/03/31");
        gTaxRateBefore = Currency(8);
        gTaxRateAfter = Currency(10);
        gTaxChangeDate = QDate(2024, 9, 30);
        gEigCode = 1;
        waiting = make(QStringLiteral("waiting"));
        {
            auto db = db::Database::open(waiting.master);
            db->attach(waiting.slip, QStringLiteral("slip"));
            generate(*db);
        }
        posted = save(QStringLiteral("posted"), waiting, [](db::Database &db) { post(db); });
        keysInPlace = save(QStringLiteral("keys"), posted, [](db::Database &db) { markWaiting(db, QStringLiteral("1 = 1")); });
        dayPosted = save(QStringLiteral("day"), posted, [](db::Database &db) { markWaiting(db, DaysSlips); });
        dayOnly = save(QStringLiteral("day-only"), waiting, [](db::Database &db) { keepOnly(db, DaysSlips); });
        spreadPosted = save(QStringLiteral("spread"), posted, [](db::Database &db) { markWaiting(db, SpreadLines); });
        spreadOnly = save(QStringLiteral("spread-only"), waiting, [](db::Database &db) { keepOnly(db, SpreadLines); });
    }

    // A day's sales: the last 100 slips dated 14 October, 1,000 lines, of
    // about 100 customers on account, half of them taxed per invoice.
    static inline const QString DaysSlips = QStringLiteral("Dno % 365 = 196 AND Dno > %1").arg(Slips - 100 * 365);
    // One line of every hundredth slip, spread over the whole year: 1,000
    // lines of 1,000 slips, cash slips of 1,000 customers.
    static inline const QString SpreadLines = QStringLiteral("(Dno * 10 + Eda) % 1000 = 7");

    static void markWaiting(db::Database &db, const QString &lines) {
        db.execute(QStringLiteral("UPDATE Dud SET ThiFlag = -1 WHERE ") + lines);
    }
    static void keepOnly(db::Database &db, const QString &lines) {
        db.execute(QStringLiteral("DELETE FROM Dud WHERE NOT (%1)").arg(lines));
        db.execute(QStringLiteral("DELETE FROM Dur WHERE NOT EXISTS (SELECT 1 FROM Dud WHERE Dud.Dno = Dur.Dno)"));
    }

    QString file(const QString &name) const { return QDir(dir_.path()).filePath(name); }

    YearFiles make(const QString &name) {
        QDir().mkpath(file(name));
        YearFiles f{file(name + QStringLiteral("/MASTER.MDB")), file(name + QStringLiteral("/SLIP.MDB"))};
        db::createDatabase(f.master, db::DbKind::Master, QStringLiteral(ZORVEK_SCHEMA_DIR));
        db::createDatabase(f.slip, db::DbKind::Slip, QStringLiteral(ZORVEK_SCHEMA_DIR));
        return f;
    }

    // The year `from` changed by `change`, kept under its own name.
    template <class Change>
    YearFiles save(const QString &name, const YearFiles &from, Change change) {
        auto db = open(from);
        change(*db);
        QDir().mkpath(file(name));
        YearFiles f{file(name + QStringLiteral("/MASTER.MDB")), file(name + QStringLiteral("/SLIP.MDB"))};
        db->execute(QStringLiteral("VACUUM main INTO ?"), {f.master});
        db->execute(QStringLiteral("VACUUM slip INTO ?"), {f.slip});
        return f;
    }

    static void post(db::Database &db) { ledgers::RunLedger(ledgers::PostingContext::fromGlobals(db, {}), -1, true); }

    static void generate(db::Database &db) {
        db::Transaction tx(db);
        const auto seq = [](int n) {
            return QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < %1) ")
                .arg(n);
        };
        db.execute(QStringLiteral("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')"));
        db.execute(seq(Customers) +
                   QStringLiteral("INSERT INTO Tor (Code, TbnCode, Namae, Zeituuchi, HsuType, Hsu, Sime) "
                                  "SELECT n, 1, '得意先' || n, CASE WHEN n % 10 = 0 THEN 1 ELSE 3 END, 1, 1, 31 FROM seq"));
        db.execute(seq(Customers) + QStringLiteral("INSERT INTO Nou (TorCode, Code, Namae, SeiFlag) "
                                                   "SELECT n, c, '店' || c, c FROM seq, (SELECT 1 AS c UNION ALL SELECT 2) "
                                                   "WHERE n % 5 = 0"));
        db.execute(seq(Products) + QStringLiteral("INSERT INTO Hin (Code, Namae, PFlag, Point) "
                                                  "SELECT 'H' || printf('%05d', n), '商品' || n, 0, 0 FROM seq"));
        db.execute(seq(Products) + QStringLiteral("INSERT INTO Siz (HinCode, Code, Namae, Uri1, Teika) "
                                                  "SELECT 'H' || printf('%05d', n), s, s, 100 + n % 50, 200 FROM seq, "
                                                  "(SELECT '1' AS s UNION ALL SELECT '2')"));
        db.execute(seq(100) + QStringLiteral("INSERT INTO Hin (Code, Namae) SELECT 'S' || printf('%03d', n), 'セット' FROM seq"));
        db.execute(seq(100) + QStringLiteral("INSERT INTO Siz (HinCode, Code, Uri1, Teika) "
                                             "SELECT 'S' || printf('%03d', n), '1', 0, 0 FROM seq"));
        db.execute(seq(100) + QStringLiteral("INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode, Irisu) "
                                             "SELECT 'S' || printf('%03d', n), '1', 'H' || printf('%05d', n * 3 + k), '1', k "
                                             "FROM seq, (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3)"));
        db.execute(seq(Slips) +
                   QStringLiteral("INSERT INTO Dur (Dno, EigCode, TorCode, NouCode, Kubun, Hizuke) "
                                  "SELECT n, 1, t, CASE WHEN t % 5 = 0 THEN n % 3 ELSE 0 END, "
                                  "CASE WHEN n % 10 = 0 THEN 1 ELSE 0 END, date('2024-04-01', '+' || (n % 365) || ' days') "
                                  "FROM (SELECT n, (n * 7919) % %1 + 1 AS t FROM seq)")
                       .arg(Customers));
        db.execute(seq(10) +
                   QStringLiteral(
                       "INSERT INTO Dud (Dno, EigCode, Eda, Kubun, Hizuke, HinCode, SizCode, Suu, UTanka, UGaku, TorCode, "
                       "ZeiGaku, ZeiFlag, Getudo, ThiFlag) "
                       "SELECT Dno, 1, Eda, CASE WHEN x % 50 = 0 THEN 1 ELSE 0 END, Hizuke, "
                       "CASE WHEN x % 100 = 0 THEN 'S' || printf('%03d', x / 100 % 100 + 1) "
                       "ELSE 'H' || printf('%05d', (TorCode * 31 + Eda * 977 + Dno / 1000) % %1 + 1) END, "
                       "CASE WHEN x % 100 = 0 THEN '1' ELSE CAST(x / 7 % 2 + 1 AS TEXT) END, "
                       "q, p, q * p, TorCode, q * p / 10, 1, CAST(substr(Hizuke, 6, 2) AS INTEGER), -1 "
                       "FROM (SELECT h.Dno, h.Hizuke, h.TorCode, e.n AS Eda, h.Dno * 10 + e.n AS x, "
                       "CASE WHEN (h.Dno * 10 + e.n) % 50 = 0 THEN -1 ELSE 1 + (h.Dno + e.n) % 5 END AS q, "
                       "100 + (h.Dno * 13 + e.n * 7) % 900 AS p FROM Dur h, seq e)")
                       .arg(Products));
        tx.commit();
    }

    QTemporaryDir dir_;
};

// Resident memory: the process's peak since the last reset, in MB.
void resetPeakMemory() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

double peakMemoryMb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// Opens a fresh copy of the year as MasterDB.
auto freshCopy(const YearFiles Years::*year) {
    return [year] {
        Years &years = Years::get();
        MasterDB.reset();
        MasterDB = years.open(years.*year);
    };
}

void runOn(db::Database &db) { ledgers::RunLedger(ledgers::PostingContext::fromGlobals(db, {}), -1, true); }

// The whole year's run into empty ledgers, in turn with the same run in
// plain SQL (LedgerRunReference.h). Target: the program within 1.2x, its
// peak resident memory 150 MB at most.
void BM_RunIntoEmptyLedgers(benchmark::State &state) {
    double peak = 0;
    bench::runPaired(
        state, 1.2, freshCopy(&Years::waiting),
        [&peak] {
            resetPeakMemory();
            runOn(*MasterDB);
            peak = std::max(peak, peakMemoryMb());
        },
        freshCopy(&Years::waiting), [] { bench::runLedgerReference(*MasterDB, QStringLiteral("2024-09-30"), 2024); });
    MasterDB.reset();
    state.counters["peak_MB"] = peak;
}

// A day's run grows no slower than its own lines: a day's 1,000 lines of
// 100 slips run on the posted year and on a year holding only them, in
// turn. Target: the posted year within 1.3x of the small one.
void BM_RunADayOnPostedYearAgainstYearOfOnlyThem(benchmark::State &state) {
    const auto run = [] { runOn(*MasterDB); };
    bench::runPaired(state, 1.3, freshCopy(&Years::dayPosted), run, freshCopy(&Years::dayOnly), run);
    MasterDB.reset();
}

// The same for 1,000 lines of 1,000 slips spread over the whole year,
// each line on a page of its own on the posted year. Target: 1.3x.
void BM_Run1000SpreadLinesOnPostedYearAgainstYearOfOnlyThem(benchmark::State &state) {
    const auto run = [] { runOn(*MasterDB); };
    bench::runPaired(state, 1.3, freshCopy(&Years::spreadPosted), run, freshCopy(&Years::spreadOnly), run);
    MasterDB.reset();
}

// What of a day's run grows with the year whatever the program does: the
// plain SQL writing the rows a day's run must write (LedgerDayFloor.h) on
// the posted year and on the year of only the day's slips, in turn. Its
// ratio is the least the day's run itself can reach; the same target.
void BM_DayFloorOnPostedYearAgainstYearOfOnlyThem(benchmark::State &state) {
    const auto floor = [] { bench::runDayFloor(*MasterDB, 2024); };
    bench::runPaired(state, 1.3, freshCopy(&Years::dayPosted), floor, freshCopy(&Years::dayOnly), floor);
    MasterDB.reset();
}

// June of every ledger of office 1 rebuilt on the posted year, in turn
// with the plain SQL doing the same work: June's figures set to 0, the
// month's GROUP BYs into TEMP tables (the customers' month code read by
// one pass over the lines: no index narrows a month code of every
// customer), June's rows written from them, and one UPDATE ... FROM per
// ledger carrying stock and balances through the later months, the heads'
// year-end stock with them. Target: the program within 1.3x.
void BM_RebuildJuneOfOffice1(benchmark::State &state) {
    bench::runPaired(
        state, 1.3, freshCopy(&Years::posted),
        [] {
            ledgers::RebuildMonths(ledgers::PostingContext::fromGlobals(*MasterDB, {}), 6, 6,
                                   ledgers::RebuildKind::All, 1);
        },
        freshCopy(&Years::posted),
        [] {
            db::Database &db = *MasterDB;
            db::Transaction tx(db);
            db.execute(QStringLiteral("UPDATE ThiD SET SSuu = 0, SGaku = 0, SHGaku = 0, SNGaku = 0, SKGaku = 0, STotal = 0, "
                                      "USuu = 0, UGaku = 0, UHGaku = 0, UNGaku = 0, UKGaku = 0, UTotal = 0 "
                                      "WHERE EigCode = 1 AND Getudo = 6"));
            db.execute(QStringLiteral("CREATE TEMP TABLE refThi AS SELECT HinCode, SizCode, EigCode, SUM(Suu) AS Q, "
                                      "SUM(UGaku) AS A FROM Dud WHERE EigCode = 1 AND Hizuke BETWEEN '2024-06-01' AND "
                                      "'2024-06-30' GROUP BY HinCode, SizCode, EigCode"));
            db.execute(QStringLiteral("UPDATE ThiD SET USuu = r.Q, UGaku = r.A, UTotal = r.A FROM refThi r "
                                      "WHERE ThiD.HinCode = r.HinCode AND ThiD.SizCode = r.SizCode "
                                      "AND ThiD.EigCode = r.EigCode AND ThiD.Getudo = 6"));
            db.execute(QStringLiteral(
                "UPDATE ThiD SET TSuu = s.Qty, ZSuu = s.Qty FROM (SELECT HinCode, SizCode, EigCode, Getudo, "
                "SUM(CASE WHEN Getudo = 6 THEN TSuu ELSE SSuu - USuu END) OVER (PARTITION BY HinCode, SizCode, EigCode "
                "ORDER BY (Getudo + 8) % 12) AS Qty FROM ThiD WHERE EigCode = 1 AND (Getudo + 8) % 12 >= 2 "
                "AND Getudo <= 12) s WHERE ThiD.HinCode = s.HinCode AND ThiD.SizCode = s.SizCode "
                "AND ThiD.EigCode = s.EigCode AND ThiD.Getudo = s.Getudo AND s.Getudo <> 6"));
            db.execute(QStringLiteral("UPDATE Thi SET Zan = m.TSuu FROM ThiD m WHERE m.HinCode = Thi.HinCode "
                                      "AND m.SizCode = Thi.SizCode AND m.EigCode = Thi.EigCode AND m.Getudo = 3 "
                                      "AND Thi.EigCode = 1"));
            db.execute(QStringLiteral("UPDATE TtoD SET Gaku = 0, HGaku = 0, NGaku = 0, KGaku = 0, Zeigaku = 0, KTotal = 0, "
                                      "Genkin = 0, Kogite = 0, Furikomi = 0, Tegata = 0, Sousai = 0, Chousei = 0, "
                                      "NTotal = 0, Point = 0 WHERE EigCode = 1 AND Getudo = 6"));
            db.execute(QStringLiteral("CREATE TEMP TABLE refTto AS SELECT h.TorCode, h.NouCode, l.EigCode, "
                                      "SUM(l.UGaku) AS A, SUM(l.ZeiGaku) AS Z FROM Dud l NOT INDEXED JOIN Dur h "
                                      "ON h.Dno = l.Dno AND h.EigCode = l.EigCode WHERE l.EigCode = 1 AND l.Getudo = 6 "
                                      "GROUP BY h.TorCode, h.NouCode, l.EigCode"));
            db.execute(QStringLiteral("UPDATE TtoD SET Gaku = r.A, Zeigaku = r.Z, KTotal = r.A FROM refTto r "
                                      "WHERE TtoD.TorCode = r.TorCode AND TtoD.NouCode = r.NouCode "
                                      "AND TtoD.EigCode = r.EigCode AND TtoD.Getudo = 6"));
            db.execute(QStringLiteral(
                "UPDATE TtoD SET Zenkaigaku = s.Zen FROM (SELECT TorCode, NouCode, EigCode, Getudo, "
                "FIRST_VALUE(Zenkaigaku) OVER w + COALESCE(SUM(KTotal + Zeigaku - NTotal) OVER (w ROWS BETWEEN "
                "UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS Zen FROM TtoD WHERE EigCode = 1 AND Getudo <= 12 "
                "WINDOW w AS (PARTITION BY TorCode, NouCode, EigCode ORDER BY (Getudo + 8) % 12)) s "
                "WHERE TtoD.TorCode = s.TorCode AND TtoD.NouCode = s.NouCode AND TtoD.EigCode = s.EigCode "
                "AND TtoD.Getudo = s.Getudo"));
            tx.commit();
        });
    MasterDB.reset();
}

// The customers' month rows completed on the posted year, in turn with
// one GROUP BY over TtoD keeping the keys short of their 13 rows (none on
// the posted year). Target: the program within 1.3x.
void BM_CompleteCustomerMonthRows(benchmark::State &state) {
    bench::runPaired(
        state, 1.3, freshCopy(&Years::posted),
        [] {
            db::Transaction tx(*MasterDB);
            ledgers::CompleteMonthRows(ledgers::PostingContext::fromGlobals(*MasterDB, {}), ledgers::LedgerSide::Sales());
            tx.commit();
        },
        freshCopy(&Years::posted),
        [] {
            MasterDB->execute(QStringLiteral("CREATE TEMP TABLE refShort AS SELECT TorCode, NouCode, EigCode "
                                             "FROM TtoD GROUP BY TorCode, NouCode, EigCode HAVING COUNT(*) < 13"));
        });
    MasterDB.reset();
}

// The whole year's run when every key has its ledger rows already: its
// time and peak resident memory (150 MB at most).
void BM_RunWithKeysInPlace(benchmark::State &state) {
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshCopy(&Years::keysInPlace)();
        resetPeakMemory();
        state.ResumeTiming();
        runOn(*MasterDB);
        peak = std::max(peak, peakMemoryMb());
    }
    MasterDB.reset();
    state.counters["peak_MB"] = peak;
}

}  // namespace

BENCHMARK(BM_RunIntoEmptyLedgers)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_RunWithKeysInPlace)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_RunADayOnPostedYearAgainstYearOfOnlyThem)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_DayFloorOnPostedYearAgainstYearOfOnlyThem)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Run1000SpreadLinesOnPostedYearAgainstYearOfOnlyThem)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_RebuildJuneOfOffice1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CompleteCustomerMonthRows)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

BENCHMARK_MAIN();
