// Receiving 100,000 staging rows of sales into slips on the shop's year
// (ShopYear.h: 10,000 customers, 50,000 products of two sizes, 100,000
// sales slips of ten lines; here with two branch offices): the rows of
// 20,000 slips of five lines for the three offices by turns, timed in
// turn with the plain SQL writing the same slip headers and lines in one
// transaction.

#include "BenchCheck.h"
#include "GeneratedYear.h"
#include "ShopYear.h"
#include "exchange/ReceiveRun.h"
#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "Paired.h"
#include "SameTables.h"

#include <benchmark/benchmark.h>

using namespace zv;

namespace {

int rowCount() { return bench::sized(100000, 200); }  // in a check far fewer

bench::ShopShape shape() {
    bench::ShopShape s;
    s.offices = 3;
    return s;
}

// Row n belongs to slip n / 5: office, day and customer (with its places
// by turns) by the slip, the slip's n-th product of the shop in either
// size; every tenth row names no product ("?"), every fourth leaves the
// tax kind and the tax to the product.
Session &useYear() {
    Session &session = bench::openSharedYear([](db::Database &db) {
        const bench::ShopShape year = shape();
        bench::fillShopYear(db, 2024, year);
        db::Transaction tx(db);
        db.execute(QStringLiteral("CREATE TABLE Source AS SELECT * FROM DudR WHERE 0"));
        db.execute(bench::fill(
            QStringLiteral(
                "WITH RECURSIVE {rows} INSERT INTO Source (EigCode, Hizuke, TorCode, NouCode, Tekiyo, SNo, Kubun, "
                "HinCode, SizCode, KubunD, HinNamae, SizNamae, TniCode, Suu, UTanka, UGaku, ZeiFlag, ZeiGaku, Flag) "
                "SELECT 1 + d % 3, {day}, t, CASE WHEN t % 5 = 0 THEN d % 3 ELSE 0 END, ' ', 0, 0, {product}, {size}, 0, "
                "CASE n % 10 WHEN 0 THEN '?' ELSE '受信品' END, CASE n % 2 WHEN 0 THEN 'ケース' ELSE '個' END, 1, "
                "2, 500, 1000, CASE n % 4 WHEN 0 THEN 0 ELSE 1 END, CASE n % 4 WHEN 0 THEN NULL ELSE 100 END, 0 "
                "FROM (SELECT n, n / 5 AS d, (n / 5 * 7919) % {customers} + 1 AS t FROM r)"),
            {{QStringLiteral("rows"), bench::counting(QStringLiteral("r"), rowCount())},
             {QStringLiteral("day"), bench::shopSlipDay(2024, QStringLiteral("d"))},
             {QStringLiteral("product"), bench::shopProductCode(QStringLiteral("(n * 7) % %1 + 1").arg(year.products))},
             {QStringLiteral("size"), bench::shopSizeCode(QStringLiteral("2 - n % 2"))},
             {QStringLiteral("customers"), QString::number(year.customers)}}));
        tx.commit();
    });
    bench::useShopFiscalYear(session);
    session.gCompanySime = 31;
    return session;
}

// The staging rows back, the received slips and the counters they moved
// gone: the year's own slips stay.
void refill(db::Database &db) {
    const QVariantList year{shape().slips};
    db::Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM Dud WHERE EigCode <> 1 OR Dno > ?"), year);
    db.execute(QStringLiteral("DELETE FROM Dur WHERE EigCode <> 1 OR Dno > ?"), year);
    db.execute(QStringLiteral("UPDATE Eig SET DurNo = CASE Code WHEN 1 THEN ? + 1 ELSE 1 END"), year);
    db.execute(QStringLiteral("DELETE FROM DudR"));
    db.execute(QStringLiteral("INSERT INTO DudR SELECT * FROM Source"));
    tx.commit();
}

// Reference: the same slips in plain SQL: the staged rows whose office
// and customer exist, one header per office, day, customer and delivery
// place, numbered in that order from its office's counter, with the
// customer's group and the other header values of its first line's row;
// its lines in product order with the product's cost, where the row names
// none ("?") its name, where the row gives no tax kind the product's with
// its tax (rounded down; none for a customer taxed per invoice or exempt), and the month by the customer's closing day (a
// day after it counts to the next month, past the year's end to the
// carry-over month 13); the counters moved on and the staging rows
// cleared, in one transaction. The rows make slips of fewer than 15 lines.
// Target: the program within 1.5x.
void receiveReference(const Session &s) {
    const QVariantList taxes{db::dateParam(s.gTaxChangeDate), s.gTaxRateBefore.toVariant(), s.gTaxRateAfter.toVariant(),
                             s.gCompanySime,
                             QStringLiteral("%1-%2").arg(s.gNendo + 1).arg(s.gFiscalEndMonth, 2, 10, QChar(u'0'))};
    db::Database &db = s.db();
    db::Transaction tx(db);
    db.execute(QStringLiteral("CREATE TEMP TABLE refSlips AS SELECT r.EigCode, r.Hizuke, r.TorCode, "
                                     "COALESCE(r.NouCode, 0) AS NouCode, t.TbnCode, COALESCE(e.DurNo, 1) - 1 + ROW_NUMBER() "
                                     "OVER (PARTITION BY r.EigCode ORDER BY r.Hizuke, r.TorCode, COALESCE(r.NouCode, 0)) "
                                     "AS Dno FROM DudR r JOIN Tor t ON t.Code = r.TorCode JOIN Eig e ON e.Code = r.EigCode "
                                     "GROUP BY r.EigCode, r.Hizuke, r.TorCode, COALESCE(r.NouCode, 0)"));
    db.execute(QStringLiteral(
        "CREATE TEMP TABLE refLines AS SELECT s.EigCode, s.Dno, ROW_NUMBER() OVER (PARTITION BY s.EigCode, s.Dno "
        "ORDER BY r.HinCode, r.RowNo) AS Eda, r.RowNo, COALESCE(NULLIF(t.Sime, 0), ?4) AS Sime, "
        "CAST(substr(r.Hizuke, 6, 2) AS INTEGER) AS Mon, substr(r.Hizuke, 1, 7) AS YearMonth, "
        "CASE WHEN r.ZeiFlag BETWEEN 1 AND 4 THEN r.ZeiFlag ELSE h.ZeiFlag END AS Kind, "
        "CASE WHEN r.ZeiFlag BETWEEN 1 AND 4 THEN r.ZeiGaku WHEN t.Zeituuchi IN (1, 4) THEN 0 WHEN h.ZeiFlag = 1 THEN CAST(r.UGaku * "
        "CASE WHEN r.Hizuke > ?1 THEN ?3 ELSE ?2 END / 100 AS INTEGER) ELSE 0 END AS Tax "
        "FROM DudR r JOIN temp.refSlips s ON s.EigCode = r.EigCode AND s.Hizuke = r.Hizuke AND s.TorCode = r.TorCode "
        "AND s.NouCode = COALESCE(r.NouCode, 0) JOIN Tor t ON t.Code = r.TorCode LEFT JOIN Hin h ON h.Code = r.HinCode"),
                      taxes.mid(0, 4));
    db.execute(QStringLiteral("INSERT INTO Dur (Dno, EigCode, Hizuke, TbnCode, TorCode, NouCode, Tekiyo, SNo, Kubun, "
                                     "TakCode, Koguchi, Point) SELECT s.Dno, s.EigCode, s.Hizuke, s.TbnCode, s.TorCode, "
                                     "r.NouCode, r.Tekiyo, r.SNo, r.Kubun, r.TakCode, r.Koguchi, r.Point FROM temp.refSlips s "
                                     "JOIN temp.refLines l ON l.EigCode = s.EigCode AND l.Dno = s.Dno AND l.Eda = 1 "
                                     "JOIN DudR r ON r.RowNo = l.RowNo"));
    db.execute(QStringLiteral(
        "INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, IriSuu, TniCode, Suu, STanka, "
        "SGaku, UTanka, UGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag) "
        "SELECT l.Dno, l.Eda, r.KubunD, r.Hizuke, r.HinCode, CASE WHEN r.HinNamae LIKE '?%' THEN h.Namae "
        "ELSE COALESCE(r.HinNamae, '') END, r.SizCode, COALESCE(r.SizNamae, ''), r.IriSuu, r.TniCode, r.Suu, z.STanka, "
        "z.STanka * r.Suu, r.UTanka, r.UGaku, r.TorCode, l.Tax, l.Kind, r.EigCode, "
        "CASE WHEN CAST(substr(r.Hizuke, 9, 2) AS INTEGER) <= l.Sime THEN l.Mon WHEN l.YearMonth = ?1 THEN 13 "
        "ELSE l.Mon % 12 + 1 END, -1 FROM temp.refLines l JOIN DudR r ON r.RowNo = l.RowNo "
        "LEFT JOIN Hin h ON h.Code = r.HinCode LEFT JOIN Siz z ON z.HinCode = r.HinCode AND z.Code = r.SizCode"),
                      taxes.mid(4));
    db.execute(QStringLiteral("UPDATE Eig SET DurNo = (SELECT MAX(Dno) + 1 FROM temp.refSlips s "
                                     "WHERE s.EigCode = Eig.Code) WHERE Code IN (SELECT EigCode FROM temp.refSlips)"));
    db.execute(QStringLiteral("DELETE FROM DudR"));
    db.execute(QStringLiteral("DROP TABLE temp.refSlips"));
    db.execute(QStringLiteral("DROP TABLE temp.refLines"));
    tx.commit();
}

void BM_Receive(benchmark::State &state) {
    Session &session = useYear();
    bool allReceived = true;
    const auto program = [&] {
        const exchange::ReceiveOutcome o = exchange::runReceiving(session, exchange::ReceiveKind::Sales, {0, 1});
        allReceived = allReceived && o.done && o.listed() == 0;
    };
    const auto reference = [&] { receiveReference(session); };
    const auto fresh = [&] { refill(session.db()); };
    fresh();
    if (!bench::sameResults(state, bench::differingRunsOnCopies(session.MasterDB, program, reference))) return;
    bench::runPaired(state, 1.5, fresh, program, fresh, reference);
    if (!allReceived) state.SkipWithError("the rows were not all received");
}
BENCHMARK(BM_Receive)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

ZORVEK_BENCHMARK_MAIN()
