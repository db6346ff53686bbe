// Putting a year's files onto a server (zorvek-makedb --copy) on the
// server of ZORVEK_TEST_SERVER: a small shop's year (ShopYear.h: 2,000
// customers, 10,000 products of 100 makers with two sizes each, 16,800
// sales slips of ten lines, 12,000 receipts; about 237,000 rows), copied
// into a year of its own that is dropped after each run. The rows go in
// multi-row batches, so the time follows the rows, not a round trip per
// row. Before timing, a first copy must leave the server's year holding,
// table by table, as many rows as the files.

#include "GeneratedYear.h"
#include "ShopYear.h"

#include "foundation/Session.h"
#include "platform/db/ServerCopy.h"

#include <QCoreApplication>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <memory>

using namespace zv;

namespace {

QString server() { return qEnvironmentVariable("ZORVEK_TEST_SERVER"); }

bench::ShopShape smallShop() {
    bench::ShopShape shape;
    shape.customers = 2000;
    shape.makers = 100;
    shape.products = 10000;
    shape.suppliers = 50;
    shape.slips = 16800;
    shape.receipts = 12000;
    return shape;
}

// The small shop's year, its files closed.
const bench::GeneratedYear &filesYear() {
    static const auto year = [] {
        auto y = std::make_unique<bench::GeneratedYear>();
        Session s = y->open();
        bench::fillShopYear(*s.MasterDB, 2024, smallShop());
        return y;
    }();
    return *year;
}

// The tables whose rows the server's year and the file count differently,
// each with both counts; `rows` gets the file's rows of the tables the
// server's year has.
QStringList differingCounts(db::Database &file, db::Database &server, const QString &schema, qint64 &rows) {
    const QStringList onServer = server.tableNames(schema);
    QStringList differing;
    for (const QString &table : file.tableNames()) {
        const qint64 own = file.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::quoteIdent(table))).toLongLong();
        if (!onServer.contains(table.toLower())) {
            if (own > 0) differing << QStringLiteral("%1 (%2 rows, not on the server)").arg(table).arg(own);
            continue;
        }
        const qint64 copied = server.scalar(QStringLiteral("SELECT COUNT(*) FROM %1.%2")
                                                .arg(db::quoteIdent(schema.toLower()), db::quoteIdent(table.toLower())))
                                  .toLongLong();
        if (copied != own) differing << QStringLiteral("%1 (%2 rows, %3 on the server)").arg(table).arg(own).arg(copied);
        rows += own;
    }
    return differing;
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
    const db::YearFiles year{files.master(), files.slip()};

    // The check: one copy, its tables counted on both sides.
    connection->execute(drop);
    const qint64 copied = db::copyYearToServer(year, *connection, schemas, QStringLiteral(ZORVEK_SCHEMA_DIR));
    qint64 rows = 0;
    QStringList differing = differingCounts(*db::Database::open(files.master(), db::OpenMode::ReadOnly), *connection,
                                            schemas.master, rows);
    differing << differingCounts(*db::Database::open(files.slip(), db::OpenMode::ReadOnly), *connection, schemas.slip,
                                 rows);
    if (rows != copied) differing << QStringLiteral("%1 rows in the files, %2 copied").arg(rows).arg(copied);
    if (!differing.isEmpty()) {
        connection->execute(drop);
        state.SkipWithError(("the server's year differs from the files: " + differing.join(QStringLiteral(", ")))
                                .toStdString()
                                .c_str());
        return;
    }

    for (auto _ : state) {
        state.PauseTiming();
        connection->execute(drop);
        state.ResumeTiming();
        rows = db::copyYearToServer(year, *connection, schemas, QStringLiteral(ZORVEK_SCHEMA_DIR));
    }
    connection->execute(drop);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_CopyAYearOntoTheServer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
