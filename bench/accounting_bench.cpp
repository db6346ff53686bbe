// Accounting runs on a year of 1,000,000 sales lines (100,000 slips of 10
// lines), 10,000 customers (2,000 with two delivery places, one billed
// with the customer, one separately), 1,000 suppliers with 100,000
// purchase lines and 120,000 receipts:
// - the journal file of one month, in turn with the plain GROUP BY over
//   the month's lines joined with Tor and Sir plus a read of its receipts
//   and payments;
// - the rebuild of one accounting month, against a plain SQL script doing
//   the same (zero the month, one grouped upsert per step, one UPDATE per
//   later month).

#include "accounting/AccountingMonths.h"
#include "accounting/JournalFile.h"
#include "GeneratedYear.h"
#include "foundation/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "Paired.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

using namespace zv;
using namespace zv::accounting;

namespace {

constexpr int Customers = 10000;
constexpr int Suppliers = 1000;
constexpr int SalesSlips = 100000;
constexpr int PurchaseSlips = 10000;
constexpr int Receipts = 120000;
constexpr int CustomersWithPlaces = 2000;

class Year : public bench::GeneratedYear {
public:
    static Year &get() {
        static Year year;
        return year;
    }

private:
    Year() {
        open();
        gFiscalStartDate = QStringLiteral("2024/04/01");
        gCompanySime = 31;
        gTaxRateBefore = Currency(8);
        gTaxRateAfter = Currency(10);
        gTaxChangeDate = QDate(2019, 9, 30);
        generate();
        QFile path(QDir(folder()).filePath(JournalPathFile));
        path.open(QIODevice::WriteOnly);
        path.write(QDir(folder()).filePath(QStringLiteral("yayoi.csv")).toUtf8());
    }

    // Slips spread evenly over the twelve months of 2024; every partner
    // closes on the 20th.
    static void generate() {
        db::Database &db = *MasterDB;
        db::Transaction tx(db);
        const QString seq = QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq "
                                           "WHERE n < %1) ");
        const QString month = QStringLiteral("printf('2024-%02d-%02d', (n % 12) + 1, (n % 28) + 1)");
        db.execute(seq.arg(Customers) + QStringLiteral("INSERT INTO Tor (Code, Ryaku, Sime, Zeituuchi, HsuType, Hsu) "
                                                       "SELECT n, '得意先' || n, 20, 1 + n % 3, 1, 1 FROM seq"));
        db.execute(seq.arg(Suppliers) + QStringLiteral("INSERT INTO Sir (Code, Ryaku, Sime, SimeFlag, Zeituuchi) "
                                                       "SELECT n, '仕入先' || n, 20, 2, 3 FROM seq"));
        db.execute(seq.arg(CustomersWithPlaces) +
                   QStringLiteral("INSERT INTO Nou (TorCode, Code, Ryaku, SeiFlag) SELECT n, 1, '本店', 1 FROM seq "
                                  "UNION ALL SELECT n, 2, '支店', 2 FROM seq"));
        // Slips of customers with places go to place 0, 1 or 2 in turn.
        db.execute(seq.arg(SalesSlips) +
                   QStringLiteral("INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, Kubun, EigCode) "
                                  "SELECT n, %1, n % %2 + 1, CASE WHEN n % %2 < %3 THEN n % 3 ELSE 0 END, n % 2, 1 "
                                  "FROM seq")
                       .arg(month)
                       .arg(Customers)
                       .arg(CustomersWithPlaces));
        db.execute(seq.arg(SalesSlips * 10) +
                   QStringLiteral("INSERT INTO Dud (Dno, Eda, Hizuke, Kubun, UGaku, ZeiGaku, ZeiFlag, TorCode, EigCode) "
                                  "SELECT h.Dno, (n - 1) % 10 + 1, h.Hizuke, n % 4, 1000, 100, 1 + n % 3, h.TorCode, 1 "
                                  "FROM seq JOIN Dur h ON h.Dno = (n - 1) / 10 + 1"));
        db.execute(seq.arg(PurchaseSlips) + QStringLiteral("INSERT INTO Dsr (Dno, Hizuke, SirCode, Kubun, EigCode) "
                                                           "SELECT n, %1, n % %2 + 1, 0, 1 FROM seq")
                                                .arg(month)
                                                .arg(Suppliers));
        db.execute(seq.arg(PurchaseSlips * 10) +
                   QStringLiteral("INSERT INTO Dsd (Dno, Eda, Kubun, UGaku, ZeiGaku, ZeiFlag, SirCode, EigCode) "
                                  "SELECT (n - 1) / 10 + 1, (n - 1) % 10 + 1, 0, 500, 50, 1, 0, 1 FROM seq"));
        db.execute(seq.arg(Receipts) + QStringLiteral("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, Kubun, Nnaiyo, NGaku, "
                                                      "Getudo, EigCode, NouCode) SELECT n, 1, %1, n % %2 + 1, "
                                                      "1 + n % 6, '入金', 1000, 1, 1, 0 FROM seq")
                                           .arg(month)
                                           .arg(Customers));
        tx.commit();
    }

};

const JournalPeriod June{QDate(2024, 5, 21), QDate(2024, 6, 20), 20, 1};

// Reference: the month's lines grouped by partner, from the partners of
// the closing day through the slips' partner index to their lines (the
// plan the month's share of the year asks for), plus a read of its
// receipts and payments. Target: the program within 1.5x (it also writes
// the file).
void journalReference() {
    const QVariantList range{db::dateParam(June.start), db::dateParam(June.end)};
    int rows = 0;
    const auto count = [&](const db::Recordset &) { ++rows; };
    MasterDB->forEachRow(QStringLiteral("SELECT h.TorCode, t.Ryaku, SUM(d.UGaku), SUM(d.ZeiGaku) FROM Tor t "
                                        "CROSS JOIN Dur h CROSS JOIN Dud d WHERE h.TorCode = t.Code "
                                        "AND d.EigCode = h.EigCode AND d.Dno = h.Dno AND h.EigCode = 1 "
                                        "AND h.Hizuke >= ? AND h.Hizuke <= ? AND t.Sime = 20 GROUP BY h.TorCode, t.Ryaku"),
                         range, count);
    MasterDB->forEachRow(QStringLiteral("SELECT h.SirCode, s.Ryaku, SUM(d.UGaku), SUM(d.ZeiGaku) FROM Sir s "
                                        "CROSS JOIN Dsr h CROSS JOIN Dsd d WHERE h.SirCode = s.Code "
                                        "AND d.EigCode = h.EigCode AND d.Dno = h.Dno AND h.EigCode = 1 "
                                        "AND h.Hizuke >= ? AND h.Hizuke <= ? AND s.Sime = 20 GROUP BY h.SirCode, s.Ryaku"),
                         range, count);
    MasterDB->forEachRow(QStringLiteral("SELECT * FROM Dny WHERE EigCode = 1 AND Hizuke >= ? AND Hizuke <= ?"), range,
                         count);
    MasterDB->forEachRow(QStringLiteral("SELECT * FROM Dsh WHERE EigCode = 1 AND Hizuke >= ? AND Hizuke <= ?"), range,
                         count);
    benchmark::DoNotOptimize(rows);
}

void BM_JournalMonth(benchmark::State &state) {
    const QString folder = Year::get().folder();
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    bench::runPaired(
        state, 1.5,
        [&state] {
            const JournalOutcome out = WriteJournalFile(June);
            if (!out.written) state.SkipWithError(out.message.toStdString().c_str());
        },
        journalReference);
    QDir::setCurrent(previous);
}
BENCHMARK(BM_JournalMonth)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reference: the same month as a plain script in one transaction.
void accountingMonthReference() {
    const QVariantList june{QStringLiteral("2024-06-01"), QStringLiteral("2024-06-30")};
    const QString upsert = QStringLiteral(
        "INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, %1) "
        "SELECT TorCode, NouCode, 1, 206, 0, %2 FROM (%3) AS g WHERE true "
        "ON CONFLICT (TorCode, NouCode, EigCode, Getudo) DO UPDATE SET %4");
    const QString sales = QStringLiteral(
        "SELECT d.TorCode, h.NouCode, SUM(CASE WHEN d.Kubun = 0 THEN d.UGaku ELSE 0 END) AS a, "
        "SUM(CASE WHEN d.Kubun = 1 THEN d.UGaku ELSE 0 END) AS b, SUM(d.ZeiGaku) AS z FROM Dud d "
        "JOIN Dur h ON h.EigCode = d.EigCode AND h.Dno = d.Dno WHERE d.EigCode = 1 AND d.Hizuke >= ? "
        "AND d.Hizuke <= ? GROUP BY d.TorCode, h.NouCode");
    const QString cash = QStringLiteral(
        "SELECT d.TorCode, h.NouCode, SUM(d.UGaku + d.ZeiGaku) AS c FROM Dud d JOIN Dur h ON h.EigCode = d.EigCode "
        "AND h.Dno = d.Dno WHERE d.EigCode = 1 AND d.Hizuke >= ? AND d.Hizuke <= ? AND h.Kubun = 1 "
        "GROUP BY d.TorCode, h.NouCode");
    const QString receipts = QStringLiteral(
        "SELECT TorCode, NouCode, SUM(NGaku) AS r FROM Dny WHERE EigCode = 1 AND Hizuke >= ? AND Hizuke <= ? "
        "GROUP BY TorCode, NouCode");
    db::Transaction tx(*MasterDB);
    MasterDB->execute(QStringLiteral("UPDATE TtoD SET Gaku=0, HGaku=0, Zeigaku=0, KTotal=0, Genkin=0, NTotal=0 "
                                     "WHERE Getudo=206 AND EigCode=1"));
    MasterDB->execute(upsert.arg(QStringLiteral("Gaku, HGaku, Zeigaku, KTotal"), QStringLiteral("a, b, z, a + b"),
                                 sales,
                                 QStringLiteral("Gaku = excluded.Gaku, HGaku = excluded.HGaku, "
                                                "Zeigaku = excluded.Zeigaku, KTotal = excluded.KTotal")),
                      june);
    MasterDB->execute(upsert.arg(QStringLiteral("Genkin, NTotal"), QStringLiteral("c, c"), cash,
                                 QStringLiteral("Genkin = Genkin + excluded.Genkin, NTotal = NTotal + excluded.NTotal")),
                      june);
    MasterDB->execute(upsert.arg(QStringLiteral("Furikomi, NTotal"), QStringLiteral("r, r"), receipts,
                                 QStringLiteral("Furikomi = excluded.Furikomi, NTotal = NTotal + excluded.NTotal")),
                      june);
    for (int g : {207, 208, 209, 210, 211, 212, 201, 202, 203}) {
        const int previous = g == 201 ? 212 : g - 1;
        MasterDB->execute(QStringLiteral("UPDATE TtoD SET Zenkaigaku = (SELECT p.Zenkaigaku + p.KTotal + p.Zeigaku "
                                         "- p.NTotal FROM TtoD p WHERE p.TorCode = TtoD.TorCode AND p.NouCode = "
                                         "TtoD.NouCode AND p.EigCode = TtoD.EigCode AND p.Getudo = %1) "
                                         "WHERE Getudo = %2 AND EigCode = 1")
                              .arg(previous)
                              .arg(g));
    }
    tx.commit();
}

// Target: the program within 1.5x of the reference.
void BM_AccountingMonthRebuild(benchmark::State &state) {
    Year::get();
    bench::runPaired(
        state, 1.5,
        [&state] {
            const RebuildOutcome out = RebuildAccountingMonth(6);
            if (!out.done) state.SkipWithError(out.message.toStdString().c_str());
        },
        accountingMonthReference);
}
BENCHMARK(BM_AccountingMonthRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
