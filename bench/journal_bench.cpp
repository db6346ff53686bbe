// The journal file of one month on a year of 1,000,000 sales lines
// (100,000 slips of 10 lines), 10,000 customers, 1,000 suppliers with
// 100,000 purchase lines and 120,000 receipts, against the plain GROUP BY
// over the month's lines joined with Tor and Sir plus a read of its
// receipts and payments.

#include "accounting/JournalFile.h"
#include "foundation/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zv;
using namespace zv::accounting;

namespace {

// The counts divide evenly: partners are dealt out as n % count + 1, so each customer gets 100,000
// / 10,000 = 10 sales slips and 12 receipts, and each supplier 10 purchase slips. Counts that
// leave a remainder give some partners one more than others.
constexpr int Customers = 10000;
constexpr int Suppliers = 1000;
constexpr int SalesSlips = 100000;
constexpr int PurchaseSlips = 10000;
constexpr int Receipts = 120000;

// Holds the temporary folder with both database files and leaves the program's globals, MasterDB
// among them, pointing at them. Both benchmarks work on this one year, so whatever one changes in
// it the other sees.
class Year {
public:
    // Built at the first call and kept until the program ends, since the library may call a
    // benchmark function several times while it settles the iteration count.
    static Year &get() {
        static Year year;
        return year;
    }
    QString folder() const { return dir_.path(); }

private:
    Year() {
        const QString master = QDir(dir_.path()).filePath(QStringLiteral("MASTER.MDB"));
        const QString slip = QDir(dir_.path()).filePath(QStringLiteral("SLIP.MDB"));
        db::createDatabase(master, db::DbKind::Master, QStringLiteral(ZORVEK_SCHEMA_DIR));
        db::createDatabase(slip, db::DbKind::Slip, QStringLiteral(ZORVEK_SCHEMA_DIR));
        MasterDB = db::Database::open(master);
        // With the second file attached to the same connection, one SQL statement can join tables
        // of both, and generate() can fill both through MasterDB.
        MasterDB->attach(slip, QStringLiteral("slip"));
        gNendo = 2024;
        // Has to agree with the EigCode 1 that generate() writes into every slip, line and
        // receipt.
        gEigCode = 1;
        gCompanySime = 31;
        gTaxRateBefore = Currency(8);
        gTaxRateAfter = Currency(10);
        gTaxChangeDate = QDate(2019, 9, 30);
        // Works through the global MasterDB, so it can run only after the open and the attach
        // above.
        generate();
        // Leaves the full path of the CSV, inside the same temporary folder, in the file named by
        // JournalPathFile. The QFile closes when the constructor returns, so the text is written
        // out before a benchmark starts.
        QFile path(QDir(dir_.path()).filePath(JournalPathFile));
        path.open(QIODevice::WriteOnly);
        path.write(QDir(dir_.path()).filePath(QStringLiteral("yayoi.csv")).toUtf8());
    }

    // Slips spread evenly over the twelve months of 2024; every partner
    // closes on the 20th.
    static void generate() {
        db::Database &db = *MasterDB;
        // One transaction spans all the inserts, about 1.34 million rows, so they share a single
        // commit.
        db::Transaction tx(db);
        // Counts n from 1 up to %1. Each insert below puts it in front of its SELECT and turns
        // every n into one row.
        const QString seq = QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq "
                                           "WHERE n < %1) ");
        const QString month = QStringLiteral("printf('2024-%02d-%02d', (n % 12) + 1, (n % 28) + 1)");
        db.execute(seq.arg(Customers) + QStringLiteral("INSERT INTO Tor (Code, Ryaku, Sime, Zeituuchi, HsuType, Hsu) "
                                                       "SELECT n, '得意先' || n, 20, 1 + n % 3, 1, 1 FROM seq"));
        db.execute(seq.arg(Suppliers) + QStringLiteral("INSERT INTO Sir (Code, Ryaku, Sime, SimeFlag, Zeituuchi) "
                                                       "SELECT n, '仕入先' || n, 20, 2, 3 FROM seq"));
        db.execute(seq.arg(SalesSlips) + QStringLiteral("INSERT INTO Dur (Dno, Hizuke, TorCode, Kubun, EigCode) "
                                                        "SELECT n, %1, n % %2 + 1, n % 2, 1 FROM seq")
                                             .arg(month)
                                             .arg(Customers));
        db.execute(seq.arg(SalesSlips * 10) +
                   QStringLiteral("INSERT INTO Dud (Dno, Eda, Kubun, UGaku, ZeiGaku, ZeiFlag, TorCode, EigCode) "
                                  "SELECT (n - 1) / 10 + 1, (n - 1) % 10 + 1, n % 4, 1000, 100, 1 + n % 3, 0, 1 "
                                  "FROM seq"));
        db.execute(seq.arg(PurchaseSlips) + QStringLiteral("INSERT INTO Dsr (Dno, Hizuke, SirCode, Kubun, EigCode) "
                                                           "SELECT n, %1, n % %2 + 1, 0, 1 FROM seq")
                                                .arg(month)
                                                .arg(Suppliers));
        // Numbered like the sales lines, again with the partner code left at 0: the supplier
        // stands in Dsr.
        db.execute(seq.arg(PurchaseSlips * 10) +
                   QStringLiteral("INSERT INTO Dsd (Dno, Eda, Kubun, UGaku, ZeiGaku, ZeiFlag, SirCode, EigCode) "
                                  "SELECT (n - 1) / 10 + 1, (n - 1) % 10 + 1, 0, 500, 50, 1, 0, 1 FROM seq"));
        db.execute(seq.arg(Receipts) + QStringLiteral("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, Kubun, Nnaiyo, NGaku, "
                                                      "Getudo, EigCode) SELECT n, 1, %1, n % %2 + 1, 1 + n % 6, "
                                                      "'入金', 1000, 1, 1 FROM seq")
                                           .arg(month)
                                           .arg(Customers));
        tx.commit();
    }

    // Deletes the folder with everything in it when the Year is destroyed, so nothing may rely on
    // these files after that.
    QTemporaryDir dir_;
};

// Runs from the day after one closing on the 20th to the next, both days included. The 20 matches
// the Sime given to all customers and suppliers.
const JournalPeriod June{QDate(2024, 5, 21), QDate(2024, 6, 20), 20, 1};

void BM_JournalMonth(benchmark::State &state) {
    // Fetched ahead of the loop so that building the year is not timed.
    const QString folder = Year::get().folder();
    const QString previous = QDir::currentPath();
    // The current folder belongs to the whole process, so the old one is put back after the loop.
    QDir::setCurrent(folder);
    for (auto _ : state) {
        const JournalOutcome out = WriteJournalFile(June);
        if (!out.written) state.SkipWithError(out.message.toStdString().c_str());
    }
    QDir::setCurrent(previous);
}
BENCHMARK(BM_JournalMonth)->Unit(benchmark::kMillisecond);

// Reference: the month's lines grouped by partner, joined with Tor and
// Sir, and the month's receipts and payments read.
void BM_JournalMonthPlainSql(benchmark::State &state) {
    // Called for its effect alone: it opens MasterDB and fills the year when this benchmark is the
    // first or only one to run.
    Year::get();
    // Each of the four queries has two placeholders, start before end, so one list serves them
    // all.
    const QVariantList range{db::dateParam(June.start), db::dateParam(June.end)};
    for (auto _ : state) {
        int rows = 0;
        // Stepping through every row makes the reference pay for fetching the results, and handing
        // the count to DoNotOptimize keeps it in use.
        const auto count = [&](const db::Recordset &) { ++rows; };
        // Grouped by the slip's TorCode, as the lines carry 0. The date test is on the slip too,
        // so a line counts whenever its slip falls in the period.
        MasterDB->forEachRow(QStringLiteral("SELECT h.TorCode, t.Ryaku, SUM(d.UGaku), SUM(d.ZeiGaku) FROM Dud d "
                                            "JOIN Dur h ON h.EigCode = d.EigCode AND h.Dno = d.Dno "
                                            "JOIN Tor t ON t.Code = h.TorCode WHERE h.EigCode = 1 AND h.Hizuke >= ? "
                                            "AND h.Hizuke <= ? AND t.Sime = 20 GROUP BY h.TorCode, t.Ryaku"),
                             range, count);
        MasterDB->forEachRow(QStringLiteral("SELECT h.SirCode, s.Ryaku, SUM(d.UGaku), SUM(d.ZeiGaku) FROM Dsd d "
                                            "JOIN Dsr h ON h.EigCode = d.EigCode AND h.Dno = d.Dno "
                                            "JOIN Sir s ON s.Code = h.SirCode WHERE h.EigCode = 1 AND h.Hizuke >= ? "
                                            "AND h.Hizuke <= ? AND s.Sime = 20 GROUP BY h.SirCode, s.Ryaku"),
                             range, count);
        MasterDB->forEachRow(QStringLiteral("SELECT * FROM Dny WHERE EigCode = 1 AND Hizuke >= ? AND Hizuke <= ?"), range,
                             count);
        MasterDB->forEachRow(QStringLiteral("SELECT * FROM Dsh WHERE EigCode = 1 AND Hizuke >= ? AND Hizuke <= ?"), range,
                             count);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_JournalMonthPlainSql)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
