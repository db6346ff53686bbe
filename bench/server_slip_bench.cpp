// Saving on a server year (PostgreSQL, the server of ZORVEK_TEST_SERVER;
// scripts/test-server.sh starts one) holding 100,000 sales slips of 10
// lines each. Each case runs the program and its reference in turn in the
// same run (the order changing every time) and reports both, wall time
// and the CPU time of the client side (the server's own work is in the
// wall time):
// - one workstation's 30-line sales slip saved through the slip register,
//   against libpq writing the same rows (the counter row raised and held,
//   the header, the 30 lines, the save's token row) as a pipelined
//   transaction of prepared statements, one round trip. Target: the
//   register within 1.5x of it. The same rows folded into one statement
//   are reported beside it (one_statement_ratio). Before timing, a save of
//   each must leave the same rows: the header and the lines but for their
//   number, the token naming the slip, the counter past it.
// - four workstations (four processes of this program, each saving
//   through the register) at full speed, against one. Target: four reach
//   at least 1.0x one's slips per second, and every number is unique.
//   Gap-free numbers mean a save holds the office's counter row while the
//   server writes its rows, so saves of one office run one after another
//   on the server; the same four against one by the reference is
//   reported beside it: what that work allows on this machine.
// - four workstations at a shop's pace (a save each 2-10 s per
//   workstation, scaled down 10 times), against one alone at that pace:
//   the same four, but never two saves at once, so both sides have as
//   many saves. Target: the 99th-percentile save of four at most 1.5x
//   one's.

#include "BenchCheck.h"
#include "Paired.h"
#include "SalesSlipSaves.h"
#include "SameTables.h"

#include "foundation/Session.h"
#include "foundation/SlipCounters.h"
#include "platform/db/ServerYear.h"
#include "slips/entry/SlipRegister.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryFile>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <fcntl.h>
#include <sys/file.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <thread>
#include <utility>

using namespace zv;
using namespace zv::slips;

namespace {

constexpr int Workstations = 4;
constexpr int SlipsAtFullSpeed = 300;  // per workstation and run
constexpr int SlipsAtShopPace = 40;    // per workstation and run
// A shop's pace, 2-10 s between one workstation's saves, scaled down
// (more would make saves meet far more often than in a shop).
constexpr int PaceScale = 10;
constexpr int PaceMinMs = 2000 / PaceScale, PaceMaxMs = 10000 / PaceScale;
const char *const WorkstationSwitch = "--workstation";

QString server() { return qEnvironmentVariable("ZORVEK_TEST_SERVER"); }

// Wall and CPU time of one side of a comparison, summed over the run.
struct Measure {
    double wall = 0, cpu = 0;
    int count = 0;
    void add(double wallSeconds, double cpuSeconds) {
        wall += wallSeconds;
        cpu += cpuSeconds;
        ++count;
    }
    template <typename Work> void time(Work &&work) {
        QElapsedTimer clock;
        const double cpuBefore = bench::processCpuSeconds();
        clock.start();
        work();
        add(double(clock.nsecsElapsed()) / 1e9, bench::processCpuSeconds() - cpuBefore);
    }
    void report(benchmark::State &state, const std::string &name) const {
        state.counters[name + "_wall_ms"] = count ? wall * 1000 / count : 0;
        state.counters[name + "_cpu_ms"] = count ? cpu * 1000 / count : 0;
    }
    // Slips per second when each timed run saved `slips`.
    double rate(int slips) const { return wall > 0 ? count * double(slips) / wall : 0; }
};

// A session on the year's connection as the program opens it on a
// server, with the settings the saves run with.
Session openYear(const db::ServerSchemas &schemas) {
    Session s;
    s.MasterDB = db::Database::connect(server());
    db::useServerYear(*s.MasterDB, schemas);
    SlipCounters::ensureSaveTokens(*s.MasterDB);
    s.gNendo = s.gLatestNendo = 2024;
    s.gEigCode = 1;
    s.gLineRemarks = 0;
    s.gLogNewSlips = 0;
    return s;
}

// The year, made once for the whole run and dropped at its end.
class Year {
public:
    static Year &get() {
        static Year year;
        return year;
    }
    ~Year() {
        session.MasterDB.reset();
        if (made_)
            db::Database::connect(server())->execute(QStringLiteral("DROP SCHEMA %1, %2 CASCADE")
                                                         .arg(db::quoteIdent(schemas.master), db::quoteIdent(schemas.slip)));
    }
    bool ready() const { return made_; }
    db::ServerSchemas schemas;
    Session session;

private:
    Year() {
        if (server().isEmpty()) return;
        const QString tag = QStringLiteral("bench%1").arg(QCoreApplication::applicationPid());
        schemas = {tag + QStringLiteral("_master"), tag + QStringLiteral("_slip")};
        auto db = db::Database::connect(server());
        db::createServerYear(*db, schemas, QStringLiteral(ZORVEK_SCHEMA_DIR));
        made_ = true;
        db->execute(QStringLiteral("INSERT INTO Eig (Code, Namae, DurNo) VALUES (1, '本店', ?)"), {bench::yearSlips() + 1});
        db->execute(bench::savedSlipsCustomerSql());
        db->execute(QStringLiteral("INSERT INTO Dur (Dno, Hizuke, TbnCode, TorCode, Kubun, EigCode) "
                                   "SELECT g, '2024-06-10', 1, 10, 0, 1 FROM generate_series(1, ?::int) g"),
                    {bench::yearSlips()});
        db->execute(QStringLiteral("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, Suu, UTanka, UGaku, TorCode, "
                                   "ZeiFlag, EigCode, Getudo, ThiFlag) "
                                   "SELECT s, e, 0, '2024-06-10', lpad(e::text, 13, '0'), 1, 1000, 1000, 10, 1, 1, 6, 0 "
                                   "FROM generate_series(1, ?::int) s, generate_series(1, ?::int) e"),
                    {bench::yearSlips(), bench::YearLinesPerSlip});
        db->execute(QStringLiteral("ANALYZE"));
        session = openYear(schemas);
    }
    bool made_ = false;
};

bool skipWithoutServer(benchmark::State &state) {
    if (Year::get().ready()) return false;
    bench::notRun(state, "no test server (ZORVEK_TEST_SERVER is not set)");
    return true;
}

bool numbersUnique() {
    return Year::get().session.db().scalar(QStringLiteral("SELECT count(*) = count(DISTINCT Dno) FROM Dur WHERE EigCode = 1")).toBool();
}

// Reference: the rows a new 30-line slip writes, in one prepared
// statement (one round trip, its own transaction): the counter row raised
// (and so held to the commit), the header and the lines under the number
// it stood at, and the save's token row in place of the client's earlier
// one.
class SingleStatementSave {
public:
    explicit SingleStatementSave(const db::ServerSchemas &schemas) : conn_(PQconnectdb(server().toUtf8().constData())) {
        const QByteArray path = ("SET search_path TO " + schemas.master + ',' + schemas.slip).toUtf8();
        PQclear(PQexec(conn_, path.constData()));
        QStringList rows;
        for (int e = 0; e < bench::LinesSaved; ++e) {
            const int p = e * 6;
            rows << QStringLiteral("($%1::int, $%2::text, $%3::numeric, $%4::numeric, $%5::numeric, $%6::numeric)")
                        .arg(p + 1)
                        .arg(p + 2)
                        .arg(p + 3)
                        .arg(p + 4)
                        .arg(p + 5)
                        .arg(p + 6);
        }
        const QString sql =
            QStringLiteral("WITH n AS (UPDATE eig SET durno = durno + 1 WHERE code = 1 RETURNING durno - 1 AS dno), "
                           "d AS (DELETE FROM savetoken WHERE station = 'reference' AND token <> $%2), "
                           "t AS (INSERT INTO savetoken (token, station, kind, dno, eigcode) "
                           "SELECT $%2, 'reference', 'Dur', dno, 1 FROM n), "
                           "h AS (INSERT INTO dur (dno, hizuke, tancode, tbncode, torcode, tekiyo, sno, kubun, noucode, "
                           "takcode, koguchi, point, eigcode) "
                           "SELECT dno, '2024-06-10', 0, 1, 10, ' ', 0, 0, 0, 0, 0, 0, 1 FROM n) "
                           "INSERT INTO dud (dno, eda, kubun, hizuke, hincode, hinnamae, sizcode, siznamae, tnicode, suu, "
                           "stanka, sgaku, utanka, ugaku, torcode, zeigaku, zeiflag, eigcode, getudo, thiflag) "
                           "SELECT n.dno, v.eda, 0, '2024-06-10', v.hin, '商品', '0000000000000', ' ', 1, v.suu, 500, "
                           "v.sgaku, 1000, v.ugaku, 10, v.zei, 1, 1, 6, -1 "
                           "FROM n, (VALUES %1) v(eda, hin, suu, sgaku, ugaku, zei)")
                .arg(rows.join(','))
                .arg(bench::LinesSaved * 6 + 1);
        PQclear(PQprepare(conn_, "save", sql.toUtf8().constData(), 0, nullptr));
        for (int e = 1; e <= bench::LinesSaved; ++e)
            lineValues_ << QByteArray::number(e) << QByteArray::number(999 + e).rightJustified(13, '0')
                        << QByteArray::number(e) << QByteArray::number(e * 500) << QByteArray::number(e * 1000)
                        << QByteArray::number(e * 100);
        for (const QByteArray &v : lineValues_) values_.push_back(v.constData());
        values_.push_back(nullptr);  // the token
    }
    ~SingleStatementSave() { PQfinish(conn_); }

    // False with the server's message when it failed.
    bool save(std::string &why) {
        const QByteArray token = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
        values_.back() = token.constData();
        PGresult *r = PQexecPrepared(conn_, "save", int(values_.size()), values_.data(), nullptr, nullptr, 0);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok) why = PQresultErrorMessage(r);
        PQclear(r);
        return ok;
    }

private:
    PGconn *conn_;
    QByteArrayList lineValues_;
    std::vector<const char *> values_;
};

// Reference of the 30-line save's target: the same rows written as a
// pipelined transaction of prepared statements (one round trip): the
// counter row raised and so held, the client's earlier token row
// dropped, the token row, the header and the 30 lines (one statement)
// under the number the counter stood at, and the commit.
class PipelinedSave {
public:
    explicit PipelinedSave(const db::ServerSchemas &schemas) : conn_(PQconnectdb(server().toUtf8().constData())) {
        const QByteArray path = ("SET search_path TO " + schemas.master + ',' + schemas.slip).toUtf8();
        PQclear(PQexec(conn_, path.constData()));
        const QString number = QStringLiteral("(SELECT durno - 1 FROM eig WHERE code = 1)");
        QStringList rows;
        for (int e = 0; e < bench::LinesSaved; ++e)
            rows << QStringLiteral("(%1, $%2::int, $%3::text, $%4::numeric, $%5::numeric, $%6::numeric, $%7::numeric)")
                        .arg(number)
                        .arg(e * 6 + 1)
                        .arg(e * 6 + 2)
                        .arg(e * 6 + 3)
                        .arg(e * 6 + 4)
                        .arg(e * 6 + 5)
                        .arg(e * 6 + 6);
        prepare("begin", QStringLiteral("BEGIN"));
        prepare("counter", QStringLiteral("UPDATE eig SET durno = durno + 1 WHERE code = 1"));
        prepare("drop", QStringLiteral("DELETE FROM savetoken WHERE station = 'reference' AND token <> $1"));
        prepare("token", QStringLiteral("INSERT INTO savetoken (token, station, kind, dno, eigcode) "
                                        "VALUES ($1, 'reference', 'Dur', %1, 1)")
                             .arg(number));
        prepare("header", QStringLiteral("INSERT INTO dur (dno, hizuke, tancode, tbncode, torcode, tekiyo, sno, kubun, "
                                         "noucode, takcode, koguchi, point, eigcode) "
                                         "VALUES (%1, '2024-06-10', 0, 1, 10, ' ', 0, 0, 0, 0, 0, 0, 1)")
                              .arg(number));
        prepare("lines", QStringLiteral("INSERT INTO dud (dno, eda, kubun, hizuke, hincode, hinnamae, sizcode, siznamae, "
                                        "tnicode, suu, stanka, sgaku, utanka, ugaku, torcode, zeigaku, zeiflag, eigcode, "
                                        "getudo, thiflag) SELECT v.dno, v.eda, 0, '2024-06-10', v.hin, '商品', "
                                        "'0000000000000', ' ', 1, v.suu, 500, v.sgaku, 1000, v.ugaku, 10, v.zei, 1, 1, 6, "
                                        "-1 FROM (VALUES %1) v(dno, eda, hin, suu, sgaku, ugaku, zei)")
                             .arg(rows.join(',')));
        prepare("commit", QStringLiteral("COMMIT"));
        for (int e = 1; e <= bench::LinesSaved; ++e)
            lineValues_ << QByteArray::number(e) << QByteArray::number(999 + e).rightJustified(13, '0')
                        << QByteArray::number(e) << QByteArray::number(e * 500) << QByteArray::number(e * 1000)
                        << QByteArray::number(e * 100);
        for (const QByteArray &v : lineValues_) lines_.push_back(v.constData());
    }
    ~PipelinedSave() { PQfinish(conn_); }

    // False with the server's message when it failed.
    bool save(std::string &why) {
        const QByteArray token = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
        const char *tokenValue[] = {token.constData()};
        PQenterPipelineMode(conn_);
        send("begin", 0, nullptr);
        send("counter", 0, nullptr);
        send("drop", 1, tokenValue);
        send("token", 1, tokenValue);
        send("header", 0, nullptr);
        send("lines", int(lines_.size()), lines_.data());
        send("commit", 0, nullptr);
        PQpipelineSync(conn_);
        bool ok = true;
        for (int statement = 0; statement < 7; ++statement) {
            while (PGresult *r = PQgetResult(conn_)) {
                if (PQresultStatus(r) != PGRES_COMMAND_OK && ok) {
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
    void prepare(const char *name, const QString &sql) {
        PQclear(PQprepare(conn_, name, sql.toUtf8().constData(), 0, nullptr));
    }
    void send(const char *name, int count, const char *const *values) {
        PQsendQueryPrepared(conn_, name, count, values, nullptr, nullptr, 0);
    }

    PGconn *conn_;
    QByteArrayList lineValues_;
    std::vector<const char *> lines_;
};

// `count` reference clients with their own connections, each saving
// `slips` slips as fast as it can. False when a save failed.
bool runReferenceClients(std::vector<std::unique_ptr<SingleStatementSave>> &clients, int count, int slips) {
    std::atomic<bool> failed{false};
    std::vector<std::thread> threads;
    for (int c = 0; c < count; ++c)
        threads.emplace_back([&, c] {
            std::string why;
            for (int i = 0; i < slips && !failed; ++i)
                if (!clients[c]->save(why)) failed = true;
        });
    for (std::thread &t : threads) t.join();
    return !failed;
}

// One order to the workstations: how many slips each saves, the pause
// before each save (drawn from [pauseMinMs, pauseMaxMs]), and whether a
// save waits until no other workstation saves (and is timed from then).
struct Order {
    int slips = 0;
    int pauseMinMs = 0, pauseMaxMs = 0;
    bool alone = false;
};

// What the workstations did for one order.
struct Outcome {
    double wallSeconds = 0, cpuSeconds = 0;  // CPU: of all the workstations
    std::vector<double> savesMs;
    bool ok = true;
};

// Workstations: processes of this program (WorkstationSwitch) on the
// year, each saving through the register with a connection of its own.
class WorkstationProcesses {
public:
    WorkstationProcesses(const db::ServerSchemas &schemas, int count) {
        turns_.open();
        for (int w = 0; w < count; ++w) {
            auto &p = *processes_.emplace_back(std::make_unique<QProcess>());
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(WorkstationSwitch), schemas.master, schemas.slip, turns_.fileName()});
        }
        for (auto &p : processes_) ready_ = ready_ && answer(*p) == "ready";
    }
    ~WorkstationProcesses() {
        for (auto &p : processes_) p->closeWriteChannel();
        for (auto &p : processes_) p->waitForFinished(30000);
    }
    bool ready() const { return ready_; }

    Outcome run(const Order &order) {
        Outcome out;
        int seed = ++orders_ * 100;
        QElapsedTimer clock;
        clock.start();
        for (auto &p : processes_)
            p->write(QStringLiteral("%1 %2 %3 %4 %5\n")
                        .arg(order.slips)
                        .arg(order.pauseMinMs)
                        .arg(order.pauseMaxMs)
                        .arg(int(order.alone))
                        .arg(++seed)
                        .toLatin1());
        // Out to every pipe now: waiting for one workstation's answer
        // sends only that one's order.
        for (auto &p : processes_) p->waitForBytesWritten(30000);
        // "done FAILED CPU_MS SAVE_MS SAVE_MS ..."
        std::vector<QByteArrayList> answers;
        for (auto &p : processes_) answers.push_back(answer(*p).split(' '));
        out.wallSeconds = double(clock.nsecsElapsed()) / 1e9;
        for (const QByteArrayList &a : answers) {
            out.ok = out.ok && a.size() >= 3 && a[0] == "done" && a[1] == "0";
            out.cpuSeconds += a.value(2).toDouble() / 1000;
            for (qsizetype i = 3; i < a.size(); ++i) out.savesMs.push_back(a[i].toDouble());
        }
        return out;
    }

private:
    static QByteArray answer(QProcess &p) {
        while (!p.canReadLine())
            if (!p.waitForReadyRead(300000)) return {};
        return p.readLine().trimmed();
    }
    std::vector<std::unique_ptr<QProcess>> processes_;
    QTemporaryFile turns_;  // locked by the save that runs alone
    bool ready_ = true;
    int orders_ = 0;
};

// The workstation's side of WorkstationProcesses: `args` are the year's
// two schemas and the file a save running alone locks.
int runWorkstation(const QStringList &args) {
    Session session = openYear({args.value(0), args.value(1)});
    const SlipLines lines = bench::savedSlipLines();
    const int turns = ::open(args.value(2).toLocal8Bit().constData(), O_RDWR);
    std::cout << "ready" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        Order order;
        int alone = 0, seed = 0;
        std::istringstream(line) >> order.slips >> order.pauseMinMs >> order.pauseMaxMs >> alone >> seed;
        order.alone = alone != 0;
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> pause(order.pauseMinMs, order.pauseMaxMs);
        int failed = 0;
        std::ostringstream saves;
        const double cpuBefore = bench::processCpuSeconds();
        for (int i = 0; i < order.slips; ++i) {
            if (const int ms = pause(random)) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            // The screen shows the counter's number before the save.
            const long typed = Utility::LastSlipNo(session.db(), QStringLiteral("Dur"), session.gEigCode);
            if (order.alone) ::flock(turns, LOCK_EX);
            QElapsedTimer clock;
            clock.start();
            if (!RegisterSlip(session, bench::savedSlipDraft(lines, typed)).saved) ++failed;
            saves << ' ' << double(clock.nsecsElapsed()) / 1e6;
            if (order.alone) ::flock(turns, LOCK_UN);
        }
        std::cout << "done " << failed << ' ' << (bench::processCpuSeconds() - cpuBefore) * 1000 << saves.str() << std::endl;
    }
    session.MasterDB.reset();
    return 0;
}

// The rows a save left for slip `dno` of office 1: the header and the
// lines without their number, the kind of the token naming the slip, and
// whether the office's counter stands past it.
QStringList savedRows(db::Database &db, long dno) {
    const QVariantList slip{qlonglong(dno)};
    return bench::queryTexts(db, QStringLiteral("SELECT Hizuke, TanCode, TbnCode, TorCode, Tekiyo, SNo, Kubun, NouCode, "
                                                "TakCode, Koguchi, Point, EigCode FROM Dur WHERE Dno = ? AND EigCode = 1"),
                             slip) +
           bench::queryTexts(db, QStringLiteral("SELECT Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, "
                                                "Suu, STanka, SGaku, UTanka, UGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, "
                                                "Getudo, ThiFlag FROM Dud WHERE Dno = ? AND EigCode = 1 ORDER BY Eda"),
                             slip) +
           bench::queryTexts(db, QStringLiteral("SELECT Kind FROM SaveToken WHERE Dno = ? AND EigCode = 1"), slip) +
           bench::queryTexts(db, QStringLiteral("SELECT DurNo > ? FROM Eig WHERE Code = 1"), slip);
}

// One save of the register and one of each reference, untimed: the
// references' rows must be the register's.
QStringList differingSaves(Year &year, const SlipLines &lines, SingleStatementSave &reference, PipelinedSave &pipelined) {
    db::Database &db = year.session.db();
    const auto counter = [&db] { return Utility::LastSlipNo(db, QStringLiteral("Dur"), 1); };
    const RegisterResult r = RegisterSlip(year.session, bench::savedSlipDraft(lines, counter()));
    if (!r.saved) return {QStringLiteral("the register did not save: ") + r.message};
    const QStringList saved = savedRows(db, r.number);
    QStringList differing;
    std::string why;
    for (const auto &[name, save] : {std::pair<QString, std::function<bool()>>{QStringLiteral("one statement"),
                                                                               [&] { return reference.save(why); }},
                                     {QStringLiteral("pipelined"), [&] { return pipelined.save(why); }}}) {
        const long number = counter();
        if (!save()) return {name + QStringLiteral(" did not save: ") + QString::fromStdString(why)};
        const QStringList rows = bench::differingRows(saved, savedRows(db, number));
        if (!rows.isEmpty()) differing << name + u':' << rows;
    }
    return differing;
}

void BM_ServerSaveOf30LinesAgainstPipelinedTransaction(benchmark::State &state) {
    if (skipWithoutServer(state)) return;
    Year &year = Year::get();
    const SlipLines lines = bench::savedSlipLines();
    SingleStatementSave reference(year.schemas);
    PipelinedSave pipelined(year.schemas);
    if (!bench::sameResults(state, differingSaves(year, lines, reference, pipelined))) return;
    bench::PairTimes againstPlain, againstPipeline;
    std::string why;
    bool programFirst = true;
    for (auto _ : state) {
        bench::Elapsed program, plain, pipeline;
        auto runProgram = [&] {
            const long typed = Utility::LastSlipNo(year.session.db(), QStringLiteral("Dur"), year.session.gEigCode);
            program = bench::timeOf([&] {
                const RegisterResult r = RegisterSlip(year.session, bench::savedSlipDraft(lines, typed));
                if (!r.saved) why = r.message.toStdString();
            });
        };
        auto runReferences = [&] {
            plain = bench::timeOf([&] { reference.save(why); });
            pipeline = bench::timeOf([&] { pipelined.save(why); });
        };
        if (programFirst) {
            runProgram();
            runReferences();
        } else {
            runReferences();
            runProgram();
        }
        programFirst = !programFirst;
        if (!why.empty()) {
            state.SkipWithError(why.c_str());
            break;
        }
        againstPlain.add(program, plain);
        againstPipeline.add(program, pipeline);
    }
    againstPlain.report(state, 0, "one_statement_", "register", "one_statement");
    againstPipeline.report(state, 0, {}, "register", "pipelined");
    state.counters["target_ratio_max"] = 1.5;
}
BENCHMARK(BM_ServerSaveOf30LinesAgainstPipelinedTransaction)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_FourWorkstationsAtFullSpeedAgainstOne(benchmark::State &state) {
    if (skipWithoutServer(state)) return;
    if (bench::noReference(state, "four workstations' slips per second against one's (the register on both sides, the "
                                  "saves checked above); the references' own ratio beside"))
        return;
    Year &year = Year::get();
    WorkstationProcesses one(year.schemas, 1), four(year.schemas, Workstations);
    std::vector<std::unique_ptr<SingleStatementSave>> references;
    for (int c = 0; c < Workstations; ++c) references.push_back(std::make_unique<SingleStatementSave>(year.schemas));
    if (!one.ready() || !four.ready()) {
        state.SkipWithError("a workstation did not start");
        return;
    }
    const Order fullSpeed{SlipsAtFullSpeed};
    Measure programOne, programFour, referenceOne, referenceFour;
    bool ok = true, oneFirst = true;
    for (auto _ : state) {
        auto runOne = [&] {
            const Outcome o = one.run(fullSpeed);
            programOne.add(o.wallSeconds, o.cpuSeconds);
            ok = ok && o.ok;
            referenceOne.time([&] { ok = ok && runReferenceClients(references, 1, SlipsAtFullSpeed); });
        };
        auto runFour = [&] {
            const Outcome o = four.run(fullSpeed);
            programFour.add(o.wallSeconds, o.cpuSeconds);
            ok = ok && o.ok;
            referenceFour.time([&] { ok = ok && runReferenceClients(references, Workstations, SlipsAtFullSpeed); });
        };
        if (oneFirst) {
            runOne();
            runFour();
        } else {
            runFour();
            runOne();
        }
        oneFirst = !oneFirst;
        if (!ok || !numbersUnique()) {
            state.SkipWithError("a save failed or two slips share a number");
            break;
        }
    }
    programOne.report(state, "one");
    programFour.report(state, "four");
    const double oneRate = programOne.rate(SlipsAtFullSpeed);
    const double fourRate = programFour.rate(SlipsAtFullSpeed * Workstations);
    const double referenceOneRate = referenceOne.rate(SlipsAtFullSpeed);
    const double referenceFourRate = referenceFour.rate(SlipsAtFullSpeed * Workstations);
    state.counters["one_slips_per_s"] = oneRate;
    state.counters["four_slips_per_s"] = fourRate;
    state.counters["throughput_ratio"] = oneRate > 0 ? fourRate / oneRate : 0;
    state.counters["target_ratio_min"] = 1.0;
    state.counters["reference_one_slips_per_s"] = referenceOneRate;
    state.counters["reference_four_slips_per_s"] = referenceFourRate;
    state.counters["reference_throughput_ratio"] = referenceOneRate > 0 ? referenceFourRate / referenceOneRate : 0;
}
BENCHMARK(BM_FourWorkstationsAtFullSpeedAgainstOne)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

double percentile99(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * 0.99))];
}

void BM_FourWorkstationsAtShopPaceAgainstOne(benchmark::State &state) {
    if (skipWithoutServer(state)) return;
    if (bench::noReference(state, "the 99th-percentile save of four workstations at a shop's pace against one alone (the "
                                  "register on both sides, the saves checked above)"))
        return;
    WorkstationProcesses four(Year::get().schemas, Workstations);
    if (!four.ready()) {
        state.SkipWithError("a workstation did not start");
        return;
    }
    std::vector<double> alone, together;
    Measure one, all;
    bool ok = true, aloneFirst = true;
    for (auto _ : state) {
        auto run = [&](bool oneAtATime) {
            const Outcome o = four.run({SlipsAtShopPace, PaceMinMs, PaceMaxMs, oneAtATime});
            (oneAtATime ? one : all).add(o.wallSeconds, o.cpuSeconds);
            std::vector<double> &saves = oneAtATime ? alone : together;
            saves.insert(saves.end(), o.savesMs.begin(), o.savesMs.end());
            ok = ok && o.ok;
        };
        run(aloneFirst);
        run(!aloneFirst);
        aloneFirst = !aloneFirst;
        if (!ok || !numbersUnique()) {
            state.SkipWithError("a save failed or two slips share a number");
            break;
        }
    }
    one.report(state, "one_run");
    all.report(state, "four_run");
    const double p99One = percentile99(alone), p99Four = percentile99(together);
    state.counters["one_p99_ms"] = p99One;
    state.counters["four_p99_ms"] = p99Four;
    state.counters["p99_ratio"] = p99One > 0 ? p99Four / p99One : 0;
    state.counters["target_ratio_max"] = 1.5;
}
BENCHMARK(BM_FourWorkstationsAtShopPaceAgainstOne)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

int main(int argc, char **argv) {
    if (argc > 1 && std::strcmp(argv[1], WorkstationSwitch) == 0) {
        QCoreApplication app(argc, argv);
        return runWorkstation(app.arguments().mid(2));
    }
    return bench::runBenchmarks(argc, argv, bench::Application::Core);
}
