// The monthly invoice run of closing day 20 (a third of the customers) on
// the shop's posted year (ShopYear.h: 10,000 customers, 2,000 of them
// with two delivery places, 1,000,000 sales lines, about 83,000 of them
// in the invoiced month, and 10,000 receipts of the month). The part of
// the run that reads the slip tables (the month's lines and receipts of
// the day's customers into the run's table) is timed in turn with the
// plain SQL writing the same rows, after both wrote the same rows. The
// whole run with a form that reads each invoice's lines and amounts back,
// layout 9's screen (two Mei fills per customer), layout 5 on a dot
// printer (the slips of each invoice, grouped) and one standard invoice on
// the recording surface in a shop of 100 and one of 10,000 customers have
// no reference: what an invoice holds is the run's own rules (its
// accounts, its lines, numbering, the form), with no plainer form than
// the run.

#include "BenchCheck.h"
#include "GeneratedYear.h"
#include "OffscreenMain.h"
#include "ShopYear.h"

#include "billing/invoices/InvoiceAmounts.h"
#include "billing/invoices/InvoiceForms.h"
#include "billing/invoices/InvoiceLines.h"
#include "billing/invoices/InvoiceRun.h"
#include "billing/invoices/InvoiceVariant.h"
#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/TestServices.h"
#include "Paired.h"
#include "SameTables.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using namespace zv;

namespace {

constexpr int Month = 6;

// The shop's posted year of `customers` customers, ten slips of ten lines
// and twelve receipts to a customer, the office numbering its invoices
// from 1; made once per size, with a session open on it.
class Year : public bench::OpenShopYear {
public:
    static Year &get(int customers) {
        static std::map<int, std::unique_ptr<Year>> years;
        auto &year = years[customers];
        if (!year) year.reset(new Year(customers));
        return *year;
    }

private:
    explicit Year(int customers) {
        bench::ShopShape shape;
        shape.customers = customers;
        shape.slips = customers * 10;
        shape.receipts = customers * 12;
        bench::fillShopYear(db(), 2024, shape);
        bench::postShopYear(session);
        db().execute(QStringLiteral("UPDATE Eig SET SeikyuNo = 1"));
    }
};

// A form that reads each invoice's lines and amounts back.
bool readBack(invoices::InvoiceRun &run, long tor, long nou, int) {
    qint64 rows = 0;
    run.db().forEachRow(QStringLiteral("SELECT * FROM temp.Mei ORDER BY Hizuke IS NOT NULL, Hizuke, "
                                       "UriFlag IS NOT NULL, UriFlag, Dno, Eda"),
                        {}, [&rows](const db::Recordset &) { ++rows; });
    benchmark::DoNotOptimize(rows);
    benchmark::DoNotOptimize(run.GatherHead(tor, nou).amounts);
    return true;
}

// Forms standing in for a run's layouts while it lives, handed in with
// the services of the work (Services::invoiceForms).
class FormsInstalled {
public:
    FormsInstalled(std::initializer_list<std::pair<const invoices::InvoiceForm, invoices::FormRoutine>> forms)
        : services_({.invoiceForms = [forms = std::map<invoices::InvoiceForm, invoices::FormRoutine>(forms)](
                                         invoices::InvoiceForm form) -> std::optional<invoices::FormRoutine> {
              const auto it = forms.find(form);
              if (it == forms.end()) return std::nullopt;
              return it->second;
          }}) {}

private:
    test::TestServices services_;
};

// The run of closing day 20 of the benchmark month in one layout.
void timeRun(benchmark::State &state, const std::function<void(invoices::RunInput &)> &choose) {
    if (bench::noReference(state, "no reference: the whole run, its accounts, lines, numbers and form its own rules; its reading "
                   "of the slips is paired (BM_InvoiceMonthLines)")) return;
    Year &year = Year::get(bench::sized(10000, 100));
    invoices::RunInput in;
    in.month = Month;
    in.closingDay = 20;
    in.issueDate = QDate(2024, 6, 25);
    choose(in);
    for (auto _ : state) {
        invoices::InvoiceRun run(year.session, in);
        benchmark::DoNotOptimize(run.SelectInvoiceCustomers());
    }
}

void BM_InvoiceRun(benchmark::State &state) {
    const FormsInstalled forms{{invoices::InvoiceForm::Layout1, &readBack}};
    timeRun(state, [](invoices::RunInput &in) { in.choice.layout = 1; });
}
BENCHMARK(BM_InvoiceRun)->Unit(benchmark::kMillisecond)->Iterations(1);

// Layout 9's screen: per customer the summary's and the statement's Mei
// filled and read back.
void BM_InvoiceVariantRun(benchmark::State &state) {
    using invoices::InvoiceForm;
    const FormsInstalled forms{{InvoiceForm::VariantSummary,
                                [](invoices::InvoiceRun &run, long tor, long nou, int m) {
                                    invoices::FillSummaryMei(run.db(), tor, m);
                                    return readBack(run, tor, nou, m);
                                }},
                               {InvoiceForm::VariantDetail, [](invoices::InvoiceRun &run, long tor, long nou, int m) {
                                    invoices::FillDetailMei(run.db(), tor, m);
                                    return readBack(run, tor, nou, m);
                                }}};
    timeRun(state, [](invoices::RunInput &in) {
        in.issueDate = {};
        in.choice.layout = 9;
        in.choice.variant = true;
    });
}
BENCHMARK(BM_InvoiceVariantRun)->Unit(benchmark::kMillisecond)->Iterations(1);

// Layout 5 on a dot printer: per invoice its slips, one row each, and its
// month row read back.
bool readSlipsBack(invoices::InvoiceRun &run, long tor, long nou, int) {
    qint64 rows = 0;
    for (db::Recordset rs = invoices::MonthSlips(run.db(), tor, nou); !rs.eof(); rs.moveNext()) ++rows;
    benchmark::DoNotOptimize(rows);
    benchmark::DoNotOptimize(run.accounts().monthRowOf(tor, nou));
    return true;
}

void BM_InvoiceLayout5DotRun(benchmark::State &state) {
    const FormsInstalled forms{{invoices::InvoiceForm::Layout5Dot, &readSlipsBack}};
    timeRun(state, [](invoices::RunInput &in) {
        in.choice.layout = 5;
        in.choice.dotPrinterBox = true;
    });
}
BENCHMARK(BM_InvoiceLayout5DotRun)->Unit(benchmark::kMillisecond)->Iterations(1);

// Reference of the run's month lines: the same rows written in plain SQL
// into a scratch table made afresh, and indexed by customer and place:
// the month's receipts of the customers, the month's sales lines of the
// day's customers with their slip's place, remark and date and whether
// the slip is billed through the customer's own account, and the month
// rows of the places billed through their customer (numbered in place
// order, those with sales).
void writeMonthLines(db::Database &db) {
    db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.RefLines"));
    db.execute(QStringLiteral(
        "CREATE TEMP TABLE RefLines AS SELECT TorCode, Dno, Eda, Kubun, Hizuke, NULL AS HinCode, NULL AS HinNamae, "
        "NULL AS SizCode, NULL AS SizNamae, NULL AS IriSuu, NULL AS TniCode, NULL AS Suu, NULL AS STanka, "
        "NULL AS SGaku, NULL AS UTanka, NULL AS UGaku, NULL AS ZeiFlag, NULL AS ZeiGaku, EigCode, NULL AS ThiFlag, "
        "Getudo, NGaku AS Ngaku, Nnaiyo, '*' AS UriFlag, COALESCE(NouCode, 0) AS Place, NULL AS Own, NULL AS Tekiyo, "
        "NULL AS NouCode, NULL AS SlipHizuke FROM Dny WHERE Getudo = 6 AND EigCode = 1 AND +Dno > 0 AND +Eda >= 0 "
        "AND TorCode IN (SELECT Code FROM Tor)"));
    db.execute(QStringLiteral(
        "INSERT INTO RefLines SELECT Dud.TorCode, Dud.Dno, Dud.Eda, Dud.Kubun, Dud.Hizuke, Dud.HinCode, "
        "Dud.HinNamae, Dud.SizCode, Dud.SizNamae, Dud.IriSuu, Dud.TniCode, Dud.Suu, Dud.STanka, Dud.SGaku, Dud.UTanka, "
        "Dud.UGaku, Dud.ZeiFlag, Dud.ZeiGaku, Dud.EigCode, Dud.ThiFlag, Dud.Getudo, NULL, NULL, NULL, "
        "COALESCE(Dur.NouCode, 0), COALESCE(Nou.SeiFlag, 0) <> 2 OR COALESCE(Dur.NouCode, 0) = 0, Dur.Tekiyo, "
        "Dur.NouCode, Dur.Hizuke FROM Dud INNER JOIN Dur ON Dud.Dno = Dur.Dno AND Dud.EigCode = Dur.EigCode "
        "LEFT JOIN Nou ON Nou.TorCode = Dur.TorCode AND Nou.Code = Dur.NouCode "
        "WHERE Dud.Getudo = 6 AND +Dud.EigCode = 1 AND +Dud.Dno > 0 AND Dud.TorCode IN (SELECT Code FROM Tor)"));
    db.execute(QStringLiteral(
        "INSERT INTO RefLines (TorCode, Dno, Kubun, HinCode, HinNamae, UGaku, ZeiGaku, UriFlag, Place) "
        "SELECT TorCode, Position, 0, ' ', Name, KTotal, Zeigaku, '/', 0 FROM (SELECT Tto.TorCode, "
        "ROW_NUMBER() OVER (PARTITION BY Tto.TorCode ORDER BY Tto.NouCode) AS Position, "
        "COALESCE(Tto.NouNamae, '') AS Name, COALESCE(TtoD.KTotal, 0) AS KTotal, COALESCE(TtoD.Zeigaku, 0) AS Zeigaku "
        "FROM Tto JOIN TtoD ON Tto.TorCode = TtoD.TorCode AND Tto.NouCode = TtoD.NouCode "
        "AND Tto.EigCode = TtoD.EigCode WHERE TtoD.Getudo = 6 AND Tto.EigCode = 1 AND Tto.NouCode <> 0 "
        "AND COALESCE(Tto.SeiFlag, 0) <> 2) WHERE KTotal <> 0"));
    db.execute(QStringLiteral("CREATE INDEX temp.RefLines_Account ON RefLines (TorCode, Place, UriFlag)"));
}

// The part of the run that reads the slip tables: the month's lines and
// receipts of the day's customers, written once into the run's scratch
// table. Reference: writeMonthLines(), the same rows the same way in
// plain SQL. Target: the program within 1.5x.
void BM_InvoiceMonthLines(benchmark::State &state) {
    db::Database &db = Year::get(bench::sized(10000, 100)).db();
    const auto load = [&db] { invoices::LoadMonthLines(db, 1, Month, 1, bench::sized(10000, 100)); };
    const auto reference = [&db] { writeMonthLines(db); };
    // Both once, untimed: a reference writing other rows than the run is
    // no reference.
    load();
    reference();
    const qlonglong differing = bench::rowsInOnlyOne(db, QStringLiteral("temp.MeiMonth"), QStringLiteral("temp.RefLines"));
    if (!bench::sameResults(state, differing == 0 ? QStringList()
                                                  : QStringList{QStringLiteral("MeiMonth (%1 rows)").arg(differing)}))
        return;
    bench::runPaired(state, 1.5, load, reference);
}
BENCHMARK(BM_InvoiceMonthLines)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// One standard invoice built on the recording surface, in a shop of
// state.range(0) customers (the customer's number included): a customer
// without places, its month's slips and receipts and one more slip of
// three lines in the month.
void BM_Layout0Invoice(benchmark::State &state) {
    if (bench::noReference(state, "no reference: one invoice laid out by the run's standard form, against a shop's size"))
        return;
    const int customers = int(state.range(0));
    Year &year = Year::get(customers);
    db::Database &db = year.db();
    const long customer = customers - 2;
    const qlonglong extra = qlonglong(customers) * 20 + 1;
    db.execute(QStringLiteral("INSERT OR IGNORE INTO Dur (Dno, Hizuke, TorCode, NouCode, Tekiyo, EigCode) "
                                     "VALUES (?, '2024-06-12', ?, 0, ' ', 1)"),
                      {extra, qlonglong(customer)});
    db.execute(QStringLiteral("INSERT OR IGNORE INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, "
                                     "SizNamae, TniCode, Suu, UTanka, UGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo, "
                                     "ThiFlag) SELECT ?, e, 0, '2024-06-12', h.Code, h.Namae, s.Code, s.Namae, 1, 1, "
                                     "s.Uri1, s.Uri1, ?, s.Uri1 / 10, 1, 1, 6, 0 FROM Hin h JOIN Siz s ON s.HinCode = h.Code, "
                                     "(SELECT 1 AS e UNION ALL SELECT 2 UNION ALL SELECT 3) WHERE h.Code = "
                                     "printf('49%011d', 1) AND s.Code = printf('%013d', 1)"),
                      {extra, qlonglong(customer)});
    invoices::RunInput in;
    in.month = Month;
    in.closingDay = 20;
    in.issueDate = QDate(2024, 6, 25);
    invoices::LoadMonthLines(db, 1, Month, customer, customer);
    invoices::InvoiceRun run(year.session, in);
    for (auto _ : state) run.InvoiceCustomer(customer);
}
BENCHMARK(BM_Layout0Invoice)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

ZORVEK_OFFSCREEN_BENCHMARK_MAIN()
