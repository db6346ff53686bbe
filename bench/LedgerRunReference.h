#pragma once
// The whole-year ledger run of the sales side in plain SQL, the reference
// of the ledger run's benchmark: the same rows read and written as the
// run into empty ledgers, each step in its plainest good form. The
// waiting lines are read once (one pass over the table: every line
// waits); each ledger's month figures are one grouping of them into a
// table keyed as the ledger's month rows are, so that a key's month is
// found by its key; the product ledger gets its heads with the year-end
// stock and 13 month rows with the month's sales and the stock carried
// (each key's stock of every month worked out in one row of it, from its
// month figures); the customer ledger its heads with the year-end balance
// and 13 month rows with the amounts by kind, line and per-invoice tax,
// cash and points, places invoiced through their customer added into its
// total row, and the balance brought forward; the lines' marks are
// cleared; then the customers' prices are learned, each group's first
// line found by one grouping (the least of its place), no window over
// every line. Its statements run through the
// program's database layer or through SQLite's own interface
// (ReferenceStatements.h).

#include "foundation/Session.h"
#include "ReferenceStatements.h"

#include <QStringList>

namespace zv::bench {

// The place of the month code in `month` in the fiscal year of `year`,
// from 0 for its first month.
inline QString fiscalOrder(const Session &year, const QString &month) {
    return QStringLiteral("((%1) + %2) % 12").arg(month).arg((12 - year.gFiscalStartMonth) % 12);
}

// The four sums of `amount` by line kind, as G0 to G3.
inline QString kindSums(const QString &amount) {
    QStringList sums;
    for (int kind = 0; kind < 4; ++kind)
        sums << QStringLiteral("SUM(CASE WHEN Kubun = %1 THEN %2 ELSE 0 END) AS G%1").arg(kind).arg(amount);
    return sums.join(QStringLiteral(", "));
}

// The sales lines of `where` (on the line l) as the references read them,
// into temp.refLines: each with its month by date (Mon) and its slip's
// customer (P), place (N) and settlement. One pass over the table.
inline void referenceLines(const RunStatement &run, const QString &where) {
    run(QStringLiteral("CREATE TEMP TABLE refLines AS SELECT l.Dno, l.Eda, l.EigCode, l.Kubun, "
                       "CAST(substr(l.Hizuke, 6, 2) AS INTEGER) AS Mon, l.Hizuke, l.Getudo, l.HinCode, l.SizCode, "
                       "l.Suu, l.UTanka, l.UGaku, l.ZeiGaku, l.ZeiFlag, l.TorCode, h.TorCode AS P, h.NouCode AS N, "
                       "h.Kubun AS Settle FROM Dud l NOT INDEXED JOIN Dur h ON h.Dno = l.Dno AND h.EigCode = l.EigCode "
                       "WHERE %1")
            .arg(where),
        {});
}

// The product ledger's month figures of temp.refLines, into temp.refThi
// keyed by size, office and month (Mon): every line grouped by its size,
// then the sets' groups given to their components: their quantities and,
// where a component has a size row, each line's amount spread by its
// weight (price times quantity per set): each share the whole yen below
// its part, what is left to the heaviest component (the first of equals),
// all alike when no weight is positive. The sets' parts stay in
// temp.refParts.
inline void referenceProductMonths(const RunStatement &run) {
    run(QStringLiteral("CREATE TEMP TABLE refThi (HinCode TEXT, SizCode TEXT, EigCode INTEGER, Mon INTEGER, USuu, "
                       "G0, G1, G2, G3, PRIMARY KEY (HinCode, SizCode, EigCode, Mon)) WITHOUT ROWID"),
        {});
    run(QStringLiteral("INSERT INTO temp.refThi SELECT HinCode, SizCode, EigCode, Mon, SUM(Suu), %1 FROM temp.refLines "
                       "GROUP BY HinCode, SizCode, EigCode, Mon")
            .arg(kindSums(QStringLiteral("UGaku"))),
        {});
    run(QStringLiteral("DELETE FROM temp.refThi WHERE (HinCode, SizCode) IN (SELECT HinCode, SizCode FROM Mas)"), {});
    run(QStringLiteral(
            "CREATE TEMP TABLE refParts AS SELECT HinCode, SizCode, SetHinCode, SetSizCode, "
            "CASE WHEN Total > 0 THEN W ELSE 1 END AS W, CASE WHEN Total > 0 THEN Total ELSE Parts END AS Total, "
            "ROW_NUMBER() OVER (PARTITION BY HinCode, SizCode ORDER BY W DESC, SetHinCode, SetSizCode) = 1 AS Heaviest "
            "FROM (SELECT m.HinCode, m.SizCode, m.SetHinCode, m.SetSizCode, MAX(s.Uri1 * m.Irisu, 0) AS W, "
            "SUM(MAX(s.Uri1 * m.Irisu, 0)) OVER (PARTITION BY m.HinCode, m.SizCode) AS Total, "
            "COUNT(*) OVER (PARTITION BY m.HinCode, m.SizCode) AS Parts FROM Mas m "
            "JOIN Siz s ON s.HinCode = m.SetHinCode AND s.Code = m.SetSizCode)"),
        {});
    run(QStringLiteral("CREATE TEMP TABLE refSetLines AS SELECT * FROM temp.refLines "
                       "WHERE (HinCode, SizCode) IN (SELECT HinCode, SizCode FROM Mas)"),
        {});
    const QString share = QStringLiteral("CAST(ABS(l.UGaku) * p.W / p.Total AS INTEGER)");
    QStringList byKind;
    for (int kind = 0; kind < 4; ++kind) byKind << QStringLiteral("CASE WHEN Kubun = %1 THEN A ELSE 0 END").arg(kind);
    run(QStringLiteral(
            "INSERT INTO temp.refThi SELECT HinCode, SizCode, EigCode, Mon, SUM(USuu), SUM(G0), SUM(G1), SUM(G2), "
            "SUM(G3) FROM (SELECT m.SetHinCode AS HinCode, m.SetSizCode AS SizCode, l.EigCode, l.Mon, "
            "l.Suu * m.Irisu AS USuu, 0 AS G0, 0 AS G1, 0 AS G2, 0 AS G3 FROM temp.refSetLines l "
            "JOIN Mas m ON m.HinCode = l.HinCode AND m.SizCode = l.SizCode "
            "UNION ALL SELECT SetHinCode, SetSizCode, EigCode, Mon, 0, %2 FROM ("
            "SELECT p.SetHinCode, p.SetSizCode, l.EigCode, l.Mon, l.Kubun, "
            "CASE WHEN l.UGaku < 0 THEN -1 ELSE 1 END * (%1 + CASE WHEN p.Heaviest THEN ABS(l.UGaku) - "
            "SUM(%1) OVER (PARTITION BY l.EigCode, l.Dno, l.Eda) ELSE 0 END) AS A "
            "FROM temp.refSetLines l JOIN temp.refParts p ON p.HinCode = l.HinCode AND p.SizCode = l.SizCode "
            "WHERE l.Kubun BETWEEN 0 AND 3)) WHERE true GROUP BY HinCode, SizCode, EigCode, Mon "
            "ON CONFLICT DO UPDATE SET USuu = USuu + excluded.USuu, G0 = G0 + excluded.G0, G1 = G1 + excluded.G1, "
            "G2 = G2 + excluded.G2, G3 = G3 + excluded.G3")
            .arg(share, byKind.join(QStringLiteral(", "))),
        {});
    run(QStringLiteral("DROP TABLE temp.refSetLines"), {});
}

// The customer ledger's month figures of temp.refLines, into temp.refTto
// keyed by customer (P), place (N), office and month code: the lines'
// amounts by kind, cash and points, and their tax: the tax the lines
// carry where the customer is taxed line by line, else that of its
// tax-included lines and of its cash slips' lines, and each month's tax
// of its tax-added lines on account on either side of the rate change
// (the year's rates, as percents in ten-thousandths); the customer is
// looked up once a group. Then the places invoiced through their customer
// go into its total row.
inline void referenceCustomerMonths(const RunStatement &run, const Session &year) {
    run(QStringLiteral("CREATE TEMP TABLE refTto (P INTEGER, N INTEGER, EigCode INTEGER, Getudo INTEGER, G0, G1, G2, "
                       "G3, Zei, Cash, Point, PRIMARY KEY (P, N, EigCode, Getudo)) WITHOUT ROWID"),
        {});
    run(QStringLiteral("CREATE TEMP TABLE refPoints (Code TEXT PRIMARY KEY, Point) WITHOUT ROWID"), {});
    run(QStringLiteral("INSERT INTO temp.refPoints SELECT Code, Point FROM Hin WHERE PFlag = 2"), {});
    const QString taxed = QStringLiteral("Settle = 0 AND ZeiFlag = 1 AND Hizuke %1 ?1");
    run(QStringLiteral(
            "INSERT INTO temp.refTto SELECT g.P, g.N, g.EigCode, g.Getudo, G0, G1, G2, G3, Included + CASE WHEN "
            "t.Zeituuchi = 1 THEN CashTax + CAST(Early * ?2 / 1000000 AS INTEGER) + CAST(Late * ?3 / 1000000 AS INTEGER) "
            "ELSE Carried END, Cash, Point FROM (SELECT l.P, l.N, l.EigCode, l.Getudo, %1, "
            "SUM(CASE WHEN ZeiFlag = 2 THEN ZeiGaku ELSE 0 END) AS Included, "
            "SUM(CASE WHEN ZeiFlag IN (1, 4) THEN ZeiGaku ELSE 0 END) AS Carried, "
            "SUM(CASE WHEN ZeiFlag IN (1, 4) AND Settle = 1 THEN ZeiGaku ELSE 0 END) AS CashTax, "
            "SUM(CASE WHEN %2 THEN UGaku ELSE 0 END) AS Early, SUM(CASE WHEN %3 THEN UGaku ELSE 0 END) AS Late, "
            "SUM(CASE WHEN Settle = 1 THEN UGaku + ZeiGaku ELSE 0 END) AS Cash, "
            "SUM(COALESCE(pt.Point, 0) * l.Suu) AS Point FROM temp.refLines l "
            "LEFT JOIN temp.refPoints pt ON pt.Code = l.HinCode GROUP BY l.P, l.N, l.EigCode, l.Getudo) g "
            "JOIN Tor t ON t.Code = g.P")
            .arg(kindSums(QStringLiteral("UGaku")), taxed.arg(QStringLiteral("<=")), taxed.arg(QStringLiteral(">"))),
        {year.gTaxChangeDate.toString(Qt::ISODate), qlonglong(year.gTaxRateBefore.raw()),
         qlonglong(year.gTaxRateAfter.raw())});
    run(QStringLiteral("INSERT INTO temp.refTto SELECT r.P, 0, r.EigCode, r.Getudo, SUM(G0), SUM(G1), SUM(G2), SUM(G3), "
                       "SUM(Zei), SUM(Cash), SUM(Point) FROM temp.refTto r LEFT JOIN Nou n ON n.TorCode = r.P "
                       "AND n.Code = r.N WHERE r.N <> 0 AND COALESCE(n.SeiFlag, 1) <> 2 GROUP BY r.P, r.EigCode, r.Getudo "
                       "ON CONFLICT DO UPDATE SET G0 = G0 + excluded.G0, G1 = G1 + excluded.G1, G2 = G2 + excluded.G2, "
                       "G3 = G3 + excluded.G3, Zei = Zei + excluded.Zei, Cash = Cash + excluded.Cash, "
                       "Point = Point + excluded.Point"),
        {});
    run(QStringLiteral("DROP TABLE temp.refPoints"), {});
}

// The months of `year` in its fiscal order (F from 0), the carry-over
// month 13 last, into temp.refMonths.
inline void referenceMonths(const RunStatement &run, const Session &year) {
    QStringList months;
    for (int f = 0; f < 12; ++f) months << QStringLiteral("(%1, %2)").arg(f).arg((year.gFiscalStartMonth + f - 1) % 12 + 1);
    months << QStringLiteral("(12, 13)");
    run(QStringLiteral("CREATE TEMP TABLE refMonths (F INTEGER PRIMARY KEY, M INTEGER)"), {});
    run(QStringLiteral("INSERT INTO temp.refMonths VALUES ") + months.join(','), {});
}

// The product ledger of temp.refThi: each key's stock at the end of every
// month of the fiscal year in one row of temp.refStock (S0 to S11 the
// months' sales in fiscal order, C0 to C11 the stock they leave, S12 the
// carry-over month's), its head with the year-end stock, and its 13 month
// rows, each month's stock taken from the key's row.
inline void referenceProductLedger(const RunStatement &run, const Session &year) {
    QStringList sold, stock, stockOf;
    for (int f = 0; f < 12; ++f) {
        const int month = (year.gFiscalStartMonth + f - 1) % 12 + 1;
        sold << QStringLiteral("SUM(CASE WHEN Mon = %1 THEN USuu ELSE 0 END) AS S%2").arg(month).arg(f);
        QStringList upTo;
        for (int g = 0; g <= f; ++g) upTo << QStringLiteral("S%1").arg(g);
        stock << QStringLiteral("-(%1) AS C%2").arg(upTo.join(QStringLiteral(" + "))).arg(f);
        stockOf << QStringLiteral("WHEN %1 THEN k.C%1").arg(f);
    }
    run(QStringLiteral("CREATE TEMP TABLE refStock AS SELECT HinCode, SizCode, EigCode, %1, -S12 AS C12 FROM ("
                       "SELECT HinCode, SizCode, EigCode, %2, SUM(CASE WHEN Mon = 13 THEN USuu ELSE 0 END) AS S12 "
                       "FROM temp.refThi GROUP BY HinCode, SizCode, EigCode)")
            .arg(stock.join(QStringLiteral(", ")), sold.join(QStringLiteral(", "))),
        {});
    run(QStringLiteral("INSERT INTO Thi (HinCode, SizCode, EigCode, HinNamae, SizNamae, Kata, BgrCode, BgrNamae, "
                       "BumCode, BumNamae, DaiCode, DaiNamae, ChuCode, ChuNamae, ShoCode, ShoNamae, MakCode, MakNamae, "
                       "Nendo, Zan) SELECT k.HinCode, k.SizCode, k.EigCode, h.Namae, s.Namae, h.Kata, h.BgrCode, "
                       "bg.Namae, h.BumCode, bu.Namae, h.DaiCode, da.Namae, h.ChuCode, ch.Namae, h.ShoCode, sh.Namae, "
                       "h.MakCode, mk.Namae, ?, k.C11 FROM temp.refStock k "
                       "JOIN Siz s ON s.HinCode = k.HinCode AND s.Code = k.SizCode JOIN Hin h ON h.Code = k.HinCode "
                       "LEFT JOIN Bgr bg ON bg.Code = h.BgrCode "
                       "LEFT JOIN Bum bu ON bu.BgrCode = h.BgrCode AND bu.Code = h.BumCode "
                       "LEFT JOIN Dai da ON da.DaiCode = h.DaiCode "
                       "LEFT JOIN Chu ch ON ch.DaiCode = h.DaiCode AND ch.ChuCode = h.ChuCode "
                       "LEFT JOIN Sho sh ON sh.DaiCode = h.DaiCode AND sh.ChuCode = h.ChuCode "
                       "AND sh.ShoCode = h.ShoCode LEFT JOIN Mak mk ON mk.Code = h.MakCode"),
        {int(year.gNendo)});
    run(QStringLiteral("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, SSuu, SGaku, SHGaku, SNGaku, SKGaku, STotal, "
                       "USuu, UGaku, UHGaku, UNGaku, UKGaku, UTotal, ZSuu, TSuu, KSuu) SELECT k.HinCode, k.SizCode, "
                       "k.EigCode, m.M, 0, 0, 0, 0, 0, 0, COALESCE(r.USuu, 0), COALESCE(r.G0, 0), COALESCE(r.G1, 0), "
                       "COALESCE(r.G2, 0), COALESCE(r.G3, 0), COALESCE(r.G0 + r.G1 + r.G2 + r.G3, 0), "
                       "CASE m.F %1 ELSE k.C12 END, CASE m.F %1 ELSE k.C12 END, 0 "
                       "FROM temp.refStock k CROSS JOIN temp.refMonths m LEFT JOIN temp.refThi r "
                       "ON r.HinCode = k.HinCode AND r.SizCode = k.SizCode AND r.EigCode = k.EigCode AND r.Mon = m.M")
            .arg(stockOf.join(' ')),
        {});
}

// The customer ledger of temp.refTto: its heads with the year-end balance
// and 13 month rows each with the balance brought forward in the fiscal
// year's order (a window over the keys' month rows, not over the lines).
inline void referenceCustomerLedger(const RunStatement &run, const Session &year) {
    const QString move = QStringLiteral("G0 + G1 + G2 + G3 + Zei - Cash");
    run(QStringLiteral("INSERT INTO Tto (TorCode, NouCode, EigCode, TorNamae, TbnCode, TbnNamae, NouNamae, SeiFlag, Nendo, "
                       "Zan, Sime) SELECT k.P, k.N, k.EigCode, p.Namae, p.TbnCode, b.Namae, CASE WHEN k.N = 0 THEN ' ' "
                       "ELSE COALESCE(NULLIF(SUBSTR(TRIM(COALESCE(n.Namae, '') || TRIM(COALESCE(n.Tenmei, ''))), 1, 10), "
                       "''), ' ') END, CASE WHEN k.N = 0 THEN 0 ELSE n.SeiFlag END, ?, k.Closing, p.Sime FROM "
                       "(SELECT P, N, EigCode, SUM(CASE WHEN Getudo = 13 THEN 0 ELSE %1 END) AS Closing FROM temp.refTto "
                       "GROUP BY P, N, EigCode) k JOIN Tor p ON p.Code = k.P LEFT JOIN Tbn b ON b.Code = p.TbnCode "
                       "LEFT JOIN Nou n ON n.TorCode = k.P AND n.Code = k.N")
            .arg(move),
        {int(year.gNendo)});
    run(QStringLiteral("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, Gaku, HGaku, NGaku, KGaku, "
                       "Zeigaku, KTotal, Genkin, NTotal, Point) SELECT TorCode, NouCode, EigCode, M, "
                       "COALESCE(SUM(Mv) OVER (PARTITION BY TorCode, NouCode, EigCode ORDER BY F ROWS BETWEEN UNBOUNDED "
                       "PRECEDING AND 1 PRECEDING), 0), G0, G1, G2, G3, Zei, G0 + G1 + G2 + G3, Cash, Cash, Point "
                       "FROM (SELECT k.TorCode, k.NouCode, k.EigCode, m.M, m.F, COALESCE(r.G0, 0) AS G0, "
                       "COALESCE(r.G1, 0) AS G1, COALESCE(r.G2, 0) AS G2, COALESCE(r.G3, 0) AS G3, "
                       "COALESCE(r.Zei, 0) AS Zei, COALESCE(r.Cash, 0) AS Cash, COALESCE(r.Point, 0) AS Point, "
                       "COALESCE(%1, 0) AS Mv FROM Tto k CROSS JOIN temp.refMonths m LEFT JOIN temp.refTto r "
                       "ON r.P = k.TorCode AND r.N = k.NouCode AND r.EigCode = k.EigCode AND r.Getudo = m.M)")
            .arg(QStringLiteral("r.G0 + r.G1 + r.G2 + r.G3 + r.Zei - r.Cash")),
        {});
}

// The customers' prices, as the run learns them, in a transaction of the
// master file after the postings': each customer's size learns its
// highest price, counts its lines and takes the rate (a percent to two
// decimals, halves to the even neighbour) and tax kind of its first line
// (positive prices first, then by office, slip and line). Each group's
// first line is the least of one whole number of its place (the year's
// offices, slips and lines fit its widths): a lone line is its group's
// first, a group of several reads its first line again by its key. The
// sizes' list prices are looked up in a table keyed by size.
inline void referencePrices(const RunStatement &run) {
    const QString first = QStringLiteral("(SELECT %1 FROM Dud f WHERE f.Dno = g.F / 10000 % 10000000000 "
                                         "AND f.EigCode = g.F / 100000000000000 % 10000 AND f.Eda = g.F % 10000)");
    run(QStringLiteral("CREATE TEMP TABLE refFirst AS SELECT g.TorCode, g.HinCode, g.SizCode, g.Cnt, g.Hi, "
                       "CASE WHEN g.Cnt = 1 THEN g.Zei ELSE %1 END AS Zei, CASE WHEN g.Cnt = 1 THEN g.Hi ELSE %2 END AS First "
                       "FROM (SELECT TorCode, HinCode, SizCode, COUNT(*) AS Cnt, MAX(CASE WHEN UTanka > 0 THEN UTanka END) "
                       "AS Hi, MIN(ZeiFlag) AS Zei, MIN(((CASE WHEN UTanka > 0 THEN 1 ELSE 2 END * 10000 + EigCode) "
                       "* 10000000000 + Dno) * 10000 + Eda) AS F FROM temp.refLines WHERE Dno > 0 AND TorCode IS NOT NULL "
                       "GROUP BY TorCode, HinCode, SizCode) g")
            .arg(first.arg(QStringLiteral("f.ZeiFlag")), first.arg(QStringLiteral("CASE WHEN f.UTanka > 0 THEN f.UTanka END"))),
        {});
    run(QStringLiteral("CREATE TEMP TABLE refSizes (HinCode TEXT, Code TEXT, Teika, PRIMARY KEY (HinCode, Code)) "
                       "WITHOUT ROWID"),
        {});
    run(QStringLiteral("INSERT INTO temp.refSizes SELECT HinCode, Code, Teika FROM Siz"), {});
    const QString q = QStringLiteral("(g.First * 10000 / s.Teika)");
    const QString r = QStringLiteral("(g.First * 10000 % s.Teika)");
    run(QStringLiteral("INSERT INTO Tka (TorCode, HinCode, SizCode, Kake, Tanka, ZeiFlag, IFlag, ICnt, Rivate) "
                       "SELECT g.TorCode, g.HinCode, g.SizCode, CASE WHEN COALESCE(s.Teika, 0) = 0 OR g.First IS NULL "
                       "THEN 0 ELSE (%1 + CASE WHEN 2 * %2 > s.Teika OR (2 * %2 = s.Teika AND %1 % 2 = 1) THEN 1 "
                       "ELSE 0 END) / 100.0 END, g.Hi, g.Zei, 0, g.Cnt, 0 FROM temp.refFirst g "
                       "JOIN temp.refSizes s ON s.HinCode = g.HinCode AND s.Code = g.SizCode WHERE g.Hi IS NOT NULL")
            .arg(q, r),
        {});
}

// The run on the year's database, with the year's number, fiscal months,
// tax rates and change date, its statements run by `run`.
inline void runLedgerReference(const Session &year, const RunStatement &run) {
    run(QStringLiteral("BEGIN IMMEDIATE"), {});
    referenceLines(run, QStringLiteral("l.ThiFlag = -1"));
    referenceProductMonths(run);
    referenceMonths(run, year);
    referenceProductLedger(run, year);
    referenceCustomerMonths(run, year);
    referenceCustomerLedger(run, year);
    run(QStringLiteral("UPDATE Dud SET ThiFlag = 0 WHERE ThiFlag = -1"), {});
    run(QStringLiteral("COMMIT"), {});
    run(QStringLiteral("BEGIN IMMEDIATE"), {});
    referencePrices(run);
    run(QStringLiteral("COMMIT"), {});
    for (const char *scratch : {"refLines", "refParts", "refThi", "refMonths", "refStock", "refTto", "refFirst", "refSizes"})
        run(QStringLiteral("DROP TABLE temp.") + QLatin1String(scratch), {});
}

}  // namespace zv::bench
