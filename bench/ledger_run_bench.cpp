// The ledger run on the shop's year (ShopYear.h: 100,000 sales slips of
// 10 lines, 1,000,000 lines, 10,000 customers, 100,000 product sizes, 1%
// set lines), every line waiting for the run. Each call runs on a fresh copy of its year, the program and
// its reference in turn; each case states its reference and target.

#include "foundation/Session.h"
#include "ledgers/posting/LedgerRebuild.h"
#include "ledgers/posting/LedgerRunner.h"
#include "ledgers/posting/LedgerSide.h"
#include "platform/db/Database.h"
#include "platform/db/PageCacheScope.h"
#include "platform/db/Schema.h"
#include "LedgerDayFloor.h"
#include "LedgerRebuildReference.h"
#include "LedgerRunReference.h"
#include "Paired.h"
#include "SameTables.h"
#include "ShopYear.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <unistd.h>

using namespace zv;

namespace {

constexpr int Slips = bench::ShopShape{}.slips;

using bench::YearFiles;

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
    // The shop's fiscal year; its database the copy a case works on.
    Session session;

    // A copy of the year, opened with both files keeping a write-ahead
    // log as the program keeps them.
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
        return bench::openYear({master, slip});
    }

private:
    Years() {
        bench::useShopFiscalYear(session);
        waiting = make(QStringLiteral("waiting"));
        {
            auto db = db::Database::open(waiting.master);
            db->attach(waiting.slip, QStringLiteral("slip"));
            bench::fillShopYear(*db);
        }
        posted = save(QStringLiteral("posted"), waiting, [this](db::Database &) { bench::postShopYear(session); });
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

    // The year `from` changed by `change` (on the session's database),
    // kept under its own name.
    template <class Change>
    YearFiles save(const QString &name, const YearFiles &from, Change change) {
        session.MasterDB = open(from);
        db::Database &db = *session.MasterDB;
        change(db);
        QDir().mkpath(file(name));
        YearFiles f{file(name + QStringLiteral("/MASTER.MDB")), file(name + QStringLiteral("/SLIP.MDB"))};
        db.execute(QStringLiteral("VACUUM main INTO ?"), {f.master});
        db.execute(QStringLiteral("VACUUM slip INTO ?"), {f.slip});
        session.MasterDB.reset();
        return f;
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

// The session the cases work with.
Session &work() { return Years::get().session; }
db::Database &workDb() { return *work().MasterDB; }

// Opens a fresh copy of the year as the session's database.
auto freshCopy(const YearFiles Years::*year) {
    return [year] {
        Years &years = Years::get();
        years.session.MasterDB.reset();
        years.session.MasterDB = years.open(years.*year);
    };
}

void runLedger() { ledgers::RunLedger(ledgers::PostingContext::of(work(), {}), -1, true); }

// The tables a run or a rebuild writes, in the master file (the prices)
// and in the slip file (the ledgers and the slips).
const QStringList MasterTables{QStringLiteral("Tka")};
const QStringList SlipTables{QStringLiteral("Thi"), QStringLiteral("ThiD"), QStringLiteral("Tto"),
                             QStringLiteral("TtoD"), QStringLiteral("Dur"), QStringLiteral("Dud")};

// The program and the reference run once each, untimed, on copies of
// `year`; what differs between the tables they leave.
QStringList differences(const YearFiles Years::*year, const std::function<void()> &program,
                        const std::function<void()> &reference) {
    return bench::differingRuns(work().MasterDB, freshCopy(year), program, reference, MasterTables, SlipTables);
}

// The reference with the page cache the program's posting gives itself.
template <class Work>
void withPostingCache(Work work) {
    const db::PageCacheScope cache(workDb(), ledgers::PostingCacheKiB);
    work();
}

// The whole year's run into empty ledgers, in turn with the same run in
// plain SQL (LedgerRunReference.h). Target: the program within 1.2x, its
// peak resident memory 150 MB at most.
void BM_RunIntoEmptyLedgers(benchmark::State &state) {
    const auto reference = [] {
        withPostingCache([] { bench::runLedgerReference(workDb(), QStringLiteral("2024-09-30"), 2024); });
    };
    if (!bench::sameResults(state, differences(&Years::waiting, [] { runLedger(); }, reference))) return;
    double peak = 0;
    bench::runPaired(
        state, 1.2, freshCopy(&Years::waiting),
        [&peak] {
            resetPeakMemory();
            runLedger();
            peak = std::max(peak, peakMemoryMb());
        },
        freshCopy(&Years::waiting), reference);
    work().MasterDB.reset();
    state.counters["peak_MB"] = peak;
}

// A day's run grows no slower than its own lines: a day's 1,000 lines of
// 100 slips run on the posted year and on a year holding only them, in
// turn. Target: the posted year within 1.3x of the small one.
void BM_RunADayOnPostedYearAgainstYearOfOnlyThem(benchmark::State &state) {
    const auto run = [] { runLedger(); };
    bench::runPaired(state, 1.3, freshCopy(&Years::dayPosted), run, freshCopy(&Years::dayOnly), run);
    work().MasterDB.reset();
}

// The same for 1,000 lines of 1,000 slips spread over the whole year,
// each line on a page of its own on the posted year. Target: 1.3x.
void BM_Run1000SpreadLinesOnPostedYearAgainstYearOfOnlyThem(benchmark::State &state) {
    const auto run = [] { runLedger(); };
    bench::runPaired(state, 1.3, freshCopy(&Years::spreadPosted), run, freshCopy(&Years::spreadOnly), run);
    work().MasterDB.reset();
}

// What of a day's run grows with the year whatever the program does: the
// plain SQL writing the rows a day's run must write (LedgerDayFloor.h) on
// the posted year and on the year of only the day's slips, in turn. Its
// ratio is the least the day's run itself can reach; the same target.
void BM_DayFloorOnPostedYearAgainstYearOfOnlyThem(benchmark::State &state) {
    const auto floor = [] { bench::runDayFloor(workDb(), 2024); };
    bench::runPaired(state, 1.3, freshCopy(&Years::dayPosted), floor, freshCopy(&Years::dayOnly), floor);
    work().MasterDB.reset();
}

// June of every ledger of office 1 rebuilt on the posted year, in turn
// with the plain SQL doing the same work (LedgerRebuildReference.h: June's
// figures set to 0 and written anew from one pass over its lines and its
// receipts, stock and balances carried through the later months, the
// heads' year-end figures with them). Target: the program within 1.3x.
void BM_RebuildJuneOfOffice1(benchmark::State &state) {
    const auto program = [] {
        ledgers::RebuildMonths(ledgers::PostingContext::of(work(), {}), 6, 6, ledgers::RebuildKind::All, 1);
    };
    const auto reference = [] {
        withPostingCache([] { bench::rebuildMonthReference(workDb(), 6, QStringLiteral("2024-09-30")); });
    };
    if (!bench::sameResults(state, differences(&Years::posted, program, reference))) return;
    bench::runPaired(state, 1.3, freshCopy(&Years::posted), program, freshCopy(&Years::posted), reference);
    work().MasterDB.reset();
}

// The customers' month rows completed on the posted year, in turn with
// one GROUP BY over TtoD keeping the keys short of their 13 rows (none on
// the posted year). Target: the program within 1.3x.
void BM_CompleteCustomerMonthRows(benchmark::State &state) {
    const auto program = [] {
        db::Transaction tx(workDb());
        ledgers::CompleteMonthRows(ledgers::PostingContext::of(work(), {}), ledgers::LedgerSide::Sales());
        tx.commit();
    };
    const auto reference = [] {
        workDb().execute(QStringLiteral("CREATE TEMP TABLE refShort AS SELECT TorCode, NouCode, EigCode "
                                        "FROM TtoD GROUP BY TorCode, NouCode, EigCode HAVING COUNT(*) < 13"));
    };
    if (!bench::sameResults(state, differences(&Years::posted, program, reference))) return;
    bench::runPaired(state, 1.3, freshCopy(&Years::posted), program, freshCopy(&Years::posted), reference);
    work().MasterDB.reset();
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
        runLedger();
        peak = std::max(peak, peakMemoryMb());
    }
    work().MasterDB.reset();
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
