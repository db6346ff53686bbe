// A range of 500 stored sales slips of 10 lines as delivery notes in
// layouts 1, 5 and 11: the database work (every read that sets a note's
// job up) by itself, and the whole note on the recording surface, where
// the engine draws, with no PDF or printer behind it. No reference: a
// note's job is set up and drawn by its layout's markup through the
// engine, which has no plainer form; the one query of the range's lines
// with their product data does less than a note's set-up, so it is no
// reference either.

#include "BenchCheck.h"
#include "GeneratedYear.h"
#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/print/RecordedDocument.h"
#include "print/PB.h"
#include "print/dialog.h"
#include "slips/print/Slip_prn.h"
#include "support/FakeDialogs.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zv;

namespace {

int slipCount() { return bench::sized(500, 20); }  // in a check far fewer
constexpr int LinesPerSlip = 10;

class Year {
public:
    static Year &get() {
        static Year year;
        return year;
    }
    // The session with the slips printed in `layout`.
    Session printingIn(int layout) const {
        Session s = session_;
        s.gSlipLayout = s.gSlipLayoutSetting = layout;
        return s;
    }
    db::Database &db() { return *session_.MasterDB; }

private:
    Year() {
        session_.MasterDB = bench::openEmptyYear(dir_.path());
        session_.gNendo = session_.gLatestNendo = 2024;
        session_.gEigCode = 1;
        session_.gSlipIssuer = 1;
        session_.gListPriceOnSlips = -1;
        generate(db());
        dialog::SetDefaultPrinter(print::pdfPrinterName());
    }

    // 500 slips of 10 lines over 1,000 products with sizes, units and makers.
    static void generate(db::Database &db) {
        db::Transaction tx(db);
        db.execute(QStringLiteral("INSERT INTO Eig (Code, Namae) VALUES (1, '本店')"));
        db.execute(QStringLiteral("INSERT INTO Tni (Code, Namae) VALUES (1, '本')"));
        db.execute(QStringLiteral("INSERT INTO Mak (Code, Namae, Ryaku) VALUES (1, '月桂酒造', '月桂')"));
        db.execute(QStringLiteral("INSERT INTO Tor (Code, Namae, Tenmei, KeishoCode, Yubin, Addr1, Addr2, Zeituuchi) "
                                  "VALUES (10, '山田商店', '本店', 1, '5300001', '大阪市北区梅田1-1', '', 3)"));
        const QString products = QStringLiteral(
            "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 1000) ");
        db.execute(products + QStringLiteral("INSERT INTO Hin (Code, Namae, PNamae, Kata, MakCode) "
                                             "SELECT printf('%013d', n), '商品名その' || n, '箱', 'K', 1 FROM seq"));
        db.execute(products + QStringLiteral("INSERT INTO Siz (HinCode, Code, Namae, Teika) "
                                             "SELECT printf('%013d', n), '0000000000001', '720ml', 1000 + n FROM seq"));
        const QString seq = QStringLiteral(
                                "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < %1) ")
                                .arg(slipCount());
        db.execute(seq + QStringLiteral("INSERT INTO Dur (Dno, Hizuke, TanCode, TbnCode, TorCode, Tekiyo, SNo, Kubun, "
                                        "NouCode, TakCode, Koguchi, Point, EigCode) "
                                        "SELECT n, '2024-06-10', 0, 1, 10, ' ', 0, 0, 0, 0, 0, 0, 1 FROM seq"));
        db.execute(seq + QStringLiteral(", eda(e) AS (SELECT 1 UNION ALL SELECT e + 1 FROM eda WHERE e < %1) "
                                        "INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, "
                                        "SizNamae, TniCode, Suu, STanka, SGaku, UTanka, UGaku, TorCode, ZeiGaku, "
                                        "ZeiFlag, EigCode, Getudo, ThiFlag) "
                                        "SELECT n, e, 0, '2024-06-10', printf('%013d', 1 + (n * 7 + e) % 1000), "
                                        "'商品', '0000000000001', '720ml', 1, e, 500, 500 * e, 1000, 1000 * e, 10, "
                                        "100 * e, 1, 1, 6, 0 FROM seq, eda")
                             .arg(LinesPerSlip));
        tx.commit();
    }

    // What the prints tell (the PDF file each one saved) is not shown.
    struct Quiet : test::FakeDialogs {
        void alert(const QString &) override {}
    };

    QTemporaryDir dir_;
    Session session_;
    Quiet quiet_;
};

// Every note of the range set up: the slip's lines with their product,
// size, unit and maker data, the customer, the issuer and the names by
// code. Nothing is drawn.
void BM_RangeDatabaseWork(benchmark::State &state) {
    if (bench::noReference(state, "no reference: a note's set-up through its layout has no plainer form"))
        return;
    Year &year = Year::get();
    const int layout = int(state.range(0));
    const Session session = year.printingIn(layout);
    for (auto _ : state)
        for (long dno = 1; dno <= slipCount(); ++dno) {
            Slip_prn prn(session);
            benchmark::DoNotOptimize(prn.PrepareSlip(dno, layout));
        }
    state.SetItemsProcessed(state.iterations() * slipCount() * LinesPerSlip);
}
BENCHMARK(BM_RangeDatabaseWork)->Arg(1)->Arg(5)->Arg(11)->Unit(benchmark::kMillisecond);

// Every note of the range built page by page on the recording surface,
// the column values of every line included.
void BM_RangeOnRecordingSurface(benchmark::State &state) {
    if (bench::noReference(state, "no reference: a note drawn through its layout's markup by the engine has no plainer form"))
        return;
    const int layout = int(state.range(0));
    const Session session = Year::get().printingIn(layout);
    int pagesOfLastSlip = 0;
    for (auto _ : state) {
        for (long dno = 1; dno <= slipCount(); ++dno) {
            Slip_prn prn(session);
            if (!prn.PrepareSlip(dno, layout)) continue;
            PB::RunJob(prn.job());
            pagesOfLastSlip = PB::LastDocument(prn.job()).pageCount();
        }
    }
    state.counters["pages_last_slip"] = pagesOfLastSlip;
    state.SetItemsProcessed(state.iterations() * slipCount() * LinesPerSlip);
}
BENCHMARK(BM_RangeOnRecordingSurface)->Arg(1)->Arg(5)->Arg(11)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) { return bench::runBenchmarks(argc, argv, bench::Application::Windows); }
