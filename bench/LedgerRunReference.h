#pragma once
// The whole-year ledger run of the sales side in plain SQL, the reference
// of the ledger run's benchmark: the same rows read and written as the
// run into empty ledgers, in their plainest good form. The waiting lines
// are read once (one pass over the table: every line waits); the product
// ledger gets its heads with the year-end stock and 13 month rows with the
// month's sales and the stock carried; the customer ledger its heads with
// the year-end balance and 13 month rows with the amounts by kind, line
// and per-invoice tax, cash and points, places invoiced through their
// customer added into its total row, and the balance brought forward; the
// lines' marks are cleared; then the customers' prices are learned. Its
// statements run through the program's database layer or through
// SQLite's own interface (ReferenceStatements.h).

#include "foundation/Session.h"
#include "ReferenceStatements.h"

#include <QStringList>

namespace zv::bench {

// The place of the month code in `month` in the fiscal year of `year`,
// from 0 for its first month.
inline QString fiscalOrder(const Session &year, const QString &month) {
    return QStringLiteral("((%1) + %2) % 12").arg(month).arg((12 - year.gFiscalStartMonth) % 12);
}

// The sales lines of `where` (on the line l) as the references read them,
// into temp.refLines: each with its month by date (Mon), its slip's
// customer (P), place (N) and settlement, and its amount in the column of
// its line kind (G0 to G3). One pass over the table.
inline void referenceLines(const RunStatement &run, const QString &where) {
    QStringList kinds;
    for (int kind = 0; kind < 4; ++kind)
        kinds << QStringLiteral("CASE WHEN l.Kubun = %1 THEN l.UGaku ELSE 0 END AS G%1").arg(kind);
    run(QStringLiteral("CREATE TEMP TABLE refLines AS SELECT l.Dno, l.Eda, l.EigCode, l.Kubun, "
                              "CAST(substr(l.Hizuke, 6, 2) AS INTEGER) AS Mon, l.Hizuke, l.Getudo, l.HinCode, "
                              "l.SizCode, l.Suu, l.UTanka, l.UGaku, l.ZeiGaku, l.ZeiFlag, l.TorCode, h.TorCode AS P, "
                              "h.NouCode AS N, h.Kubun AS Settle, %1 "
                              "FROM Dud l NOT INDEXED JOIN Dur h ON h.Dno = l.Dno AND h.EigCode = l.EigCode "
                              "WHERE %2")
                   .arg(kinds.join(','), where), {});
}

// The product ledger's month figures of temp.refLines, into temp.refThi
// by size, office and month (Mon): plain lines by their size; set lines
// by their components' quantities and, where a component has a size row,
// the amount spread by its weight (price times quantity per set): each
// share the whole yen below its part, what is left to the heaviest
// component (the first of equals), all alike when no weight is positive.
inline void referenceProductMonths(const RunStatement &run) {
    run(QStringLiteral(
        "CREATE TEMP TABLE refParts AS SELECT HinCode, SizCode, SetHinCode, SetSizCode, "
        "CASE WHEN Total > 0 THEN W ELSE 1 END AS W, CASE WHEN Total > 0 THEN Total ELSE Parts END AS Total, "
        "ROW_NUMBER() OVER (PARTITION BY HinCode, SizCode ORDER BY W DESC, SetHinCode, SetSizCode) = 1 AS Heaviest "
        "FROM (SELECT m.HinCode, m.SizCode, m.SetHinCode, m.SetSizCode, MAX(s.Uri1 * m.Irisu, 0) AS W, "
        "SUM(MAX(s.Uri1 * m.Irisu, 0)) OVER (PARTITION BY m.HinCode, m.SizCode) AS Total, "
        "COUNT(*) OVER (PARTITION BY m.HinCode, m.SizCode) AS Parts FROM Mas m "
        "JOIN Siz s ON s.HinCode = m.SetHinCode AND s.Code = m.SetSizCode)"), {});
    const QString share = QStringLiteral("CAST(ABS(l.UGaku) * p.W / p.Total AS INTEGER)");
    run(QStringLiteral(
        "CREATE TEMP TABLE refThi AS SELECT HinCode, SizCode, EigCode, Mon, SUM(Suu) AS USuu, SUM(G0) AS G0, "
        "SUM(G1) AS G1, SUM(G2) AS G2, SUM(G3) AS G3 FROM ("
        "SELECT HinCode, SizCode, EigCode, Mon, Suu, G0, G1, G2, G3 FROM temp.refLines l WHERE NOT EXISTS "
        "(SELECT 1 FROM Mas m WHERE m.HinCode = l.HinCode AND m.SizCode = l.SizCode) "
        "UNION ALL SELECT m.SetHinCode, m.SetSizCode, l.EigCode, l.Mon, l.Suu * m.Irisu, 0, 0, 0, 0 "
        "FROM temp.refLines l JOIN Mas m ON m.HinCode = l.HinCode AND m.SizCode = l.SizCode "
        "UNION ALL SELECT SetHinCode, SetSizCode, EigCode, Mon, 0, CASE WHEN Kubun = 0 THEN A END, "
        "CASE WHEN Kubun = 1 THEN A END, CASE WHEN Kubun = 2 THEN A END, CASE WHEN Kubun = 3 THEN A END FROM ("
        "SELECT p.SetHinCode, p.SetSizCode, l.EigCode, l.Mon, l.Kubun, "
        "CASE WHEN l.UGaku < 0 THEN -1 ELSE 1 END * (%1 + CASE WHEN p.Heaviest THEN ABS(l.UGaku) - "
        "SUM(%1) OVER (PARTITION BY l.EigCode, l.Dno, l.Eda) ELSE 0 END) AS A "
        "FROM temp.refLines l JOIN temp.refParts p ON p.HinCode = l.HinCode AND p.SizCode = l.SizCode "
        "WHERE l.Kubun BETWEEN 0 AND 3)) "
        "GROUP BY HinCode, SizCode, EigCode, Mon")
                   .arg(share), {});
}

// The customer ledger's month figures of temp.refLines, into temp.refTto
// by customer (P), place (N), office and month code: the lines' amounts
// by kind, line tax (of a customer taxed per invoice: that of its
// tax-included lines and of its cash slips' lines), cash and points, then
// each per-invoice month's tax of its tax-added lines on account on
// either side of the rate change (the year's rates, as percents in
// ten-thousandths), then the places invoiced through their customer into
// its total row.
inline void referenceCustomerMonths(const RunStatement &run, const Session &year) {
    run(QStringLiteral(
        "CREATE TEMP TABLE refTto AS SELECT l.P, l.N, l.EigCode, l.Getudo, SUM(l.G0) AS G0, SUM(l.G1) AS G1, "
        "SUM(l.G2) AS G2, SUM(l.G3) AS G3, SUM(CASE WHEN l.ZeiFlag = 2 OR (l.ZeiFlag IN (1, 4) "
        "AND (p.Zeituuchi <> 1 OR l.Settle = 1)) THEN l.ZeiGaku ELSE 0 END) AS Zei, SUM(CASE WHEN l.Settle = 1 THEN l.UGaku + l.ZeiGaku ELSE 0 END) AS Cash, "
        "SUM(COALESCE(hn.Point, 0) * l.Suu) AS Point FROM temp.refLines l JOIN Tor p ON p.Code = l.P "
        "LEFT JOIN Hin hn ON hn.Code = l.HinCode AND hn.PFlag = 2 GROUP BY l.P, l.N, l.EigCode, l.Getudo"), {});
    run(QStringLiteral(
        "INSERT INTO temp.refTto (P, N, EigCode, Getudo, G0, G1, G2, G3, Zei, Cash, Point) "
        "SELECT l.P, l.N, l.EigCode, l.Getudo, 0, 0, 0, 0, "
        "CAST(SUM(CASE WHEN l.Hizuke <= ?1 THEN l.UGaku ELSE 0 END) * ?2 / 1000000 AS INTEGER) + "
        "CAST(SUM(CASE WHEN l.Hizuke > ?1 THEN l.UGaku ELSE 0 END) * ?3 / 1000000 AS INTEGER), 0, 0 "
        "FROM temp.refLines l JOIN Tor p ON p.Code = l.P WHERE p.Zeituuchi = 1 AND l.Settle = 0 AND l.ZeiFlag = 1 "
        "GROUP BY l.P, l.N, l.EigCode, l.Getudo"),
               {year.gTaxChangeDate.toString(Qt::ISODate), qlonglong(year.gTaxRateBefore.raw()),
                qlonglong(year.gTaxRateAfter.raw())});
    run(QStringLiteral("INSERT INTO temp.refTto SELECT r.P, 0, r.EigCode, r.Getudo, SUM(G0), SUM(G1), SUM(G2), "
                              "SUM(G3), SUM(Zei), SUM(Cash), SUM(Point) FROM temp.refTto r LEFT JOIN Nou n "
                              "ON n.TorCode = r.P AND n.Code = r.N WHERE r.N <> 0 AND COALESCE(n.SeiFlag, 1) <> 2 "
                              "GROUP BY r.P, r.EigCode, r.Getudo"), {});
}

// The run on the year's database, with the year's number, fiscal months,
// tax rates and change date, its statements run by `run`.
inline void runLedgerReference(const Session &year, const RunStatement &run) {
    const QVariantList nendo{int(year.gNendo)};
    const QString months = QStringLiteral("(WITH RECURSIVE m(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM m "
                                          "WHERE n < 13) SELECT n FROM m) m");
    // Fiscal order of a month from April; month 13 (the carry row) last.
    const QString fiscal = QStringLiteral("CASE WHEN m.n = 13 THEN 12 ELSE %1 END").arg(fiscalOrder(year, "m.n"));
    run(QStringLiteral("BEGIN IMMEDIATE"), {});
    referenceLines(run, QStringLiteral("l.ThiFlag = -1"));
    referenceProductMonths(run);
    run(QStringLiteral("INSERT INTO Thi (HinCode, SizCode, EigCode, HinNamae, SizNamae, Kata, BgrCode, BgrNamae, "
                              "BumCode, BumNamae, DaiCode, DaiNamae, ChuCode, ChuNamae, ShoCode, ShoNamae, MakCode, "
                              "MakNamae, Nendo, Zan) SELECT k.HinCode, k.SizCode, k.EigCode, h.Namae, s.Namae, h.Kata, "
                              "h.BgrCode, bg.Namae, h.BumCode, bu.Namae, h.DaiCode, da.Namae, h.ChuCode, ch.Namae, "
                              "h.ShoCode, sh.Namae, h.MakCode, mk.Namae, ?, -k.Sold FROM (SELECT HinCode, SizCode, "
                              "EigCode, SUM(USuu) AS Sold FROM temp.refThi GROUP BY HinCode, SizCode, EigCode) k "
                              "JOIN Siz s ON s.HinCode = k.HinCode AND s.Code = k.SizCode JOIN Hin h ON h.Code = k.HinCode "
                              "LEFT JOIN Bgr bg ON bg.Code = h.BgrCode "
                              "LEFT JOIN Bum bu ON bu.BgrCode = h.BgrCode AND bu.Code = h.BumCode "
                              "LEFT JOIN Dai da ON da.DaiCode = h.DaiCode "
                              "LEFT JOIN Chu ch ON ch.DaiCode = h.DaiCode AND ch.ChuCode = h.ChuCode "
                              "LEFT JOIN Sho sh ON sh.DaiCode = h.DaiCode AND sh.ChuCode = h.ChuCode "
                              "AND sh.ShoCode = h.ShoCode LEFT JOIN Mak mk ON mk.Code = h.MakCode"),
               nendo);
    run(QStringLiteral("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, USuu, UGaku, UHGaku, UNGaku, "
                              "UKGaku, UTotal, ZSuu, TSuu) SELECT HinCode, SizCode, EigCode, n, USuu, G0, G1, G2, G3, "
                              "G0 + G1 + G2 + G3, Stock, Stock FROM (SELECT k.HinCode, k.SizCode, k.EigCode, m.n, "
                              "COALESCE(r.USuu, 0) AS USuu, COALESCE(r.G0, 0) AS G0, COALESCE(r.G1, 0) AS G1, "
                              "COALESCE(r.G2, 0) AS G2, COALESCE(r.G3, 0) AS G3, CASE WHEN m.n = 13 THEN 0 ELSE "
                              "-SUM(COALESCE(r.USuu, 0)) OVER (PARTITION BY k.HinCode, k.SizCode, k.EigCode ORDER BY "
                              "%1) END AS Stock FROM Thi k CROSS JOIN %2 LEFT JOIN temp.refThi r "
                              "ON r.HinCode = k.HinCode AND r.SizCode = k.SizCode AND r.EigCode = k.EigCode "
                              "AND r.Mon = m.n)")
                   .arg(fiscal, months), {});

    referenceCustomerMonths(run, year);
    const QString move = QStringLiteral("(G0 + G1 + G2 + G3 + Zei - Cash)");
    run(QStringLiteral("INSERT INTO Tto (TorCode, NouCode, EigCode, TorNamae, TbnCode, TbnNamae, NouNamae, SeiFlag, "
                              "Nendo, Zan, Sime) SELECT k.P, k.N, k.EigCode, p.Namae, p.TbnCode, b.Namae, "
                              "CASE WHEN k.N = 0 THEN ' ' ELSE COALESCE(NULLIF(SUBSTR(TRIM(COALESCE(n.Namae, '') || "
                              "TRIM(COALESCE(n.Tenmei, ''))), 1, 10), ''), ' ') END, "
                              "CASE WHEN k.N = 0 THEN 0 ELSE n.SeiFlag END, "
                              "?, k.Closing, p.Sime FROM (SELECT P, N, EigCode, SUM(%1) AS Closing FROM temp.refTto "
                              "GROUP BY P, N, EigCode) k JOIN Tor p ON p.Code = k.P LEFT JOIN Tbn b ON b.Code = p.TbnCode "
                              "LEFT JOIN Nou n ON n.TorCode = k.P AND n.Code = k.N WHERE k.N = 0 OR n.Code IS NOT NULL")
                   .arg(move),
               nendo);
    run(QStringLiteral(
        "INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, Gaku, HGaku, NGaku, KGaku, Zeigaku, KTotal, "
        "Genkin, NTotal, Point) SELECT TorCode, NouCode, EigCode, n, COALESCE(SUM(Mv) OVER (PARTITION BY TorCode, "
        "NouCode, EigCode ORDER BY Fi ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0), G0, G1, G2, G3, Zei, "
        "G0 + G1 + G2 + G3, Cash, Cash, Point FROM (SELECT k.TorCode, k.NouCode, k.EigCode, m.n, %1 AS Fi, "
        "COALESCE(r.G0, 0) AS G0, COALESCE(r.G1, 0) AS G1, COALESCE(r.G2, 0) AS G2, COALESCE(r.G3, 0) AS G3, "
        "COALESCE(r.Zei, 0) AS Zei, COALESCE(r.Cash, 0) AS Cash, COALESCE(r.Point, 0) AS Point, "
        "CASE WHEN m.n = 13 THEN 0 ELSE COALESCE(%2, 0) END AS Mv FROM Tto k CROSS JOIN %3 "
        "LEFT JOIN (SELECT P, N, EigCode, Getudo, SUM(G0) AS G0, SUM(G1) AS G1, SUM(G2) AS G2, SUM(G3) AS G3, "
        "SUM(Zei) AS Zei, SUM(Cash) AS Cash, SUM(Point) AS Point FROM temp.refTto GROUP BY P, N, EigCode, Getudo) r "
        "ON r.P = k.TorCode AND r.N = k.NouCode AND r.EigCode = k.EigCode AND r.Getudo = m.n)")
                   .arg(fiscal, move, months), {});

    run(QStringLiteral("UPDATE Dud SET ThiFlag = 0 WHERE ThiFlag = -1"), {});
    run(QStringLiteral("COMMIT"), {});

    // Prices, as the run learns them, in a transaction of the master file
    // after the postings': each customer's size learns its highest price,
    // counts its lines and takes the rate (a percent to two decimals,
    // halves to the even neighbour) and tax kind of its first line
    // (positive prices first, then by office, slip and line), the first
    // row of its group in that order. The groups are made with their
    // size's list price first, then written in key order: the prices'
    // pages have the cache to themselves rather than sharing it with the
    // sizes looked up between their rows.
    run(QStringLiteral("BEGIN IMMEDIATE"), {});
    const QString q = QStringLiteral("(g.First * 10000 / s.Teika)");
    const QString r = QStringLiteral("(g.First * 10000 % s.Teika)");
    run(QStringLiteral("CREATE TEMP TABLE refPrices AS SELECT g.TorCode, g.HinCode, g.SizCode, "
                       "CASE WHEN COALESCE(s.Teika, 0) = 0 THEN 0 ELSE (%1 + CASE WHEN 2 * %2 > s.Teika OR "
                       "(2 * %2 = s.Teika AND %1 % 2 = 1) THEN 1 ELSE 0 END) / 100.0 END AS Kake, g.Hi, "
                       "g.FirstZei, g.Cnt FROM (SELECT TorCode, HinCode, SizCode, ROW_NUMBER() OVER w AS Place, "
                       "COUNT(*) OVER w AS Cnt, MAX(CASE WHEN UTanka > 0 THEN UTanka END) OVER w AS Hi, "
                       "UTanka AS First, ZeiFlag AS FirstZei FROM temp.refLines WHERE Dno > 0 AND TorCode IS NOT NULL "
                       "WINDOW w AS (PARTITION BY TorCode, HinCode, SizCode ORDER BY CASE WHEN UTanka > 0 THEN 0 "
                       "ELSE 1 END, EigCode, Dno, Eda ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING)) g "
                       "JOIN Siz s ON s.HinCode = g.HinCode AND s.Code = g.SizCode WHERE g.Place = 1 AND g.Hi IS NOT NULL")
            .arg(q, r), {});
    run(QStringLiteral("INSERT INTO Tka (TorCode, HinCode, SizCode, Kake, Tanka, ZeiFlag, IFlag, ICnt, Rivate) "
                       "SELECT TorCode, HinCode, SizCode, Kake, Hi, FirstZei, 0, Cnt, 0 FROM temp.refPrices"), {});
    run(QStringLiteral("COMMIT"), {});
    for (const char *scratch : {"refLines", "refParts", "refThi", "refTto", "refPrices"})
        run(QStringLiteral("DROP TABLE temp.") + QLatin1String(scratch), {});
}

}  // namespace zv::bench
