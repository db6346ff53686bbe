// Putting a year's files onto a server (zorvek-makedb --copy) on the
// server of ZORVEK_TEST_SERVER: a year of 21,500 sales slips of 10 lines
// (236,500 rows), copied into a year of its own that is dropped after each
// run. The rows go in multi-row batches, so the time follows the rows,
// not a round trip per row.

#include "GeneratedYear.h"

#include "platform/db/ServerCopy.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace zv;

namespace {

QString server() { return qEnvironmentVariable("ZORVEK_TEST_SERVER"); }

const bench::GeneratedYear &filesYear() {
    static const auto year = [] {
        auto y = std::make_unique<bench::GeneratedYear>();
        auto db = db::Database::open(y->slip());
        y->addSalesSlips(*db, 21500, 10);
        return y;
    }();
    return *year;
}

void BM_CopyAYearOntoTheServer(benchmark::State &state) {
    if (server().isEmpty()) {
        state.SkipWithError("no test server: ZORVEK_TEST_SERVER is not set");
        return;
    }
    const bench::GeneratedYear &files = filesYear();
    const QString tag = QStringLiteral("copybench%1").arg(QCoreApplication::applicationPid());
    const db::ServerSchemas schemas{tag + QStringLiteral("_master"), tag + QStringLiteral("_slip")};
    auto connection = db::Database::connect(server());
    const QString drop = QStringLiteral("DROP SCHEMA IF EXISTS %1, %2 CASCADE")
                             .arg(db::quoteIdent(schemas.master), db::quoteIdent(schemas.slip));
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        connection->execute(drop);
        state.ResumeTiming();
        rows = db::copyYearToServer({files.master(), files.slip()}, *connection, schemas,
                                    QStringLiteral(ZORVEK_SCHEMA_DIR));
    }
    connection->execute(drop);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_CopyAYearOntoTheServer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
