// The monthly invoice run of closing day 20 on a year of 10,000 customers
// (2,000 of them with two delivery places), 1,000,000 sales lines of
// which 100,000 fall in the invoiced month, and 10,000 receipts of the
// month. The run, with a form that reads each invoice's lines and amounts
// back, is timed against the plain SQL of the same figures; one standard
// invoice on the recording surface is timed in a year of 100 and one of
// 10,000 customers.

#include "billing/invoices/InvoiceAmounts.h"
#include "billing/invoices/InvoiceForms.h"
#include "billing/invoices/InvoiceRun.h"
#include "foundation/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

using namespace zv;

namespace {

constexpr int Month = 6;

// A year of `customers` customers, made once per size.
class Year {
public:
    static Year &get(int customers) {
        static std::map<int, std::unique_ptr<Year>> years;
        auto &year = years[customers];
        if (!year) year.reset(new Year(customers));
        MasterDB = year->db_;
        return *year;
    }

private:
    explicit Year(int customers) {
        const QString master = QDir(dir_.path()).filePath(QStringLiteral("MASTER.MDB"));
        const QString slip = QDir(dir_.path()).filePath(QStringLiteral("SLIP.MDB"));
        db::createDatabase(master, db::DbKind::Master, QStringLiteral(ZORVEK_SCHEMA_DIR));
        db::createDatabase(slip, db::DbKind::Slip, QStringLiteral(ZORVEK_SCHEMA_DIR));
        db_ = db::Database::open(master);
        db_->attach(slip, QStringLiteral("slip"));
        MasterDB = db_;
        gNendo = 2024;
        gFiscalStartMonth = 4;
        gEigCode = 1;
        generate(customers);
    }

    // Customers 1..n of closing day 20; the first fifth with places 1 and
    // 2. 20 slips of five lines per customer over the year (2 in the
    // month), each slip on place (slip % 3) of a customer with places;
    // one receipt per customer in the month; month rows for every account.
    static void generate(int n) {
        db::Database &db = *MasterDB;
        db::Transaction tx(db);
        const QString seq = QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq "
                                           "WHERE n < %1) ");
        const int withPlaces = n / 5;
        const int slips = n * 20;
        db.execute(QStringLiteral("INSERT INTO Eig (Code, Namae, SeikyuNo) VALUES (1, '本店', 1)"));
        db.execute(QStringLiteral("INSERT INTO Tni (Code, Namae) VALUES (1, '本')"));
        db.execute(seq.arg(n) + QStringLiteral("INSERT INTO Tor (Code, Namae, Tenmei, KeishoCode, Yubin, Addr1, Addr2, "
                                               "Sime, Zeituuchi) SELECT n, '得意先' || n, '', 1, '5300001', "
                                               "'大阪市北区', '梅田', 20, 1 FROM seq"));
        db.execute(seq.arg(withPlaces) + QStringLiteral("INSERT INTO Nou (TorCode, Code, Namae, SeiFlag) "
                                                        "SELECT n, p, '納品先' || p, 1 FROM seq, "
                                                        "(SELECT 1 AS p UNION ALL SELECT 2)"));
        db.execute(seq.arg(slips) + QStringLiteral(
                                        "INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, Tekiyo, EigCode) "
                                        "SELECT n, '2024-' || substr('0' || (((n - 1) / %1) % 12 + 1), -2) || '-10', "
                                        "(n - 1) % %1 + 1, CASE WHEN (n - 1) % %1 + 1 <= %2 THEN n % 3 ELSE 0 END, ' ', 1 "
                                        "FROM seq")
                                        .arg(n)
                                        .arg(withPlaces));
        db.execute(QStringLiteral("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, "
                                  "TniCode, Suu, UTanka, UGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag) "
                                  "SELECT Dno, e, 0, Hizuke, '0000000001001', '商品', '0000000000001', '720ml', 1, 1, "
                                  "1000, 1000, TorCode, 100, 1, 1, CAST(substr(Hizuke, 6, 2) AS INTEGER), 0 "
                                  "FROM Dur, (SELECT 1 AS e UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 "
                                  "UNION ALL SELECT 5)"));
        db.execute(seq.arg(n) + QStringLiteral("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, NouCode, Kubun, Nnaiyo, "
                                               "NGaku, Getudo, EigCode) SELECT n, 1, '2024-06-15', n, 0, 3, ' 振込 ', "
                                               "5000, 6, 1 FROM seq"));
        db.execute(QStringLiteral("INSERT INTO Tto (TorCode, NouCode, EigCode, NouNamae, SeiFlag) "
                                  "SELECT Code, 0, 1, ' ', 0 FROM Tor UNION ALL "
                                  "SELECT TorCode, Code, 1, Namae, SeiFlag FROM Nou"));
        db.execute(QStringLiteral("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, Gaku, KTotal, "
                                  "Zeigaku, Furikomi, NTotal) SELECT TorCode, NouCode, 1, 6, 5000, 90000, 90000, "
                                  "9000, 5000, 5000 FROM Tto"));
        tx.commit();
    }

    QTemporaryDir dir_;
    db::DatabasePtr db_;
};

// A form that reads each invoice's lines and amounts back.
bool readBack(invoices::InvoiceRun &run, long tor, long nou, int) {
    qint64 rows = 0;
    MasterDB->forEachRow(QStringLiteral("SELECT * FROM temp.Mei ORDER BY Hizuke IS NOT NULL, Hizuke, "
                                        "UriFlag IS NOT NULL, UriFlag, Dno, Eda"),
                         {}, [&rows](const db::Recordset &) { ++rows; });
    benchmark::DoNotOptimize(rows);
    benchmark::DoNotOptimize(run.SheetAmounts(tor, nou));
    return true;
}

void BM_InvoiceRun(benchmark::State &state) {
    Year::get(10000);
    invoices::InvoiceForms::Install(invoices::InvoiceForm::Layout1, &readBack);
    invoices::RunInput in;
    in.month = Month;
    in.closingDay = 20;
    in.issueDate = QDate(2024, 6, 25);
    in.choice.layout = 1;
    for (auto _ : state) {
        invoices::InvoiceRun run(in);
        benchmark::DoNotOptimize(run.SelectInvoiceCustomers());
    }
    invoices::InvoiceForms::Install(invoices::InvoiceForm::Layout1, {});
}
BENCHMARK(BM_InvoiceRun)->Unit(benchmark::kMillisecond)->Iterations(1);

// Reference: the same per-invoice figures in plain SQL, the month's lines
// by customer and place, the receipts by customer and place, the month rows.
void BM_InvoiceFiguresSql(benchmark::State &state) {
    Year::get(10000);
    for (auto _ : state) {
        qint64 rows = 0;
        const auto count = [&rows](const db::Recordset &) { ++rows; };
        MasterDB->forEachRow(QStringLiteral("SELECT Dur.TorCode, Dur.NouCode, COUNT(*), SUM(Dud.UGaku) FROM Dud "
                                            "INNER JOIN Dur ON Dud.Dno = Dur.Dno AND Dud.EigCode = Dur.EigCode "
                                            "WHERE Dud.Getudo = 6 AND Dud.EigCode = 1 GROUP BY Dur.TorCode, Dur.NouCode"),
                             {}, count);
        MasterDB->forEachRow(QStringLiteral("SELECT TorCode, NouCode, COUNT(*), SUM(NGaku) FROM Dny WHERE Getudo = 6 "
                                            "AND EigCode = 1 GROUP BY TorCode, NouCode"),
                             {}, count);
        MasterDB->forEachRow(QStringLiteral("SELECT * FROM Tto INNER JOIN TtoD ON Tto.TorCode = TtoD.TorCode "
                                            "AND Tto.NouCode = TtoD.NouCode AND Tto.EigCode = TtoD.EigCode "
                                            "WHERE TtoD.Getudo = 6 AND Tto.EigCode = 1"),
                             {}, count);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_InvoiceFiguresSql)->Unit(benchmark::kMillisecond);

// One standard invoice of 14 lines built on the recording surface, in a
// year of state.range(0) customers (the customer's number included).
void BM_Layout0Invoice(benchmark::State &state) {
    const int customers = int(state.range(0));
    Year::get(customers);
    // A customer without places: 2 slips of 5 lines in the month, a third
    // of 3 lines, and its receipt.
    const long customer = customers - 2;
    const qlonglong extra = qlonglong(customers) * 20 + 1;
    MasterDB->execute(QStringLiteral("INSERT OR IGNORE INTO Dur (Dno, Hizuke, TorCode, NouCode, Tekiyo, EigCode) "
                                     "VALUES (?, '2024-06-12', ?, 0, ' ', 1)"),
                      {extra, qlonglong(customer)});
    MasterDB->execute(QStringLiteral("INSERT OR IGNORE INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, "
                                     "SizNamae, TniCode, Suu, UTanka, UGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo, "
                                     "ThiFlag) SELECT ?, e, 0, '2024-06-12', '0000000001001', '商品', '0000000000001', "
                                     "'720ml', 1, 1, 1000, 1000, ?, 100, 1, 1, 6, 0 FROM (SELECT 1 AS e UNION ALL "
                                     "SELECT 2 UNION ALL SELECT 3)"),
                      {extra, qlonglong(customer)});
    invoices::RunInput in;
    in.month = Month;
    in.closingDay = 20;
    in.issueDate = QDate(2024, 6, 25);
    invoices::InvoiceRun run(in);
    for (auto _ : state) run.InvoiceCustomer(customer);
}
BENCHMARK(BM_Layout0Invoice)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
