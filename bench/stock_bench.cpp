// Stock on the shop's posted year (ShopYear.h: 1,000,000 sales lines over
// 100,000 stock-kept sizes with their volumes, here sold by the
// millilitre), with 300,000 purchase lines, every size with its month
// rows. Each measure is timed in turn with its reference, the plain SQL
// doing the same work, after both gave the same result:
//   10,000 counts of 10 September posted into month 9
//                          the counts corrected by the month's later
//                          purchases and sales, written into month 9 and
//                          carried to the year's end by a few set
//                          statements, the heads with them, the counts
//                          deleted; the ledgers compared table by table
//   the list of every size's stock on 15 June
//                          the month's rows with the month's lines up to
//                          the day (none after it read) grouped by size
//                          in one query, a set's sales as its
//                          components', read into the same figures,
//                          every size's every figure
//   the year's liquor-tax volumes
//                          the volumes of the year's lines and of the
//                          stock grouped by liquor class, into the same
//                          table of classes, every cell
// Targets: each within 1.5x.

#include "BenchCheck.h"
#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "GeneratedYear.h"
#include "Paired.h"
#include "SameTables.h"
#include "ShopYear.h"
#include "stock/LiquorTax.h"
#include "stock/StockList.h"
#include "stock/Stocktaking.h"

#include <QDate>
#include <QHash>
#include <benchmark/benchmark.h>

using namespace zv;

namespace {

const QDate CountDate(2024, 9, 10);
constexpr int CountMonth = 9;

// The shop's posted year with 30,000 purchase slips of ten lines: every
// size bought or sold has its stock head and month rows; its unit is the
// millilitre. Made once.
class Year : public bench::OpenShopYear {
public:
    static Year &get() {
        static Year year;
        return year;
    }

private:
    Year() {
        bench::ShopShape shape;
        shape.purchaseSlips = bench::sized(30000, 50);
        bench::fillShopYear(db(), 2024, shape);
        bench::postShopYear(session);
        db().execute(QStringLiteral("UPDATE Tni SET Namae = 'ml' WHERE Code = 1"));
    }
};

// A count of 25 pieces of every tenth size with a ledger head.
void fillCounts(db::Database &db) {
    db.execute(QStringLiteral("DELETE FROM Ths"));
    db.execute(QStringLiteral("INSERT INTO Ths (SetHinCode, SetSizCode, Getudo, EigCode, Zaiko, Tanaorosi) "
                              "SELECT HinCode, SizCode, 9, 1, 0, 25 FROM Thi WHERE rowid % 10 = 0"));
}

void postCounts() {
    const Session &year = Year::get().session;
    stock::Stocktaking::Post(year, 1, CountDate, CountMonth, [](const QString &) {});
}

// The later months of the count's month to the year's end (March).
const QString LaterMonths = QStringLiteral("(VALUES (10), (11), (12), (1), (2), (3))");

// Reference of the posting, in one transaction: the office's counts by
// size, a set's count put on its components; each corrected by the
// purchases less the sales of the days after the count to the month's
// end, its own, and the sales of the sets it is part of times its pieces
// per set (a set's purchases stay the set's); month 9 of each counted
// size that keeps stock taking the count as its closing stock and the
// difference to its book stock as shortage, its totals taken again (a
// missing row added); the later months' stock
// carried from the count by the months' purchases and sales (no later
// month of the year holds a count of its own; a missing row added); the
// heads the year-end stock, the office's shelves and the day counted;
// the counts deleted.
// Counts and moves are whole pieces.
void plainPosting(db::Database &db) {
    const QVariantList window{db::dateParam(CountDate), db::dateParam(QDate(2024, 9, 30))};
    db::Transaction tx(db);
    db.execute(QStringLiteral(
        "CREATE TEMP TABLE refCounted AS SELECT HinCode, SizCode, SUM(N) AS N FROM ("
        "SELECT t.HinCode, t.SizCode, t.N FROM (SELECT SetHinCode AS HinCode, SetSizCode AS SizCode, SUM(Tanaorosi) AS N "
        "FROM Ths WHERE EigCode = 1 GROUP BY SetHinCode, SetSizCode) t WHERE NOT EXISTS (SELECT 1 FROM Mas m "
        "WHERE m.HinCode = t.HinCode AND m.SizCode = t.SizCode) "
        "UNION ALL SELECT m.SetHinCode, m.SetSizCode, t.N * m.Irisu FROM (SELECT SetHinCode, SetSizCode, "
        "SUM(Tanaorosi) AS N FROM Ths WHERE EigCode = 1 GROUP BY SetHinCode, SetSizCode) t JOIN Mas m "
        "ON m.HinCode = t.SetHinCode AND m.SizCode = t.SetSizCode) GROUP BY HinCode, SizCode"));
    const QString sold = QStringLiteral(
        "COALESCE((SELECT SUM(Suu) FROM Dud WHERE Hizuke > ?1 AND Hizuke <= ?2 AND HinCode = %1.HinCode "
        "AND SizCode = %1.SizCode AND +EigCode = 1), 0)");
    const QString moved = QStringLiteral(
        "COALESCE((SELECT SUM(Suu) FROM Dsd WHERE Hizuke > ?1 AND Hizuke <= ?2 AND HinCode = %1.HinCode "
        "AND SizCode = %1.SizCode AND +EigCode = 1), 0) - ") + sold;
    db.execute(QStringLiteral("CREATE TEMP TABLE refCounts AS SELECT c.HinCode, c.SizCode, c.N + %1 + "
                              "COALESCE(p.Moved, 0) AS Counted, EXISTS (SELECT 1 FROM Hin h WHERE h.Code = c.HinCode "
                              "AND COALESCE(h.ZaiFlag, 0) <> 2) AS KeepsStock FROM refCounted c LEFT JOIN "
                              "(SELECT m.SetHinCode, m.SetSizCode, -SUM(m.Irisu * (%2)) AS Moved FROM Mas m "
                              "GROUP BY m.SetHinCode, m.SetSizCode) p ON p.SetHinCode = c.HinCode "
                              "AND p.SetSizCode = c.SizCode")
                   .arg(moved.arg(QStringLiteral("c")), sold.arg(QStringLiteral("m"))),
               window);
    const QString key = QStringLiteral("ThiD.HinCode = c.HinCode AND ThiD.SizCode = c.SizCode AND ThiD.EigCode = 1");
    db.execute(QStringLiteral("UPDATE ThiD SET STotal = SGaku + SHGaku + SNGaku + SKGaku, "
                              "UTotal = UGaku + UHGaku + UNGaku + UKGaku, "
                              "TSuu = CASE WHEN c.KeepsStock THEN c.Counted ELSE TSuu END, "
                              "KSuu = CASE WHEN c.KeepsStock THEN c.Counted - ZSuu ELSE KSuu END "
                              "FROM temp.refCounts c WHERE %1 AND ThiD.Getudo = %2")
                   .arg(key)
                   .arg(CountMonth));
    const QString zeros = QStringLiteral("SSuu, SGaku, SHGaku, SNGaku, SKGaku, USuu, UGaku, UHGaku, UNGaku, UKGaku, STotal, UTotal");
    db.execute(QStringLiteral("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, %1, ZSuu, TSuu, KSuu) "
                              "SELECT c.HinCode, c.SizCode, 1, %2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                              "CASE WHEN c.KeepsStock THEN c.Counted ELSE 0 END, "
                              "CASE WHEN c.KeepsStock THEN c.Counted ELSE 0 END FROM temp.refCounts c "
                              "WHERE NOT EXISTS (SELECT 1 FROM ThiD WHERE %3 AND ThiD.Getudo = %2)")
                   .arg(zeros)
                   .arg(CountMonth)
                   .arg(key));
    db.execute(QStringLiteral("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, %1, ZSuu, TSuu, KSuu) "
                              "SELECT c.HinCode, c.SizCode, 1, m.column1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 "
                              "FROM temp.refCounts c CROSS JOIN %2 m WHERE c.KeepsStock AND NOT EXISTS "
                              "(SELECT 1 FROM ThiD WHERE %3 AND ThiD.Getudo = m.column1)")
                   .arg(zeros, LaterMonths, key));
    // Each counted size's later months in one range of the month rows'
    // key; (month + 2) mod 12 puts them in fiscal order from October.
    db.execute(QStringLiteral("CREATE TEMP TABLE refCarried AS SELECT d.HinCode, d.SizCode, d.Getudo, c.Counted + "
                              "SUM(d.SSuu - d.USuu) OVER (PARTITION BY d.HinCode, d.SizCode ORDER BY (d.Getudo + 2) % 12) "
                              "AS Stock FROM temp.refCounts c CROSS JOIN ThiD d WHERE d.HinCode = c.HinCode "
                              "AND d.SizCode = c.SizCode AND d.EigCode = 1 AND d.Getudo IN (10, 11, 12, 1, 2, 3) "
                              "AND c.KeepsStock"));
    db.execute(QStringLiteral("UPDATE ThiD SET ZSuu = s.Stock, TSuu = s.Stock, KSuu = 0 FROM temp.refCarried s "
                              "WHERE ThiD.HinCode = s.HinCode AND ThiD.SizCode = s.SizCode AND ThiD.EigCode = 1 "
                              "AND ThiD.Getudo = s.Getudo"));
    db.execute(QStringLiteral(
        "INSERT INTO Thi (HinCode, SizCode, EigCode, Nendo, Zan, HinNamae, Kata, SizNamae, BgrCode, BgrNamae, BumCode, "
        "BumNamae, DaiCode, DaiNamae, ChuCode, ChuNamae, ShoCode, ShoNamae, MakCode, MakNamae, TanCode, TanNamae) "
        "SELECT c.HinCode, c.SizCode, 1, ?, 0, COALESCE(NULLIF(h.Namae, ''), ' '), COALESCE(NULLIF(h.Kata, ''), ' '), "
        "COALESCE(NULLIF(s.Namae, ''), ' '), COALESCE(bg.Code, 0), COALESCE(NULLIF(bg.Namae, ''), ' '), "
        "COALESCE(bu.Code, 0), COALESCE(NULLIF(bu.Namae, ''), ' '), COALESCE(da.DaiCode, 0), "
        "COALESCE(NULLIF(da.Namae, ''), ' '), COALESCE(ch.ChuCode, 0), COALESCE(NULLIF(ch.Namae, ''), ' '), "
        "COALESCE(sh.ShoCode, 0), COALESCE(NULLIF(sh.Namae, ''), ' '), COALESCE(mk.Code, 0), "
        "COALESCE(NULLIF(mk.Namae, ''), ' '), 0, ' ' FROM temp.refCounts c "
        "JOIN Siz s ON s.HinCode = c.HinCode AND s.Code = c.SizCode JOIN Hin h ON h.Code = s.HinCode "
        "LEFT JOIN Bgr bg ON h.BgrCode = bg.Code LEFT JOIN Bum bu ON h.BgrCode = bu.BgrCode AND h.BumCode = bu.Code "
        "LEFT JOIN Dai da ON h.DaiCode = da.DaiCode LEFT JOIN Chu ch ON h.ChuCode = ch.ChuCode AND h.DaiCode = ch.DaiCode "
        "LEFT JOIN Sho sh ON h.ShoCode = sh.ShoCode AND h.ChuCode = sh.ChuCode AND h.DaiCode = sh.DaiCode "
        "LEFT JOIN Mak mk ON h.MakCode = mk.Code WHERE NOT EXISTS (SELECT 1 FROM Thi t WHERE t.HinCode = c.HinCode "
        "AND t.SizCode = c.SizCode AND t.EigCode = 1)"),
               {qlonglong(Year::get().session.gNendo)});
    db.execute(QStringLiteral("UPDATE Thi SET Zan = CASE WHEN c.KeepsStock THEN COALESCE(d.TSuu, 0) ELSE Thi.Zan END, "
                              "Tn1Code = COALESCE(x.Tn1Code, 0), Tn2Code = COALESCE(x.Tn2Code, 0), ETuki = ?, Ehi = ? "
                              "FROM temp.refCounts c "
                              "LEFT JOIN ThiD d ON d.HinCode = c.HinCode AND d.SizCode = c.SizCode AND d.EigCode = 1 "
                              "AND d.Getudo = 3 LEFT JOIN SizX x ON x.HinCode = c.HinCode AND x.Code = c.SizCode "
                              "AND x.EigCode = 1 WHERE Thi.HinCode = c.HinCode AND Thi.SizCode = c.SizCode "
                              "AND Thi.EigCode = 1"),
               {CountDate.month(), CountDate.day()});
    db.execute(QStringLiteral("DELETE FROM Ths WHERE EigCode = 1"));
    for (const char *scratch : {"refCounted", "refCounts", "refCarried"})
        db.execute(QStringLiteral("DROP TABLE temp.") + QLatin1String(scratch));
    tx.commit();
}

void BM_PostTenThousandCounts(benchmark::State &state) {
    Session &session = Year::get().session;
    const auto counts = [] { fillCounts(Year::get().db()); };
    counts();
    state.counters["counts"] = session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Ths")).toDouble();
    if (!bench::sameResults(state, bench::differingRunsOnCopies(session.MasterDB, postCounts,
                                                                [] { plainPosting(Year::get().db()); }, {QStringLiteral("Hin")},
                                                                {QStringLiteral("Thi"), QStringLiteral("ThiD"),
                                                                 QStringLiteral("Ths")})))
        return;
    bench::runPaired(state, 1.5, counts, postCounts, counts, [] { plainPosting(Year::get().db()); });
}
BENCHMARK(BM_PostTenThousandCounts)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

QString money(const Currency &c) { return c.toString(); }

// A size of a stock list: its codes and figures.
struct StockRow {
    QString hinCode, sizCode;
    stock::StockList::Values values;
};

QStringList stockTexts(const QVector<StockRow> &rows) {
    QStringList texts;
    for (const StockRow &r : rows) {
        const stock::StockList::Values &v = r.values;
        texts << QStringList{r.hinCode,        r.sizCode,      money(v.opening), money(v.purchases), money(v.sales),
                             money(v.shortage), money(v.closing), money(v.price),   money(v.value)}
                     .join(QLatin1Char('|'));
    }
    return texts;
}

// The day list of every product on 15 June, as the screen reads it.
QVector<StockRow> dayList() {
    stock::StockList list(Year::get().session);
    list.Build(6, 15, 0, {});
    QVector<StockRow> rows;
    list.ForEachRow([&](const db::Recordset &r) {
        rows.push_back({r.text(QStringLiteral("HinCode")), r.text(QStringLiteral("SizCode")), list.ValuesOf(r)});
    });
    return rows;
}

// Reference: the month's rows of every size that keeps stock, with the
// purchases and the sales of the month's first day to the day grouped by
// size (the days before it and the day itself; a set's sales as its
// components', times their pieces per set), in one query, read by field
// place: the opening taken back from the month's closing stock and
// carried to the day, the day's purchases and sales, the closing, the
// cost and the stock's value.
QVector<StockRow> plainDayList() {
    QVector<StockRow> rows;
    const QString month = QStringLiteral("l.Hizuke >= ?1 AND l.Hizuke <= ?2 AND l.EigCode = 1");
    const QString moves = QStringLiteral("(SELECT HinCode, SizCode, SUM(CASE WHEN Hizuke < ?2 THEN Suu ELSE 0 END) AS Before, "
                                         "SUM(CASE WHEN Hizuke = ?2 THEN Suu ELSE 0 END) AS OnDay FROM (%1) "
                                         "GROUP BY HinCode, SizCode)");
    const QString purchases = QStringLiteral("SELECT l.HinCode, l.SizCode, l.Hizuke, l.Suu FROM Dsd l WHERE ") + month;
    const QString sales = QStringLiteral("SELECT l.HinCode, l.SizCode, l.Hizuke, l.Suu FROM Dud l WHERE %1 AND NOT EXISTS "
                                         "(SELECT 1 FROM Mas m WHERE m.HinCode = l.HinCode AND m.SizCode = l.SizCode) "
                                         "UNION ALL SELECT m.SetHinCode, m.SetSizCode, l.Hizuke, l.Suu * m.Irisu FROM Dud l "
                                         "JOIN Mas m ON m.HinCode = l.HinCode AND m.SizCode = l.SizCode WHERE %1")
                              .arg(month);
    Year::get().db().forEachRow(
        QStringLiteral("SELECT d.HinCode, d.SizCode, d.SSuu, d.USuu, d.KSuu, d.TSuu, s.STanka, p.Before, p.OnDay, "
                       "u.Before, u.OnDay FROM ThiD d JOIN Hin h ON h.Code = d.HinCode JOIN Siz s ON s.HinCode = d.HinCode "
                       "AND s.Code = d.SizCode LEFT JOIN %1 p ON p.HinCode = d.HinCode AND p.SizCode = d.SizCode "
                       "LEFT JOIN %2 u ON u.HinCode = d.HinCode AND u.SizCode = d.SizCode WHERE d.Getudo = 6 "
                       "AND COALESCE(h.ZaiFlag, 0) <> 2 AND d.EigCode = 1 ORDER BY d.HinCode, d.SizCode")
            .arg(moves.arg(purchases), moves.arg(sales)),
        {db::dateParam(QDate(2024, 6, 1)), db::dateParam(QDate(2024, 6, 15))},
        [&rows](const db::Recordset &r) {
            const auto at = [&r](int field) { return Currency::fromVariant(r.valueAt(field)); };
            stock::StockList::Values v;
            v.opening = at(5) - at(2) + at(3) - at(4) + at(7) - at(9);
            v.purchases = at(8);
            v.sales = at(10);
            v.closing = v.opening + v.purchases - v.sales;
            v.price = at(6);
            v.value = v.price * v.closing;
            rows.push_back({r.valueAt(0).toString(), r.valueAt(1).toString(), v});
        });
    return rows;
}

void BM_DayListOfAllProducts(benchmark::State &state) {
    if (!bench::sameResults(state, bench::differingRows(stockTexts(dayList()), stockTexts(plainDayList())))) return;
    bench::runPaired(
        state, 1.5, [] { benchmark::DoNotOptimize(dayList()); }, [] { benchmark::DoNotOptimize(plainDayList()); });
}
BENCHMARK(BM_DayListOfAllProducts)->Unit(benchmark::kMillisecond)->UseRealTime();

const QDate YearStart(2024, 4, 1), YearEnd(2025, 3, 31);

QStringList liquorTexts(const stock::LiquorTax::Figures &f) {
    QStringList texts;
    for (int row = 0; row < stock::LiquorTax::Rows; ++row) {
        QStringList cells{f.shown[size_t(row)] ? QStringLiteral("shown") : QString()};
        for (const Currency &c : f.cells[size_t(row)]) cells << money(c);
        texts << cells.join(QLatin1Char('|'));
    }
    return texts;
}

// The volume of one case of a size: its pieces times its content, in
// litres for a unit of litres or millilitres, in grams for one of
// kilograms or grams, else 0; and whether it counts in the stock columns
// (by the litre).
const QString CaseVolume = QStringLiteral(
    "s.Irisu * s.Youryo * CASE WHEN t.Namae IN ('L', 'l', 'Ｌ', 'ｌ', 'リットル', 'ﾘｯﾄﾙ', '㍑') THEN 1 "
    "WHEN t.Namae IN ('ml', 'ML', 'ＭＬ', 'ｍｌ', 'ミリリットル', 'ﾐﾘﾘｯﾄﾙ') THEN 0.001 "
    "WHEN t.Namae IN ('KG', 'Kg', 'ＫＧ', 'Ｋｇ', 'ｋｇ', 'kg') THEN 1000 WHEN t.Namae IN ('G', 'g', 'Ｇ', 'ｇ') THEN 1 "
    "ELSE 0 END");
const QString ByTheLitre = QStringLiteral(
    "t.Namae IN ('L', 'l', 'Ｌ', 'ｌ', 'リットル', 'ﾘｯﾄﾙ', '㍑', 'ml', 'ML', 'ＭＬ', 'ｍｌ', 'ミリリットル', 'ﾐﾘﾘｯﾄﾙ')");

// Reference: one statement. The liquor sizes (department groups 1 to 15)
// with their case volumes, made once; the year's quantities of each size,
// the sales and the purchase lines each read once and grouped by size (a
// set's line through its liquor components, its own size only when none
// is liquor), with the stock of month 13 and month 3 from one read of
// the month rows, and every liquor size with none (so that every class
// with a liquor size is listed); their volumes summed by class. Then the
// class rows, their subtotals and the total.
stock::LiquorTax::Figures plainLiquorTax() {
    const QString lines = QStringLiteral("SELECT HinCode, SizCode, SUM(Suu) AS Q FROM %1 NOT INDEXED WHERE Hizuke >= ?1 "
                                         "AND Hizuke <= ?2 AND Dno > 0 GROUP BY HinCode, SizCode");
    // A table's quantities on the sizes they count for: a set's on its
    // liquor components, times their pieces per set.
    const QString counted = QStringLiteral(
        "SELECT COALESCE(m.SetHinCode, g.HinCode) AS HinCode, COALESCE(m.SetSizCode, g.SizCode) AS SizCode, "
        "g.Q * COALESCE(m.Irisu, 1) AS Q FROM (%1) g LEFT JOIN Mas m ON m.HinCode = g.HinCode AND m.SizCode = g.SizCode "
        "AND EXISTS (SELECT 1 FROM z WHERE z.HinCode = m.SetHinCode AND z.SizCode = m.SetSizCode)");
    const QString query = QStringLiteral(
        "WITH z AS MATERIALIZED (SELECT s.HinCode, s.Code AS SizCode, h.BgrCode, %1 AS PerCase, %2 AS Stock "
        "FROM Hin h JOIN Siz s ON s.HinCode = h.Code LEFT JOIN Tni t ON t.Code = s.TniCode "
        "WHERE h.BgrCode BETWEEN 1 AND 15), "
        "x AS (SELECT HinCode, SizCode, Q AS Sold, 0 AS Bought, 0 AS Opening, 0 AS Counted FROM (%3) "
        "UNION ALL SELECT HinCode, SizCode, 0, Q, 0, 0 FROM (%4) "
        "UNION ALL SELECT HinCode, SizCode, 0, 0, CASE WHEN Getudo = 13 THEN TSuu ELSE 0 END, "
        "CASE WHEN Getudo = 3 THEN TSuu ELSE 0 END FROM ThiD WHERE Getudo IN (13, 3) "
        "UNION ALL SELECT HinCode, SizCode, 0, 0, 0, 0 FROM z) "
        "SELECT z.BgrCode, SUM(CASE WHEN z.Stock THEN x.Opening * z.PerCase END), SUM(x.Sold * z.PerCase), "
        "SUM(x.Bought * z.PerCase), SUM(CASE WHEN z.Stock THEN x.Counted * z.PerCase END) "
        "FROM x JOIN z ON z.HinCode = x.HinCode AND z.SizCode = x.SizCode GROUP BY z.BgrCode")
                              .arg(CaseVolume, ByTheLitre, counted.arg(lines.arg(QStringLiteral("Dud"))),
                                   counted.arg(lines.arg(QStringLiteral("Dsd"))));
    stock::LiquorTax::Figures f;
    Year::get().db().forEachRow(query, {db::dateParam(YearStart), db::dateParam(YearEnd)}, [&f](const db::Recordset &r) {
        const auto row = size_t(stock::LiquorTax::RowOfClass(r.valueAt(0).toInt()));
        f.shown[row] = true;
        for (const auto &[field, column] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 2}, std::pair{4, 4}})
            f.cells[row][size_t(column)] = Currency::fromVariant(r.valueAt(field));
    });
    for (auto &cells : f.cells) {
        cells[3] = cells[0] + cells[2] - cells[1];
        cells[5] = cells[3] - cells[4];
    }
    const auto subtotal = [&f](int into, std::initializer_list<int> rows) {
        f.shown[size_t(into)] = true;
        for (int r : rows)
            for (int c = 0; c < stock::LiquorTax::Columns; ++c) f.cells[size_t(into)][size_t(c)] += f.cells[size_t(r)][size_t(c)];
    };
    subtotal(18, {0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 13, 14, 15, 16});
    subtotal(4, {2, 3});
    subtotal(9, {7, 8});
    subtotal(12, {10, 11});
    subtotal(17, {15, 16});
    return f;
}

void BM_LiquorTaxYear(benchmark::State &state) {
    const Session &session = Year::get().session;
    const auto program = [&session] { return stock::LiquorTax::Compute(session, YearStart, YearEnd); };
    if (!bench::sameResults(state, bench::differingRows(liquorTexts(program()), liquorTexts(plainLiquorTax())))) return;
    bench::runPaired(
        state, 1.5, [&] { benchmark::DoNotOptimize(program()); }, [] { benchmark::DoNotOptimize(plainLiquorTax()); });
}
BENCHMARK(BM_LiquorTaxYear)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

ZORVEK_BENCHMARK_MAIN()
