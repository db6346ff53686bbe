// The ledger run on the shop's year (ShopYear.h: 100,000 sales slips of
// 10 lines, 1,000,000 lines, 10,000 customers, 100,000 product sizes, 1%
// set lines), every line waiting for the run, and the year's run on a
// second year made apart from it, a large shop's (LargeShopYear.h). Each
// call runs on a fresh copy of its year, the program and its reference in
// turn; each case states its reference and target.

#include "BenchCheck.h"
#include "foundation/Session.h"
#include "ledgers/engine/LedgerRebuild.h"
#include "ledgers/engine/LedgerRunner.h"
#include "ledgers/engine/LedgerSide.h"
#include "platform/db/Database.h"
#include "platform/db/PageCacheScope.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "LargeShopYear.h"
#include "LedgerDayFloor.h"
#include "LedgerRebuildReference.h"
#include "LedgerRunReference.h"
#include "Paired.h"
#include "PeakMemory.h"
#include "SameTables.h"
#include "ShopYear.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <vector>
#include <unistd.h>

using namespace zv;

namespace {

using bench::YearFiles;

// The session the cases work with: the shop's fiscal year; its database
// the copy a case works on.
Session &work() {
    static Session session = [] {
        Session s;
        bench::useShopFiscalYear(s);
        return s;
    }();
    return session;
}
db::Database &workDb() { return *work().MasterDB; }

// A copy of the year `from` in `folder`, opened with both files keeping a
// write-ahead log as the program keeps them.
db::DatabasePtr openCopy(const YearFiles &from, const QString &folder) {
    const QString master = QDir(folder).filePath(QStringLiteral("MASTER.MDB"));
    const QString slip = QDir(folder).filePath(QStringLiteral("SLIP.MDB"));
    QDir().mkpath(folder);
    for (const QString &f : {master, slip})
        for (const char *companion : {"", "-wal", "-shm"}) QFile::remove(f + QLatin1String(companion));
    QFile::copy(from.master, master);
    QFile::copy(from.slip, slip);
    // The case starts with the disk idle, not flushing the copy or the
    // case before.
    ::sync();
    return bench::openYear({master, slip});
}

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

    // A copy of the year to work on.
    db::DatabasePtr open(const YearFiles &from) { return openCopy(from, file(QStringLiteral("work"))); }

private:
    Years() {
        waiting = make(QStringLiteral("waiting"));
        {
            auto db = db::Database::open(waiting.master);
            db->attach(waiting.slip, QStringLiteral("slip"));
            bench::fillShopYear(*db);
        }
        posted = save(QStringLiteral("posted"), waiting, [](db::Database &) { bench::postShopYear(work()); });
        keysInPlace = save(QStringLiteral("keys"), posted, [](db::Database &db) { markWaiting(db, QStringLiteral("1 = 1")); });
        dayPosted = save(QStringLiteral("day"), posted, [](db::Database &db) { markWaiting(db, daysSlips()); });
        dayOnly = save(QStringLiteral("day-only"), waiting, [](db::Database &db) { keepOnly(db, daysSlips()); });
        spreadPosted = save(QStringLiteral("spread"), posted, [](db::Database &db) { markWaiting(db, SpreadLines); });
        spreadOnly = save(QStringLiteral("spread-only"), waiting, [](db::Database &db) { keepOnly(db, SpreadLines); });
    }

    // A day's sales: the last 100 slips dated 14 October, 1,000 lines, of
    // about 100 customers on account, half of them taxed per invoice.
    static QString daysSlips() { return QStringLiteral("Dno % 365 = 196 AND Dno > %1").arg(bench::ShopShape{}.slips - 100 * 365); }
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
        work().MasterDB = open(from);
        db::Database &db = *work().MasterDB;
        change(db);
        QDir().mkpath(file(name));
        YearFiles f{file(name + QStringLiteral("/MASTER.MDB")), file(name + QStringLiteral("/SLIP.MDB"))};
        db.execute(QStringLiteral("VACUUM main INTO ?"), {f.master});
        db.execute(QStringLiteral("VACUUM slip INTO ?"), {f.slip});
        work().MasterDB.reset();
        return f;
    }

    QTemporaryDir dir_;
};

// Opens a fresh copy of the year as the session's database.
auto freshCopy(const YearFiles Years::*year) {
    return [year] {
        Years &years = Years::get();
        work().MasterDB.reset();
        work().MasterDB = years.open(years.*year);
    };
}

// The large shop's year (LargeShopYear.h), every line waiting: made apart
// from the shop's years, when a case first asks for it.
class LargeShopYear {
public:
    static LargeShopYear &get() {
        static LargeShopYear year;
        return year;
    }
    // Every table of the master file but the one where the program
    // records its runs' learned prices as done (a run's own mark, which
    // keeps a run cut between the two files from learning twice).
    QStringList masterTables() const {
        QStringList tables;
        db::Database::open(waiting_.master)
            ->forEachRow(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                                        "AND name <> 'PriceLearnDone'"),
                         {}, [&tables](const db::Recordset &r) { tables << r.text(QStringLiteral("name")); });
        return tables;
    }
    // Opens a fresh copy of it as the session's database.
    void freshCopy() {
        work().MasterDB.reset();
        work().MasterDB = openCopy(waiting_, dir_.filePath(QStringLiteral("work")));
    }

private:
    LargeShopYear() {
        QDir().mkpath(dir_.filePath(QStringLiteral("waiting")));
        waiting_ = {dir_.filePath(QStringLiteral("waiting/MASTER.MDB")), dir_.filePath(QStringLiteral("waiting/SLIP.MDB"))};
        db::createDatabase(waiting_.master, db::DbKind::Master, QStringLiteral(ZORVEK_SCHEMA_DIR));
        db::createDatabase(waiting_.slip, db::DbKind::Slip, QStringLiteral(ZORVEK_SCHEMA_DIR));
        auto db = db::Database::open(waiting_.master);
        db->attach(waiting_.slip, QStringLiteral("slip"));
        bench::fillLargeShopYear(*db);
    }
    QTemporaryDir dir_;
    YearFiles waiting_;
};

void freshLargeShopCopy() { LargeShopYear::get().freshCopy(); }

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

// The year's runs take seconds: their rounds go on until the last five
// ratios spread by 10 % at most, or twelve rounds.
constexpr double SteadySpread = 1.1;
constexpr std::size_t SteadyRounds = 12;

// The reference with the page cache the program's posting gives itself.
template <class Work>
void withPostingCache(Work work) {
    const db::PageCacheScope cache(workDb(), ledgers::PostingCacheKiB);
    work();
}

// The reference of the year's run with its statements run through the
// program's database layer or through SQLite's own interface.
void ledgerReferenceThroughLayer() {
    withPostingCache([] { bench::runLedgerReference(work(), bench::throughLayer(workDb())); });
}
void ledgerReferenceThroughSqlite() {
    withPostingCache([] { bench::runLedgerReference(work(), bench::throughSqlite(workDb())); });
}

// The whole year's run into empty ledgers, in steady rounds
// (Paired.h: runSteadyRounds) with the same run in plain SQL
// (LedgerRunReference.h), its statements run through the database layer
// and, beside it (sqlite_wall_ratio), through SQLite's own interface.
// Target: the program within 1.1x of the first, its peak resident memory
// 150 MB at most.
void BM_RunIntoEmptyLedgers(benchmark::State &state) {
    if (!bench::sameResults(state, differences(&Years::waiting, [] { runLedger(); }, ledgerReferenceThroughLayer)) ||
        !bench::sameResults(state, differences(&Years::waiting, [] { runLedger(); }, ledgerReferenceThroughSqlite)))
        return;
    double peak = 0;
    const auto fresh = freshCopy(&Years::waiting);
    const bench::Side program{fresh, [&peak] {
                                  bench::resetPeakMemory();
                                  runLedger();
                                  peak = std::max(peak, bench::peakMemoryMb());
                              }};
    const bench::Side second{fresh, ledgerReferenceThroughSqlite};
    bench::runSteadyRounds(state, 1.1, program, {fresh, ledgerReferenceThroughLayer}, SteadySpread, SteadyRounds,
                           &second, "sqlite_", "sqlite_reference");
    work().MasterDB.reset();
    state.counters["peak_MB"] = peak;
}

// The same run on the large shop's year (LargeShopYear.h), its
// customers' and products' choices scattered, in steady rounds with the
// plain SQL run through the database layer, after both left every table
// of both files alike (but the program's mark of its run's learned
// prices). Target: the program within 1.1x.
void BM_RunIntoEmptyLedgersOnLargeShopYear(benchmark::State &state) {
    if (!bench::sameResults(state, bench::differingRuns(work().MasterDB, freshLargeShopCopy, [] { runLedger(); },
                                                        ledgerReferenceThroughLayer,
                                                        LargeShopYear::get().masterTables())))
        return;
    bench::runSteadyRounds(state, 1.1, {freshLargeShopCopy, runLedger}, {freshLargeShopCopy, ledgerReferenceThroughLayer},
                           SteadySpread, SteadyRounds);
    work().MasterDB.reset();
}

// The durability both sides run with, the connection's alike for both:
// each file's synchronous level (2: a commit waits for its log to reach
// the disk) and whether it keeps a write-ahead log.
void countDurability(benchmark::State &state) {
    for (const char *schema : {"main", "slip"}) {
        const QString name = QString::fromLatin1(schema);
        state.counters["synchronous_" + name.toStdString()] =
            workDb().scalar(QStringLiteral("PRAGMA %1.synchronous").arg(name)).toDouble();
        state.counters["wal_" + name.toStdString()] =
            workDb().scalar(QStringLiteral("PRAGMA %1.journal_mode").arg(name)).toString() == QLatin1String("wal");
    }
}

// The same run with the flush of every byte each side wrote inside its
// time: each call ends once the disk holds all it wrote, its log's
// checkpoint included; checked the same way first. Same target.
void BM_RunIntoEmptyLedgersFlushed(benchmark::State &state) {
    const auto reference = [] {
        ledgerReferenceThroughLayer();
        ::sync();
    };
    if (!bench::sameResults(state, differences(&Years::waiting, [] { runLedger(); }, reference))) return;
    freshCopy(&Years::waiting)();
    countDurability(state);
    bench::runPaired(
        state, 1.2, freshCopy(&Years::waiting),
        [] {
            runLedger();
            ::sync();
        },
        freshCopy(&Years::waiting), reference);
    work().MasterDB.reset();
}

// How a day's run grows with the year: a day's 1,000 lines of 100 slips
// run on the posted year and on a year holding only them, in turn. No
// target: the floor below grows as much whatever the program does (the
// rows a day must write lie on scattered pages of a large year).
void BM_RunADayOnPostedYearAgainstYearOfOnlyThem(benchmark::State &state) {
    if (bench::noReference(state, "no reference: the day's run on the posted year against the same run on a year of only its "
                   "slips, its growth with the year"))
        return;
    const auto run = [] { runLedger(); };
    bench::runPaired(state, 0, freshCopy(&Years::dayPosted), run, freshCopy(&Years::dayOnly), run);
    work().MasterDB.reset();
}

// The same for 1,000 lines of 1,000 slips spread over the whole year,
// each line on a page of its own on the posted year. No target.
void BM_Run1000SpreadLinesOnPostedYearAgainstYearOfOnlyThem(benchmark::State &state) {
    if (bench::noReference(state, "no reference: the run of 1,000 spread lines on the posted year against the same run on a year "
                   "of only them, its growth with the year"))
        return;
    const auto run = [] { runLedger(); };
    bench::runPaired(state, 0, freshCopy(&Years::spreadPosted), run, freshCopy(&Years::spreadOnly), run);
    work().MasterDB.reset();
}

// What of a day's run grows with the year whatever the program does: the
// plain SQL writing the rows a day's run must write (LedgerDayFloor.h) on
// the posted year and on the year of only the day's slips, in turn. No
// target: its ratio is the least the day's run itself can reach.
void BM_DayFloorOnPostedYearAgainstYearOfOnlyThem(benchmark::State &state) {
    if (bench::noReference(state, "no reference: the least a day's run writes, on the posted year against a year of only the "
                   "day's slips, what grows with the year whatever the program does"))
        return;
    const auto floor = [] { bench::runDayFloor(workDb(), 2024); };
    bench::runPaired(state, 0, freshCopy(&Years::dayPosted), floor, freshCopy(&Years::dayOnly), floor);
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
        withPostingCache([] { bench::rebuildMonthReference(work(), 6); });
    };
    if (!bench::sameResults(state, differences(&Years::posted, program, reference))) return;
    bench::runPaired(state, 1.3, freshCopy(&Years::posted), program, freshCopy(&Years::posted), reference);
    work().MasterDB.reset();
}

// The customers' month rows completed on the posted year, in turn with
// one GROUP BY over TtoD keeping the keys short of one of the month codes
// 1 to 13 (none on the posted year). Target: the program within 1.3x.
void BM_CompleteCustomerMonthRows(benchmark::State &state) {
    const auto program = [] {
        db::Transaction tx(workDb());
        ledgers::CompleteMonthRows(ledgers::PostingContext::of(work(), {}), ledgers::LedgerSide::ofSales());
        tx.commit();
    };
    const auto reference = [] {
        workDb().execute(QStringLiteral("CREATE TEMP TABLE refShort AS SELECT TorCode, NouCode, EigCode "
                                        "FROM TtoD GROUP BY TorCode, NouCode, EigCode "
                                        "HAVING COUNT(CASE WHEN Getudo BETWEEN 1 AND 13 THEN 1 END) < 13"));
    };
    if (!bench::sameResults(state, differences(&Years::posted, program, reference))) return;
    bench::runPaired(state, 1.3, freshCopy(&Years::posted), program, freshCopy(&Years::posted), reference);
    work().MasterDB.reset();
}

// The whole year's run when every key has its ledger rows already: its
// time and peak resident memory (150 MB at most). No reference: its
// writes add to rows the run into empty ledgers makes, whose time is
// paired with its reference above.
void BM_RunWithKeysInPlace(benchmark::State &state) {
    if (bench::noReference(state, "no reference: the year's run onto keys in place, its time and peak memory (at most 150 MB); "
                                  "the run into empty ledgers is paired with its reference"))
        return;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshCopy(&Years::keysInPlace)();
        bench::resetPeakMemory();
        state.ResumeTiming();
        runLedger();
        peak = std::max(peak, bench::peakMemoryMb());
    }
    work().MasterDB.reset();
    state.counters["peak_MB"] = peak;
}


// What the process has written and read so far (/proc/self/io): bytes
// sent towards the disk (write_bytes, counted when a file page is made
// dirty) and bytes passed to write() (wchar).
struct ProcessIo {
    qlonglong writeBytes = 0, wchar = 0, cancelled = 0;
    static ProcessIo now() {
        ProcessIo io;
        QFile f(QStringLiteral("/proc/self/io"));
        if (!f.open(QIODevice::ReadOnly)) return io;
        for (const QByteArray &line : f.readAll().split('\n')) {
            if (line.startsWith("write_bytes:")) io.writeBytes = line.mid(12).trimmed().toLongLong();
            if (line.startsWith("wchar:")) io.wchar = line.mid(6).trimmed().toLongLong();
            if (line.startsWith("cancelled_write_bytes:")) io.cancelled = line.mid(22).trimmed().toLongLong();
        }
        return io;
    }
};

// Each statement a piece of work runs on the session's database, with its
// wall and CPU time and the bytes written while it ran, summed by its text
// in the order first met, and the process's peak resident memory while it
// ran (its greatest run's); what runs between statements is "(between)".
class StatementLog {
public:
    struct Figures {
        int order = 0, runs = 0;
        double wall = 0, cpu = 0, peakMb = 0;
        qlonglong writeBytes = 0, wchar = 0, cancelled = 0;
    };

    template <class Work>
    void run(Work work) {
        sqlite3 *h = workDb().handle();
        sqlite3_trace_v2(h, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &StatementLog::trace, this);
        const ProcessIo io0 = ProcessIo::now();
        const double wall0 = wallNow(), cpu0 = bench::processCpuSeconds();
        bench::resetPeakMemory();
        mark();
        work();
        close();
        total.peakMb = peak_;
        total.wall = wallNow() - wall0;
        total.cpu = bench::processCpuSeconds() - cpu0;
        const ProcessIo io1 = ProcessIo::now();
        total.writeBytes = io1.writeBytes - io0.writeBytes;
        total.wchar = io1.wchar - io0.wchar;
        total.cancelled = io1.cancelled - io0.cancelled;
        sqlite3_trace_v2(h, 0, nullptr, nullptr);
    }

    void print(const char *title) const {
        std::vector<std::pair<QString, Figures>> rows(byText.begin(), byText.end());
        std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.second.order < b.second.order; });
        std::fprintf(stderr,
                     "== %s: wall %.3f s, cpu %.3f s, write_bytes %.1f MB, wchar %.1f MB, cancelled %.1f MB, peak %.1f MiB\n"
                     "    wall      cpu  write_MB  wchar_MB  peak_MiB runs\n",
                     title, total.wall, total.cpu, total.writeBytes / 1e6, total.wchar / 1e6, total.cancelled / 1e6,
                     total.peakMb);
        for (const auto &[text, f] : rows) {
            if (f.wall < 0.005 && f.writeBytes < 1000000) continue;
            std::fprintf(stderr, "%8.3f %8.3f %8.1f %8.1f %8.1f %3d  %s\n", f.wall, f.cpu, f.writeBytes / 1e6,
                         f.wchar / 1e6, f.peakMb, f.runs, qPrintable(text.left(170)));
        }
    }

    Figures total;

private:
    static double wallNow() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void mark() {
        at_ = ProcessIo::now();
        wallAt_ = wallNow();
        cpuAt_ = bench::processCpuSeconds();
    }
    void add(const QString &text) {
        const ProcessIo io = ProcessIo::now();
        Figures &f = byText[text];
        if (f.runs == 0) f.order = next_++;
        ++f.runs;
        f.wall += wallNow() - wallAt_;
        f.cpu += bench::processCpuSeconds() - cpuAt_;
        f.writeBytes += io.writeBytes - at_.writeBytes;
        f.wchar += io.wchar - at_.wchar;
        // The peak since the last statement's end, started over for the
        // next.
        const double peak = bench::peakMemoryMb();
        f.peakMb = std::max(f.peakMb, peak);
        peak_ = std::max(peak_, peak);
        bench::resetPeakMemory();
    }
    // A statement's figures run from its first step to its end (reset or
    // finalized); one that is left unfinished runs until the next starts.
    void close() {
        if (current_) {
            const char *sql = sqlite3_sql(current_);
            add(QString::fromUtf8(sql ? sql : "?").simplified());
            current_ = nullptr;
        } else {
            add(QStringLiteral("(between)"));
        }
        mark();
    }
    void between() { close(); }
    static int trace(unsigned type, void *self, void *stmt, void *) {
        auto *log = static_cast<StatementLog *>(self);
        auto *s = static_cast<sqlite3_stmt *>(stmt);
        if (type == SQLITE_TRACE_STMT) {
            if (s == log->current_) return 0;  // a trigger's start within it
            log->close();
            log->current_ = s;
        } else if (type == SQLITE_TRACE_PROFILE && s == log->current_) {
            log->close();
        }
        return 0;
    }

    std::map<QString, Figures> byText;
    ProcessIo at_;
    double wallAt_ = 0, cpuAt_ = 0, peak_ = 0;
    int next_ = 0;
    sqlite3_stmt *current_ = nullptr;
};

// The program and its reference in turn, each on a fresh copy of its
// year (`fresh`), at least bench::MinPairs times, every statement timed
// with the bytes written while it ran (the last pair's printed when
// ZORVEK_STATEMENT_LOG is set); before timing, both must leave the same
// tables.
void timeByStatement(benchmark::State &state, const std::function<void()> &fresh, const std::function<void()> &program,
                     const std::function<void()> &reference) {
    if (!bench::sameResults(state, bench::differingRuns(work().MasterDB, fresh, program, reference, MasterTables,
                                                        SlipTables)))
        return;
    StatementLog programLog, referenceLog;
    bench::PairTimes pairs;
    auto runPair = [&] {
        fresh();
        programLog.run(program);
        fresh();
        referenceLog.run(reference);
        pairs.add({programLog.total.wall, programLog.total.cpu}, {referenceLog.total.wall, referenceLog.total.cpu});
    };
    for (auto _ : state) runPair();
    while (pairs.size() < bench::MinPairs) runPair();
    work().MasterDB.reset();
    if (qEnvironmentVariableIsSet("ZORVEK_STATEMENT_LOG")) {
        programLog.print("program");
        referenceLog.print("reference");
    }
    state.counters["program_write_MB"] = programLog.total.writeBytes / 1e6;
    state.counters["reference_write_MB"] = referenceLog.total.writeBytes / 1e6;
    state.counters["program_peak_MB"] = programLog.total.peakMb;
    pairs.report(state, 0);
}

// The whole year's run into empty ledgers and its reference, statement by
// statement: where the program's time and writes go beside the
// reference's matching steps.
void BM_RunIntoEmptyLedgersByStatement(benchmark::State &state) {
    timeByStatement(state, freshCopy(&Years::waiting), [] { runLedger(); }, ledgerReferenceThroughLayer);
}

// The same on the large shop's year.
void BM_RunIntoEmptyLedgersOnLargeShopYearByStatement(benchmark::State &state) {
    timeByStatement(state, freshLargeShopCopy, [] { runLedger(); }, ledgerReferenceThroughLayer);
}

// June of office 1's rebuild and its reference, statement by statement.
void BM_RebuildJuneOfOffice1ByStatement(benchmark::State &state) {
    timeByStatement(
        state, freshCopy(&Years::posted),
        [] { ledgers::RebuildMonths(ledgers::PostingContext::of(work(), {}), 6, 6, ledgers::RebuildKind::All, 1); },
        [] { withPostingCache([] { bench::rebuildMonthReference(work(), 6); }); });
}

}  // namespace

BENCHMARK(BM_RunIntoEmptyLedgers)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_RunIntoEmptyLedgersOnLargeShopYear)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_RunIntoEmptyLedgersFlushed)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_RunIntoEmptyLedgersByStatement)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_RunIntoEmptyLedgersOnLargeShopYearByStatement)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_RunWithKeysInPlace)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_RunADayOnPostedYearAgainstYearOfOnlyThem)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_DayFloorOnPostedYearAgainstYearOfOnlyThem)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Run1000SpreadLinesOnPostedYearAgainstYearOfOnlyThem)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_RebuildJuneOfOffice1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_RebuildJuneOfOffice1ByStatement)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_CompleteCustomerMonthRows)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

ZORVEK_BENCHMARK_MAIN()
