// Saving on a server year (PostgreSQL, the server of ZORVEK_TEST_SERVER;
// scripts/test-server.sh starts one) holding 100,000 sales slips of 10
// lines each:
// - a 30-line sales slip saved through the slip register, against the same
//   rows inserted with plain libpq statements in one transaction;
// - 1, 2 and 4 workstations (threads with their own connections) each
//   saving 1,000 slips that take their numbers from the office's counter
//   row; the slips per second compare, and every number must be unique.

#include "SavedSlipLines.h"

#include "foundation/Global.h"
#include "foundation/SlipCounters.h"
#include "platform/db/ServerYear.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipLines.h"
#include "slips/entry/SlipRegister.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <atomic>
#include <thread>

using namespace zv;
using namespace zv::slips;

namespace {

constexpr int Slips = 100000;
constexpr int LinesPerSlip = 10;
constexpr int LinesSaved = 30;
constexpr int SlipsPerWorkstation = 1000;

QString server() { return qEnvironmentVariable("ZORVEK_TEST_SERVER"); }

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
    db::ServerSchemas schemas;
    long nextNumber = Slips + 1;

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

void BM_ServerRegisterSlipOf30Lines(benchmark::State &state) {
    if (skipWithoutServer(state)) return;
    Year &year = Year::get();
    const SlipLines lines = bench::savedSlipLines(LinesSaved);
    for (auto _ : state) {
        SlipDraft d;
        d.kind = SlipKind::of(QStringLiteral("Dur"));
        d.number = year.nextNumber++;
        d.date = QDate(2024, 6, 10);
        d.getudo = QStringLiteral("6");
        d.classCode = 1;
        d.partnerCode = 10;
        d.lines = &lines;
        const RegisterResult r = RegisterSlip(d);
        if (!r.saved) state.SkipWithError(r.message.toStdString().c_str());
    }
}
BENCHMARK(BM_ServerRegisterSlipOf30Lines)->Unit(benchmark::kMillisecond);

// Reference: the header and the 30 lines by plain libpq statements in one
// transaction.
void BM_PlainLibpqInsertOf30Lines(benchmark::State &state) {
    if (skipWithoutServer(state)) return;
    Year &year = Year::get();
    PGconn *conn = PQconnectdb(server().toUtf8().constData());
    const QByteArray path = ("SET search_path TO " + year.schemas.master + ',' + year.schemas.slip).toUtf8();
    PQclear(PQexec(conn, path.constData()));
    auto exec = [&](const char *sql, std::initializer_list<QByteArray> params) {
        std::vector<const char *> values;
        for (const QByteArray &p : params) values.push_back(p.constData());
        PGresult *r = PQexecParams(conn, sql, int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
        PQclear(r);
    };
    for (auto _ : state) {
        const QByteArray number = QByteArray::number(qlonglong(year.nextNumber++));
        PQclear(PQexec(conn, "BEGIN"));
        exec("INSERT INTO dur (dno, hizuke, tancode, tbncode, torcode, tekiyo, sno, kubun, noucode, takcode, koguchi, "
             "point, eigcode) VALUES ($1, '2024-06-10', 0, 1, 10, ' ', 0, 0, 0, 0, 0, 0, 1)",
             {number});
        for (int e = 1; e <= LinesSaved; ++e)
            exec("INSERT INTO dud (dno, eda, kubun, hizuke, hincode, hinnamae, sizcode, siznamae, tnicode, suu, stanka, "
                 "sgaku, utanka, ugaku, torcode, zeigaku, zeiflag, eigcode, getudo, thiflag) VALUES ($1, $2, 0, "
                 "'2024-06-10', $3, '商品', '0000000000000', ' ', 1, $4, 500, $5, 1000, $6, 10, $7, 1, 1, 6, -1)",
                 {number, QByteArray::number(e), QByteArray::number(1000 + e).rightJustified(13, '0'),
                  QByteArray::number(e), QByteArray::number(e * 500), QByteArray::number(e * 1000),
                  QByteArray::number(e * 100)});
        PQclear(PQexec(conn, "COMMIT"));
    }
    PQfinish(conn);
}
BENCHMARK(BM_PlainLibpqInsertOf30Lines)->Unit(benchmark::kMillisecond);

// One workstation's slip: its number from the counter row, a header and
// three lines, one transaction. The header and lines go out with the
// commit, so the counter row is held for one round trip.
void saveCountedSlip(db::Database &db) {
    db::Transaction tx(db);
    const long number = SlipCounters::take(db, QStringLiteral("Dur"), 1);
    db.executeLater(QStringLiteral("INSERT INTO Dur (Dno, Hizuke, TorCode, EigCode) VALUES (?, '2024-06-10', 10, 1)"),
                    {qlonglong(number)});
    for (int e = 1; e <= 3; ++e)
        db.executeLater(QStringLiteral("INSERT INTO Dud (Dno, Eda, HinCode, Suu, UTanka, EigCode, ThiFlag) "
                                       "VALUES (?, ?, 'A', 1, 1000, 1, -1)"),
                        {qlonglong(number), e});
    tx.commit();
}

void BM_WorkstationsSavingAtOnce(benchmark::State &state) {
    if (skipWithoutServer(state)) return;
    Year &year = Year::get();
    const int workstations = int(state.range(0));
    std::vector<db::DatabasePtr> connections;
    for (int w = 0; w < workstations; ++w) connections.push_back(year.connect());
    // The reference above stored slips without the counter: start past them.
    SlipCounters::raise(*MasterDB, QStringLiteral("Dur"), 1,
                        long(MasterDB->scalar(QStringLiteral("SELECT MAX(Dno) FROM Dur")).toLongLong()) + 1);
    std::atomic<bool> failed{false};
    for (auto _ : state) {
        const qlonglong before = MasterDB->scalar(QStringLiteral("SELECT count(*) FROM Dur")).toLongLong();
        std::vector<std::thread> threads;
        for (int w = 0; w < workstations; ++w)
            threads.emplace_back([&, w] {
                try {
                    for (int i = 0; i < SlipsPerWorkstation; ++i) saveCountedSlip(*connections[w]);
                } catch (const db::DbError &) {
                    failed = true;
                }
            });
        for (std::thread &t : threads) t.join();
        state.PauseTiming();
        const qlonglong added = MasterDB->scalar(QStringLiteral("SELECT count(*) FROM Dur")).toLongLong() - before;
        if (failed || added != qlonglong(workstations) * SlipsPerWorkstation)
            state.SkipWithError("slips were lost or numbers shared");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * workstations * SlipsPerWorkstation);
}
BENCHMARK(BM_WorkstationsSavingAtOnce)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
