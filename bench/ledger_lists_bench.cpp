// Ledgers and balance lists on a year of 1,000,000 sales lines of 10,000
// customers (2,000 of them with two delivery places), 100,000 receipts and
// 100,000 product sizes with twelve month rows each. Each measure runs
// beside its reference, the plain SQL over the same rows:
//   one customer's month ledger        the plain SELECTs of its lines and receipts
//   the receivable list (totals and first screen)   the plain join with SUM
//   the year of a department group     the plain GROUP BY
//   the last 15 rows of a 90,000-line ledger painted   the first 15

#include "foundation/Global.h"
#include "ledgers/lists/BalanceList.h"
#include "ledgers/lists/LedgerLines.h"
#include "ledgers/lists/ListDaichou_frm.h"
#include "ledgers/lists/MonthFigures.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "support/FakeDialogs.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zv;

namespace {

constexpr int Customers = 10000;
constexpr int WithPlaces = 2000;
constexpr int Slips = 250000;  // four lines each
constexpr int Receipts = 100000;
constexpr int Sizes = 100000;

class Year {
public:
    static Year &get() {
        static Year year;
        return year;
    }

private:
    Year() {
        const QString master = QDir(dir_.path()).filePath(QStringLiteral("MASTER.MDB"));
        const QString slip = QDir(dir_.path()).filePath(QStringLiteral("SLIP.MDB"));
        db::createDatabase(master, db::DbKind::Master, QStringLiteral(ZORVEK_SCHEMA_DIR));
        db::createDatabase(slip, db::DbKind::Slip, QStringLiteral(ZORVEK_SCHEMA_DIR));
        MasterDB = db::Database::open(master);
        MasterDB->attach(slip, QStringLiteral("slip"));
        resetSettingsToDefaults();
        gNendo = 2024;
        gFiscalStartMonth = 4;
        gFiscalEndMonth = 3;
        gFiscalStartDate = QStringLiteral("2024/04/01");
        gEigCode = 1;
        generate();
    }

    static QString seq(int count, const QString &name = QStringLiteral("seq")) {
        return QStringLiteral("WITH RECURSIVE %2(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM %2 WHERE n < %1) ")
            .arg(count)
            .arg(name);
    }

    static void generate() {
        db::Database &db = *MasterDB;
        db::Transaction tx(db);
        db.execute(seq(Customers) + QStringLiteral("INSERT INTO Tor (Code, TbnCode, Namae, Kana, Sime) "
                                                   "SELECT n, 1, '得意先' || n, 'ｶﾅ' || n, 20 FROM seq"));
        db.execute(seq(WithPlaces) + QStringLiteral("INSERT INTO Nou (TorCode, Code, Namae, Tenmei, SeiFlag) "
                                                    "SELECT n, p, '納入先' || p, '店' || p, p FROM seq, "
                                                    "(SELECT 1 AS p UNION ALL SELECT 2)"));
        db.execute(QStringLiteral("INSERT INTO Tto (TorCode, NouCode, EigCode, TorNamae, NouNamae, SeiFlag, Sime, TbnCode) "
                                  "SELECT Code, 0, 1, Namae, '', 0, 20, 1 FROM Tor UNION ALL "
                                  "SELECT TorCode, Code, 1, '得意先' || TorCode, Namae, SeiFlag, 20, 1 FROM Nou"));
        db.execute(QStringLiteral("WITH RECURSIVE mon(m) AS (SELECT 1 UNION ALL SELECT m + 1 FROM mon WHERE m < 13) "
                                  "INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, Gaku, KTotal, Zeigaku, NTotal) "
                                  "SELECT TorCode, NouCode, 1, m, 5000, 10000 + TorCode % 7 * 1000, "
                                  "10000 + TorCode % 7 * 1000, 1000, 8000 FROM Tto, mon"));
        db.execute(seq(Slips) + QStringLiteral(
                                    "INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, EigCode) "
                                    "SELECT n, printf('%04d-%02d-%02d', CASE WHEN n % 12 + 1 < 4 THEN 2025 ELSE 2024 END, "
                                    "n % 12 + 1, n % 28 + 1), n % 10000 + 1, "
                                    "CASE WHEN n % 10000 + 1 <= 2000 THEN n % 3 ELSE 0 END, 1 FROM seq"));
        db.execute(QStringLiteral("WITH RECURSIVE e(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM e WHERE k < 4) "
                                  "INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, "
                                  "Suu, UTanka, UGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo) "
                                  "SELECT Dno, k, 0, Hizuke, printf('%013d', Dno % 5000 + 1), '商品', '0000000000001', "
                                  "'720ml', 1, 2, 500, 1000, TorCode, 100, 1, 1, Dno % 12 + 1 FROM Dur, e"));
        db.execute(seq(Receipts) + QStringLiteral(
                                       "INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, NouCode, Kubun, Nnaiyo, NGaku, Getudo, EigCode) "
                                       "SELECT n, 1, printf('%04d-%02d-%02d', CASE WHEN n % 12 + 1 < 4 THEN 2025 ELSE 2024 END, "
                                       "n % 12 + 1, 20), n % 10000 + 1, 0, 3, '振込', 5000, n % 12 + 1, 1 FROM seq"));
        db.execute(seq(Sizes) + QStringLiteral("INSERT INTO Thi (HinCode, SizCode, EigCode, BgrCode, BumCode) "
                                               "SELECT printf('%013d', n), '0000000000001', 1, n % 50 + 1, n % 5 + 1 FROM seq"));
        db.execute(QStringLiteral("WITH RECURSIVE mon(m) AS (SELECT 1 UNION ALL SELECT m + 1 FROM mon WHERE m < 12) "
                                  "INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, SSuu, SGaku, USuu, UGaku, ZSuu) "
                                  "SELECT HinCode, SizCode, 1, m, 3, 1500, 2, 2000, 10 FROM Thi, mon"));
        tx.commit();
    }

    QTemporaryDir dir_;
};

long customerOf(int i) { return WithPlaces + 1 + i % (Customers - WithPlaces); }

void BM_MonthLedgerFill(benchmark::State &state) {
    Year::get();
    lists::LedgerRange r;
    r.month = 6;
    int i = 0;
    for (auto _ : state) {
        r.torCode = customerOf(i++);
        benchmark::DoNotOptimize(lists::LedgerLines::Read(r, true).recordCount());
    }
}
BENCHMARK(BM_MonthLedgerFill)->Unit(benchmark::kMicrosecond);

void BM_MonthLedgerPlainSelect(benchmark::State &state) {
    Year::get();
    int i = 0;
    for (auto _ : state) {
        const QVariantList p{qlonglong(customerOf(i++))};
        benchmark::DoNotOptimize(
            MasterDB->openRecordset(QStringLiteral("SELECT * FROM Dny WHERE TorCode=? AND NouCode=0 AND Getudo=6 AND EigCode=1"), p)
                .recordCount() +
            MasterDB->openRecordset(QStringLiteral("SELECT * FROM Dud WHERE TorCode=? AND Getudo=6 AND EigCode=1 "
                                                   "ORDER BY Hizuke DESC,Dno,Eda"), p)
                .recordCount());
    }
}
BENCHMARK(BM_MonthLedgerPlainSelect)->Unit(benchmark::kMicrosecond);

void BM_ReceivableList(benchmark::State &state) {
    Year::get();
    for (auto _ : state) {
        lists::BalanceList list(QStringLiteral("Uza"), true);
        list.Run(6, 0);
        benchmark::DoNotOptimize(list.totals());
        benchmark::DoNotOptimize(list.Rows(0, 15));
    }
}
BENCHMARK(BM_ReceivableList)->Unit(benchmark::kMillisecond);

void BM_ReceivablePlainJoinSum(benchmark::State &state) {
    Year::get();
    for (auto _ : state)
        benchmark::DoNotOptimize(MasterDB->openRecordset(QStringLiteral(
            "SELECT SUM(D.Zenkaigaku), SUM(D.NTotal), SUM(D.Gaku), SUM(D.HGaku + D.NGaku + D.KGaku), SUM(D.Zeigaku) "
            "FROM Tto H INNER JOIN TtoD D ON H.EigCode=D.EigCode AND H.NouCode=D.NouCode AND H.TorCode=D.TorCode "
            "WHERE D.Getudo=6 AND (D.Zenkaigaku<>0 OR D.Zeigaku<>0 OR D.KTotal<>0 OR D.NTotal<>0) "
            "AND (H.NouCode=0 OR H.SeiFlag=2) AND H.EigCode=1")));
}
BENCHMARK(BM_ReceivablePlainJoinSum)->Unit(benchmark::kMillisecond);

void BM_DepartmentGroupYear(benchmark::State &state) {
    Year::get();
    lists::MonthFigures figures(QStringLiteral("Thi"));
    lists::MonthFigures::Keys keys;
    keys[0] = QStringLiteral("7");
    for (auto _ : state) {
        figures.Sum(0, keys);
        benchmark::DoNotOptimize(figures.value(6, 6));
    }
}
BENCHMARK(BM_DepartmentGroupYear)->Unit(benchmark::kMillisecond);

void BM_DepartmentGroupPlainGroupBy(benchmark::State &state) {
    Year::get();
    for (auto _ : state)
        benchmark::DoNotOptimize(MasterDB->openRecordset(QStringLiteral(
            "SELECT D.Getudo, SUM(D.SSuu), SUM(D.SGaku), SUM(D.SHGaku), SUM(D.SNGaku), SUM(D.SKGaku), SUM(D.USuu), "
            "SUM(D.UGaku), SUM(D.UHGaku), SUM(D.UNGaku), SUM(D.UKGaku), SUM(D.ZSuu), SUM(D.KSuu), SUM(D.TSuu) "
            "FROM Thi H INNER JOIN ThiD D ON H.EigCode=D.EigCode AND H.SizCode=D.SizCode AND H.HinCode=D.HinCode "
            "WHERE H.BgrCode=7 AND D.EigCode=1 GROUP BY D.Getudo")));
}
BENCHMARK(BM_DepartmentGroupPlainGroupBy)->Unit(benchmark::kMillisecond);

// The window of every customer's month 6: about 90,000 lines.
lists::ListDaichou_frm &longLedger() {
    static lists::ListDaichou_frm *window = [] {
        Year::get();
        static test::FakeDialogs quiet;
        auto *w = new lists::ListDaichou_frm;
        lists::LedgerRange r;
        r.month = 6;
        w->init(r);
        return w;
    }();
    return *window;
}

void BM_PaintFirstRows(benchmark::State &state) {
    lists::ListDaichou_frm &w = longLedger();
    for (auto _ : state) w.ShowRows(0);
    state.counters["lines"] = w.LineCount();
}
BENCHMARK(BM_PaintFirstRows)->Unit(benchmark::kMicrosecond);

void BM_PaintLastRows(benchmark::State &state) {
    lists::ListDaichou_frm &w = longLedger();
    for (auto _ : state) w.ShowRows(w.Bar->maximum());
}
BENCHMARK(BM_PaintLastRows)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
