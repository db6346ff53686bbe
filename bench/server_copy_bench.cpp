// Putting a year's files onto a server (zorvek-makedb --copy) on the
// server of ZORVEK_TEST_SERVER: a small shop's year (ShopYear.h: 2,000
// customers, 10,000 products of 100 makers with two sizes each, 16,800
// sales slips of ten lines, 12,000 receipts; about 237,000 rows), copied
// into a year of its own that is dropped after each run. Each table's
// rows are streamed in by the server's bulk load while they are read, so
// the time follows the rows, not a round trip per row. Timed in turn with
// its reference: the same year made from the
// schema, then every table's rows (the columns both sides have) streamed
// in with the server's own bulk load (COPY, one per table) in one
// transaction, the row numbers continued after them. Before timing, a
// first copy of each must leave the server's years holding the same rows,
// table by table, and as many as the files. Target: the copy within 1.5x.

#include "BenchCheck.h"
#include "GeneratedYear.h"
#include "Paired.h"
#include "SameTables.h"
#include "ShopYear.h"

#include "foundation/Session.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/ServerCopy.h"

#include <QCoreApplication>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <memory>

using namespace zv;

namespace {

QString server() { return qEnvironmentVariable("ZORVEK_TEST_SERVER"); }

bench::ShopShape smallShop() {
    bench::ShopShape shape;
    shape.customers = bench::sized(2000, 50);
    shape.makers = bench::sized(100, 50);
    shape.products = bench::sized(10000, 50);
    shape.suppliers = bench::sized(50, 50);
    shape.slips = bench::sized(16800, 50);
    shape.receipts = bench::sized(12000, 50);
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

// The tables of two years on the server whose rows differ, each with the
// rows found in only one of them.
QStringList differingYears(db::Database &server, const db::ServerSchemas &year, const db::ServerSchemas &other) {
    QStringList differing;
    for (const auto &[schema, otherSchema] : {std::pair{year.master, other.master}, std::pair{year.slip, other.slip}})
        for (const QString &table : server.tableNames(schema)) {
            const qlonglong rows = bench::rowsInOnlyOne(
                server, db::quoteIdent(schema.toLower()) + u'.' + db::quoteIdent(table),
                db::quoteIdent(otherSchema.toLower()) + u'.' + db::quoteIdent(table));
            if (rows != 0) differing << QStringLiteral("%1 (%2 rows)").arg(table).arg(rows);
        }
    return differing;
}

// A value as the bulk load's text form takes it: \N for Null, a text with
// its backslashes, tabs and line breaks escaped.
void appendCopyValue(QByteArray &line, const QVariant &v) {
    if (v.isNull()) {
        line += "\\N";
        return;
    }
    if (v.typeId() == QMetaType::LongLong) {
        line += QByteArray::number(v.toLongLong());
        return;
    }
    if (v.typeId() == QMetaType::Double) {
        line += QByteArray::number(v.toDouble(), 'g', 17);
        return;
    }
    for (const char c : v.toString().toUtf8()) {
        switch (c) {
        case '\\': line += "\\\\"; break;
        case '\t': line += "\\t"; break;
        case '\n': line += "\\n"; break;
        case '\r': line += "\\r"; break;
        default: line += c;
        }
    }
}

// Reference: the year made from the schema (its installation's rows
// removed); then in one transaction every table of both files streamed in
// by one COPY of the columns both sides have, the row numbers continued
// after the copied ones. False with the server's message when it failed.
bool plainCopy(const bench::GeneratedYear &files, const db::ServerSchemas &year, QString &why) {
    {
        auto connection = db::Database::connect(server());
        db::createServerYear(*connection, year, QStringLiteral(ZORVEK_SCHEMA_DIR));
    }
    PGconn *conn = PQconnectdb(server().toUtf8().constData());
    const auto run = [&](const QString &sql) {
        PGresult *r = PQexec(conn, sql.toUtf8().constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        if (!ok && why.isEmpty()) why = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        return ok;
    };
    run(QStringLiteral("BEGIN"));
    for (const auto &[path, schema] : {std::pair{files.master(), year.master}, std::pair{files.slip(), year.slip}}) {
        auto file = db::Database::open(path, db::OpenMode::ReadOnly);
        auto target = db::Database::connect(server());
        const QStringList onServer = target->tableNames(schema);
        for (const QString &table : onServer) run(QStringLiteral("DELETE FROM %1.%2").arg(schema.toLower(), table));
        for (const QString &table : file->tableNames()) {
            if (!onServer.contains(table.toLower())) continue;
            QStringList serverColumns;
            target->forEachRow(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = ? "
                                              "AND table_name = ?"),
                               {schema.toLower(), table.toLower()},
                               [&serverColumns](const db::Recordset &r) { serverColumns << r.valueAt(0).toString(); });
            QStringList columns;
            file->forEachRow(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table},
                             [&](const db::Recordset &r) {
                                 if (serverColumns.contains(r.valueAt(0).toString().toLower())) columns << r.valueAt(0).toString();
                             });
            if (columns.isEmpty()) continue;
            const QString target = schema.toLower() + u'.' + table.toLower();
            run(QStringLiteral("COPY %1 (%2) FROM STDIN").arg(target, columns.join(u',').toLower()));
            QByteArray piece;
            file->forEachRow(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(u','), db::quoteIdent(table)), {},
                             [&](const db::Recordset &r) {
                                 for (int c = 0; c < columns.size(); ++c) {
                                     if (c > 0) piece += '\t';
                                     appendCopyValue(piece, r.valueAt(c));
                                 }
                                 piece += '\n';
                                 if (piece.size() > (1 << 16)) {
                                     PQputCopyData(conn, piece.constData(), int(piece.size()));
                                     piece.resize(0);
                                 }
                             });
            PQputCopyData(conn, piece.constData(), int(piece.size()));
            PQputCopyEnd(conn, nullptr);
            while (PGresult *r = PQgetResult(conn)) {
                if (PQresultStatus(r) != PGRES_COMMAND_OK && why.isEmpty()) why = QString::fromUtf8(PQresultErrorMessage(r));
                PQclear(r);
            }
            if (columns.contains(db::RowNumberColumn))
                run(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', 'rowno'), COALESCE(MAX(rowno), 0) + 1, false) "
                                   "FROM %1")
                        .arg(target));
        }
    }
    run(QStringLiteral("COMMIT"));
    PQfinish(conn);
    return why.isEmpty();
}

void BM_CopyAYearOntoTheServer(benchmark::State &state) {
    if (server().isEmpty()) {
        bench::notRun(state, "no test server (ZORVEK_TEST_SERVER is not set)");
        return;
    }
    const bench::GeneratedYear &files = filesYear();
    const QString tag = QStringLiteral("copybench%1").arg(QCoreApplication::applicationPid());
    const db::ServerSchemas schemas{tag + QStringLiteral("_master"), tag + QStringLiteral("_slip")};
    const db::ServerSchemas referenceSchemas{tag + QStringLiteral("_refmaster"), tag + QStringLiteral("_refslip")};
    auto connection = db::Database::connect(server());
    const auto dropOf = [&connection](const db::ServerSchemas &year) {
        return [&connection, year] {
            connection->execute(QStringLiteral("DROP SCHEMA IF EXISTS %1, %2 CASCADE")
                                    .arg(db::quoteIdent(year.master), db::quoteIdent(year.slip)));
        };
    };
    const auto drop = dropOf(schemas), dropReference = dropOf(referenceSchemas);
    const db::YearFiles year{files.master(), files.slip()};
    qint64 rows = 0;
    QString why;
    const auto program = [&] { rows = db::copyYearToServer(year, *connection, schemas, QStringLiteral(ZORVEK_SCHEMA_DIR)); };
    const auto reference = [&] { plainCopy(files, referenceSchemas, why); };

    // The check: one copy of each, the program's tables counted against
    // the files, and both years' rows compared table by table.
    drop();
    dropReference();
    program();
    reference();
    qint64 fileRows = 0;
    QStringList differing = differingCounts(*db::Database::open(files.master(), db::OpenMode::ReadOnly), *connection,
                                            schemas.master, fileRows);
    differing << differingCounts(*db::Database::open(files.slip(), db::OpenMode::ReadOnly), *connection, schemas.slip,
                                 fileRows);
    if (fileRows != rows) differing << QStringLiteral("%1 rows in the files, %2 copied").arg(fileRows).arg(rows);
    if (!why.isEmpty()) differing << QStringLiteral("the reference failed: ") + why;
    differing << differingYears(*connection, schemas, referenceSchemas);
    if (bench::sameResults(state, differing)) {
        bench::runPaired(state, 1.5, drop, program, dropReference, reference);
        state.SetItemsProcessed(state.iterations() * rows);
    }
    drop();
    dropReference();
}
BENCHMARK(BM_CopyAYearOntoTheServer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

ZORVEK_BENCHMARK_MAIN()
