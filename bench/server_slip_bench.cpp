// Saving on a server year (PostgreSQL, the server of ZORVEK_TEST_SERVER;
// scripts/test-server.sh starts one) holding 100,000 sales slips of 10
// lines each. Each case runs the program and its reference alternately
// in the same run and reports both, wall and CPU time of this process
// (the server's own work is in the wall time):
// - one workstation's 30-line sales slip saved through the slip register,
//   against a pipelined libpq transaction writing the same rows (counter
//   row held and raised, header, 30 lines, commit: one round trip).
//   Target: the register within 1.5x of the reference.
// - four workstations (threads with their own connections) saving at full
//   speed, each slip's number from the office's counter as the register
//   chooses it, against one workstation doing the same. Target: four reach
//   at least 1.0x one's slips per second, and every number is unique.
// - four workstations at a shop's pace (a save each 2-10 s per
//   workstation, scaled down 10 times), against one alone at that pace:
//   the same four, but never two saves at once, so both sides have as
//   many saves. Target: the 99th-percentile save of four at most 1.5x
//   one's.

#include "SavedSlipLines.h"

#include "foundation/Global.h"
#include "foundation/SlipCounters.h"
#include "platform/db/ServerYear.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipLines.h"
#include "slips/entry/SlipRegister.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <ctime>
#include <random>
#include <thread>

using namespace zv;
using namespace zv::slips;

namespace {

constexpr int Slips = 100000;
constexpr int LinesPerSlip = 10;
constexpr int LinesSaved = 30;
constexpr int Workstations = 4;
constexpr int SlipsAtFullSpeed = 300;  // per workstation and run
constexpr int SlipsAtShopPace = 40;    // per workstation and run
// A shop's pace, 2-10 s between one workstation's saves, scaled down
// (more would make saves meet far more often than in a shop).
constexpr int PaceScale = 10;
constexpr int PaceMinMs = 2000 / PaceScale, PaceMaxMs = 10000 / PaceScale;

QString server() { return qEnvironmentVariable("ZORVEK_TEST_SERVER"); }

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Wall and CPU time of one side of a comparison, summed over the run.
struct Measure {
    double wall = 0, cpu = 0;
    int count = 0;
    template <typename Work> void time(Work &&work) {
        QElapsedTimer clock;
        const double cpuBefore = processCpuSeconds();
        clock.start();
        work();
        wall += double(clock.nsecsElapsed()) / 1e9;
        cpu += processCpuSeconds() - cpuBefore;
        ++count;
    }
    void report(benchmark::State &state, const std::string &name) const {
        state.counters[name + "_wall_ms"] = count ? wall * 1000 / count : 0;
        state.counters[name + "_cpu_ms"] = count ? cpu * 1000 / count : 0;
    }
};

// The year, made once for the whole run and dropped at its end.
class Year {
public:
    static Year &get() {
        static Year year;
        return year;
    }
    ~Year() {
        MasterDB.reset();
        if (made_)
            db::Database::connect(server())->execute(QStringLiteral("DROP SCHEMA %1, %2 CASCADE")
                                                         .arg(db::quoteIdent(schemas.master), db::quoteIdent(schemas.slip)));
    }
    db::DatabasePtr connect() const {
        auto db = db::Database::connect(server());
        db::useServerYear(*db, schemas);
        return db;
    }
    bool ready() const { return made_; }
    // A number no slip has: saves of the register and the reference take
    // turns, the register's raising the counter past it.
    long freshNumber() {
        return long(MasterDB->scalar(QStringLiteral("SELECT MAX(Dno) FROM Dur WHERE EigCode = 1")).toLongLong()) + 1;
    }
    db::ServerSchemas schemas;

private:
    Year() {
        if (server().isEmpty()) return;
        const QString tag = QStringLiteral("bench%1").arg(QCoreApplication::applicationPid());
        schemas = {tag + QStringLiteral("_master"), tag + QStringLiteral("_slip")};
        auto db = db::Database::connect(server());
        db::createServerYear(*db, schemas, QStringLiteral(ZORVEK_SCHEMA_DIR));
        made_ = true;
        db->execute(QStringLiteral("INSERT INTO Eig (Code, Namae, DurNo) VALUES (1, '本店', ?)"), {Slips + 1});
        db->execute(QStringLiteral("INSERT INTO Tor (Code, TbnCode, Namae, Zeituuchi, HsuType, Hsu, Sime) "
                                   "VALUES (10, 1, '得意先', 3, 1, 1, 31)"));
        db->execute(QStringLiteral("INSERT INTO Dur (Dno, Hizuke, TbnCode, TorCode, Kubun, EigCode) "
                                   "SELECT g, '2024-06-10', 1, 10, 0, 1 FROM generate_series(1, ?::int) g"),
                    {Slips});
        db->execute(QStringLiteral("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, Suu, UTanka, UGaku, TorCode, "
                                   "ZeiFlag, EigCode, Getudo, ThiFlag) "
                                   "SELECT s, e, 0, '2024-06-10', lpad(e::text, 13, '0'), 1, 1000, 1000, 10, 1, 1, 6, 0 "
                                   "FROM generate_series(1, ?::int) s, generate_series(1, ?::int) e"),
                    {Slips, LinesPerSlip});
        db->execute(QStringLiteral("ANALYZE"));
        MasterDB = connect();
        SlipCounters::ensureSaveTokens(*MasterDB);
        gNendo = gLatestNendo = 2024;
        gEigCode = 1;
        gLineRemarks = 0;
        gLogNewSlips = 0;
    }
    bool made_ = false;
};

bool skipWithoutServer(benchmark::State &state) {
    if (Year::get().ready()) return false;
    state.SkipWithError("no server: set ZORVEK_TEST_SERVER");
    return true;
}

// Reference: the rows a new 30-line slip writes (the counter row held and
// raised, the header, the lines) by prepared statements sent in one
// pipeline with BEGIN and COMMIT: one round trip.
class PipelinedSave {
public:
    explicit PipelinedSave(const db::ServerSchemas &schemas) : conn_(PQconnectdb(server().toUtf8().constData())) {
        const QByteArray path = ("SET search_path TO " + schemas.master + ',' + schemas.slip).toUtf8();
        PQclear(PQexec(conn_, path.constData()));
        prepare("lock", "SELECT code FROM eig WHERE code = 1 FOR UPDATE");
        prepare("head", "INSERT INTO dur (dno, hizuke, tancode, tbncode, torcode, tekiyo, sno, kubun, noucode, takcode, "
                        "koguchi, point, eigcode) VALUES ($1, '2024-06-10', 0, 1, 10, ' ', 0, 0, 0, 0, 0, 0, 1)");
        prepare("line", "INSERT INTO dud (dno, eda, kubun, hizuke, hincode, hinnamae, sizcode, siznamae, tnicode, suu, "
                        "stanka, sgaku, utanka, ugaku, torcode, zeigaku, zeiflag, eigcode, getudo, thiflag) VALUES ($1, "
                        "$2, 0, '2024-06-10', $3, '商品', '0000000000000', ' ', 1, $4, 500, $5, 1000, $6, 10, $7, 1, 1, "
                        "6, -1)");
        prepare("raise", "UPDATE eig SET durno = $1 WHERE code = 1 AND (durno IS NULL OR durno < $1)");
    }
    ~PipelinedSave() { PQfinish(conn_); }

    // False with the server's message when a statement failed.
    bool save(long number, std::string &why) {
        PQenterPipelineMode(conn_);
        int sent = 0;
        auto send = [&](const char *name, std::initializer_list<QByteArray> params) {
            std::vector<const char *> values;
            for (const QByteArray &p : params) values.push_back(p.constData());
            PQsendQueryPrepared(conn_, name, int(values.size()), values.data(), nullptr, nullptr, 0);
            ++sent;
        };
        PQsendQueryParams(conn_, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0);
        ++sent;
        const QByteArray n = QByteArray::number(qlonglong(number));
        send("lock", {});
        send("head", {n});
        for (int e = 1; e <= LinesSaved; ++e)
            send("line", {n, QByteArray::number(e), QByteArray::number(1000 + e).rightJustified(13, '0'),
                          QByteArray::number(e), QByteArray::number(e * 500), QByteArray::number(e * 1000),
                          QByteArray::number(e * 100)});
        send("raise", {QByteArray::number(qlonglong(number + 1))});
        PQsendQueryParams(conn_, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0);
        ++sent;
        PQpipelineSync(conn_);
        bool ok = true;
        for (int i = 0; i < sent; ++i) {
            while (PGresult *r = PQgetResult(conn_)) {
                const ExecStatusType s = PQresultStatus(r);
                if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK && ok) {
                    ok = false;
                    why = PQresultErrorMessage(r);
                }
                PQclear(r);
            }
        }
        PQclear(PQgetResult(conn_));  // the sync
        PQexitPipelineMode(conn_);
        return ok;
    }

private:
    void prepare(const char *name, const char *sql) { PQclear(PQprepare(conn_, name, sql, 0, nullptr)); }
    PGconn *conn_;
};

SlipDraft salesDraft(const SlipLines &lines, long number) {
    SlipDraft d;
    d.kind = SlipKind::of(QStringLiteral("Dur"));
    d.number = number;
    d.date = QDate(2024, 6, 10);
    d.getudo = QStringLiteral("6");
    d.classCode = 1;
    d.partnerCode = 10;
    d.lines = &lines;
    return d;
}

void BM_ServerSaveOf30LinesAgainstPipelinedLibpq(benchmark::State &state) {
    if (skipWithoutServer(state)) return;
    Year &year = Year::get();
    const SlipLines lines = bench::savedSlipLines(LinesSaved);
    PipelinedSave reference(year.schemas);
    Measure program, plain;
    std::string why;
    bool programFirst = true;
    for (auto _ : state) {
        const long number = year.freshNumber();
        auto runProgram = [&] {
            program.time([&] {
                const RegisterResult r = RegisterSlip(salesDraft(lines, programFirst ? number : number + 1));
                if (!r.saved) why = r.message.toStdString();
            });
        };
        auto runReference = [&] { plain.time([&] { reference.save(programFirst ? number + 1 : number, why); }); };
        // Each goes first every other time.
        if (programFirst) {
            runProgram();
            runReference();
        } else {
            runReference();
            runProgram();
        }
        programFirst = !programFirst;
        if (!why.empty()) {
            state.SkipWithError(why.c_str());
            break;
        }
    }
    program.report(state, "register");
    plain.report(state, "pipelined");
    state.counters["wall_ratio"] = plain.wall > 0 ? program.wall / plain.wall : 0;
    state.counters["target_ratio_max"] = 1.5;
}
BENCHMARK(BM_ServerSaveOf30LinesAgainstPipelinedLibpq)->Unit(benchmark::kMillisecond)->Iterations(300);

// One workstation's save of a 30-line slip as the register makes it, the
// number on its screen `typed`: the counter step, header, lines and commit
// go out together.
void saveAsRegister(db::Database &db, const SlipLines &lines, long typed) {
    const QString token = SlipCounters::newSaveToken();
    db::Transaction tx(db);
    SlipCounters::claim(db, QStringLiteral("Dur"), 1, typed, token);
    db.executeLater(QStringLiteral("INSERT INTO Dur (Dno, Hizuke, TorCode, Kubun, EigCode) VALUES (%1, '2024-06-10', 10, "
                                   "0, 1)")
                        .arg(SlipCounters::numberOf()),
                    {token});
    QStringList rows;
    QVariantList values;
    for (int e = 1; e <= LinesSaved; ++e) {
        const SlipLine &l = lines[e - 1];
        rows << QStringLiteral("(%1, ?, 0, '2024-06-10', ?, ?, ?, ?, 10, 1, 6, -1)").arg(SlipCounters::numberOf());
        values << token << e << l.HinCode << l.Suu.toVariant() << l.UTanka.toVariant() << l.UGaku.toVariant();
    }
    db.executeLater(QStringLiteral("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, Suu, UTanka, UGaku, TorCode, "
                                   "EigCode, Getudo, ThiFlag) VALUES ") + rows.join(','), values);
    QVariant number;
    db.executeLater(QStringLiteral("SELECT Dno FROM SaveToken WHERE Token = ?"), {token}, number);
    tx.commit();
}

std::vector<db::DatabasePtr> workstationConnections(Year &year) {
    std::vector<db::DatabasePtr> connections;
    for (int w = 0; w < Workstations; ++w) connections.push_back(year.connect());
    return connections;
}

// `workstations` threads on the first of `connections`, each saving
// `slips` slips with `pauseMs` (a function giving the pause before each
// save) between them; the time of each save goes into `latencies`. With
// `alone`, a save waits until no other runs, and is timed from then.
// False when a save failed.
bool runWorkstations(const std::vector<db::DatabasePtr> &connections, int workstations, int slips,
                     const std::function<int()> &pauseMs, std::vector<double> *latencies,
                     std::mutex *alone = nullptr) {
    const SlipLines lines = bench::savedSlipLines(LinesSaved);
    std::atomic<bool> failed{false};
    std::mutex latencyMutex;
    std::vector<std::thread> threads;
    for (int w = 0; w < workstations; ++w)
        threads.emplace_back([&, w] {
            std::vector<double> mine;
            try {
                for (int i = 0; i < slips; ++i) {
                    if (const int pause = pauseMs()) std::this_thread::sleep_for(std::chrono::milliseconds(pause));
                    // The screen shows the counter's number before the save.
                    const long typed = SlipCounters::last(*connections[w], QStringLiteral("Dur"), 1);
                    std::unique_lock<std::mutex> onlyOne = alone ? std::unique_lock<std::mutex>(*alone)
                                                                 : std::unique_lock<std::mutex>();
                    QElapsedTimer clock;
                    clock.start();
                    saveAsRegister(*connections[w], lines, typed);
                    mine.push_back(double(clock.nsecsElapsed()) / 1e6);
                }
            } catch (const db::DbError &) {
                failed = true;
            }
            if (!latencies) return;
            std::lock_guard<std::mutex> lock(latencyMutex);
            latencies->insert(latencies->end(), mine.begin(), mine.end());
        });
    for (std::thread &t : threads) t.join();
    return !failed;
}

bool numbersUnique() {
    return MasterDB->scalar(QStringLiteral("SELECT count(*) = count(DISTINCT Dno) FROM Dur WHERE EigCode = 1")).toBool();
}

void BM_FourWorkstationsAtFullSpeedAgainstOne(benchmark::State &state) {
    if (skipWithoutServer(state)) return;
    const auto connections = workstationConnections(Year::get());
    Measure one, four;
    bool ok = true;
    for (auto _ : state) {
        one.time([&] { ok = ok && runWorkstations(connections, 1, SlipsAtFullSpeed, [] { return 0; }, nullptr); });
        four.time(
            [&] { ok = ok && runWorkstations(connections, Workstations, SlipsAtFullSpeed, [] { return 0; }, nullptr); });
        if (!ok || !numbersUnique()) {
            state.SkipWithError("a save failed or two slips share a number");
            break;
        }
    }
    one.report(state, "one");
    four.report(state, "four");
    const double oneRate = one.wall > 0 ? one.count * SlipsAtFullSpeed / one.wall : 0;
    const double fourRate = four.wall > 0 ? four.count * SlipsAtFullSpeed * Workstations / four.wall : 0;
    state.counters["one_slips_per_s"] = oneRate;
    state.counters["four_slips_per_s"] = fourRate;
    state.counters["throughput_ratio"] = oneRate > 0 ? fourRate / oneRate : 0;
    state.counters["target_ratio_min"] = 1.0;
}
BENCHMARK(BM_FourWorkstationsAtFullSpeedAgainstOne)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

double percentile99(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * 0.99))];
}

void BM_FourWorkstationsAtShopPaceAgainstOne(benchmark::State &state) {
    if (skipWithoutServer(state)) return;
    const auto connections = workstationConnections(Year::get());
    std::mutex randomMutex;
    std::mt19937 random(46);
    auto pace = [&] {
        std::lock_guard<std::mutex> lock(randomMutex);
        return std::uniform_int_distribution<int>(PaceMinMs, PaceMaxMs)(random);
    };
    std::vector<double> alone, together;
    std::mutex oneAtATime;
    Measure one, four;
    bool ok = true;
    for (auto _ : state) {
        one.time([&] {
            ok = ok && runWorkstations(connections, Workstations, SlipsAtShopPace, pace, &alone, &oneAtATime);
        });
        four.time([&] { ok = ok && runWorkstations(connections, Workstations, SlipsAtShopPace, pace, &together); });
        if (!ok || !numbersUnique()) {
            state.SkipWithError("a save failed or two slips share a number");
            break;
        }
    }
    one.report(state, "one_run");
    four.report(state, "four_run");
    const double p99One = percentile99(alone), p99Four = percentile99(together);
    state.counters["one_p99_ms"] = p99One;
    state.counters["four_p99_ms"] = p99Four;
    state.counters["p99_ratio"] = p99One > 0 ? p99Four / p99One : 0;
    state.counters["target_ratio_max"] = 1.5;
}
BENCHMARK(BM_FourWorkstationsAtShopPaceAgainstOne)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
