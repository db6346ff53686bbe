#pragma once
// The least a day's ledger run of sales lines has to do, in plain SQL: the
// waiting lines read once with their slip headers; the month lines of the
// customers taxed per invoice read for their months' tax; every month row
// of the lines' sizes and customers written from the month the lines fall
// in to the year's end (moves added, stock and balance carried), the heads'
// year-end stock and balance, the customers' prices, the lines' marks
// cleared; one transaction. Heads and month rows the ledgers lack are
// inserted first, then the rows updated in place. Timed on a large year and on
// a year of only the same lines, it shows how much of a day's run grows
// with the year whatever the program does: the pages of the rows it must
// read and write lie apart on the large year and together on the small one.

#include "platform/db/Database.h"

#include <QString>

namespace zv::bench {

inline void runDayFloor(db::Database &db, int nendo) {
    const QString months = QStringLiteral("(WITH RECURSIVE m(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM m "
                                          "WHERE n < 13) SELECT n FROM m) m");
    // Fiscal order of a month from April; month 13 (the carry row) last.
    const QString fiscal = QStringLiteral("CASE WHEN m.n = 13 THEN 12 ELSE (m.n + 8) % 12 END");
    db::Transaction tx(db);
    db.execute(QStringLiteral("CREATE TEMP TABLE floorLines AS SELECT l.HinCode, l.SizCode, l.EigCode, "
                              "CAST(substr(l.Hizuke, 6, 2) AS INTEGER) AS Mon, l.Getudo, l.Kubun, l.Suu, l.UTanka, "
                              "l.UGaku, l.ZeiGaku, l.ZeiFlag, l.TorCode, h.TorCode AS P, COALESCE(h.NouCode, 0) AS N, "
                              "h.Kubun AS Settle FROM Dud l JOIN Dur h ON h.Dno = l.Dno AND h.EigCode = l.EigCode "
                              "WHERE l.ThiFlag = -1 AND l.ThiFlag <> 0"));
    // The month's lines come by customer and month code (Dud_TorMonth); the
    // office, compared with a unary plus, does not lead the planner to
    // another index.
    db.execute(QStringLiteral("CREATE TEMP TABLE floorInvoiced AS SELECT l.TorCode, l.EigCode, l.Getudo, "
                              "SUM(l.UGaku) AS Taxed FROM (SELECT DISTINCT f.P, f.EigCode, f.Getudo FROM floorLines f "
                              "JOIN Tor t ON t.Code = f.P WHERE t.Zeituuchi = 1 AND f.Settle = 0) g "
                              "JOIN Dud l ON l.TorCode = g.P AND l.Getudo = g.Getudo AND +l.EigCode = g.EigCode "
                              "WHERE l.ZeiFlag = 1 GROUP BY l.TorCode, l.EigCode, l.Getudo"));

    // Product ledger: a size new to the ledger gets its head and 13 month
    // rows (columns at their defaults); then each month row from the
    // size's first month on takes the moves and the stock carried.
    const QString sizeKey = QStringLiteral("%1.HinCode = %2.HinCode AND %1.SizCode = %2.SizCode AND %1.EigCode = %2.EigCode");
    db.execute(QStringLiteral("CREATE TEMP TABLE floorThi AS SELECT HinCode, SizCode, EigCode, Mon, SUM(Suu) AS Q, "
                              "SUM(UGaku) AS A FROM floorLines GROUP BY HinCode, SizCode, EigCode, Mon"));
    db.execute(QStringLiteral("CREATE TEMP TABLE floorSizes AS SELECT HinCode, SizCode, EigCode, SUM(Q) AS Sold "
                              "FROM floorThi GROUP BY HinCode, SizCode, EigCode"));
    db.execute(QStringLiteral("INSERT INTO Thi (HinCode, SizCode, EigCode, HinNamae, SizNamae, Nendo, Zan) "
                              "SELECT k.HinCode, k.SizCode, k.EigCode, h.Namae, s.Namae, ?, 0 FROM floorSizes k "
                              "JOIN Siz s ON s.HinCode = k.HinCode AND s.Code = k.SizCode JOIN Hin h ON h.Code = k.HinCode "
                              "WHERE NOT EXISTS (SELECT 1 FROM Thi t WHERE %1)")
                   .arg(sizeKey.arg(QStringLiteral("t"), QStringLiteral("k"))),
               {nendo});
    db.execute(QStringLiteral("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo) SELECT k.HinCode, k.SizCode, "
                              "k.EigCode, m.n FROM floorSizes k CROSS JOIN %1 WHERE NOT EXISTS "
                              "(SELECT 1 FROM ThiD t WHERE %2)")
                   .arg(months, sizeKey.arg(QStringLiteral("t"), QStringLiteral("k"))));
    db.execute(QStringLiteral(
                   "UPDATE ThiD SET USuu = USuu + d.Q, UGaku = UGaku + d.A, UTotal = UTotal + d.A, "
                   "TSuu = TSuu - d.Sold, ZSuu = TSuu - d.Sold FROM (SELECT * FROM (SELECT k.HinCode, k.SizCode, "
                   "k.EigCode, m.n, COALESCE(f.Q, 0) AS Q, COALESCE(f.A, 0) AS A, CASE WHEN m.n = 13 THEN 0 ELSE "
                   "SUM(COALESCE(f.Q, 0)) OVER (PARTITION BY k.HinCode, k.SizCode, k.EigCode ORDER BY %1) END AS Sold "
                   "FROM floorSizes k CROSS JOIN %2 LEFT JOIN floorThi f ON %3 AND f.Mon = m.n) "
                   "WHERE Q <> 0 OR Sold <> 0) d WHERE %4 AND ThiD.Getudo = d.n")
                   .arg(fiscal, months, sizeKey.arg(QStringLiteral("f"), QStringLiteral("k")),
                        sizeKey.arg(QStringLiteral("ThiD"), QStringLiteral("d"))));
    db.execute(QStringLiteral("UPDATE Thi SET Zan = Zan - d.Sold FROM floorSizes d WHERE %1")
                   .arg(sizeKey.arg(QStringLiteral("Thi"), QStringLiteral("d"))));

    // Customer ledger the same way, the balance carried into the later
    // months.
    const QString customerKey = QStringLiteral("%1.TorCode = %2.P AND %1.NouCode = %2.N AND %1.EigCode = %2.EigCode");
    db.execute(QStringLiteral("CREATE TEMP TABLE floorTto AS SELECT P, N, EigCode, Getudo, SUM(UGaku) AS A, "
                              "SUM(ZeiGaku) AS Z, SUM(CASE WHEN Settle = 1 THEN UGaku + ZeiGaku ELSE 0 END) AS Cash "
                              "FROM floorLines GROUP BY P, N, EigCode, Getudo"));
    db.execute(QStringLiteral("CREATE TEMP TABLE floorCustomers AS SELECT P, N, EigCode, SUM(A + Z - Cash) AS Mv "
                              "FROM floorTto GROUP BY P, N, EigCode"));
    db.execute(QStringLiteral("INSERT INTO Tto (TorCode, NouCode, EigCode, TorNamae, Nendo, Zan) SELECT k.P, k.N, "
                              "k.EigCode, t.Namae, ?, 0 FROM floorCustomers k JOIN Tor t ON t.Code = k.P "
                              "WHERE NOT EXISTS (SELECT 1 FROM Tto h WHERE %1)")
                   .arg(customerKey.arg(QStringLiteral("h"), QStringLiteral("k"))),
               {nendo});
    db.execute(QStringLiteral("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo) SELECT k.P, k.N, k.EigCode, m.n "
                              "FROM floorCustomers k CROSS JOIN %1 WHERE NOT EXISTS (SELECT 1 FROM TtoD t WHERE %2)")
                   .arg(months, customerKey.arg(QStringLiteral("t"), QStringLiteral("k"))));
    db.execute(QStringLiteral(
                   "UPDATE TtoD SET Zenkaigaku = Zenkaigaku + d.Before, Gaku = Gaku + d.A, Zeigaku = Zeigaku + d.Z, "
                   "KTotal = KTotal + d.A, Genkin = Genkin + d.Cash, NTotal = NTotal + d.Cash FROM (SELECT * FROM ("
                   "SELECT k.P, k.N, k.EigCode, m.n, COALESCE(f.A, 0) AS A, COALESCE(f.Z, 0) AS Z, "
                   "COALESCE(f.Cash, 0) AS Cash, COALESCE(SUM(CASE WHEN m.n = 13 THEN 0 ELSE COALESCE(f.A + f.Z - "
                   "f.Cash, 0) END) OVER (PARTITION BY k.P, k.N, k.EigCode ORDER BY %1 ROWS BETWEEN UNBOUNDED "
                   "PRECEDING AND 1 PRECEDING), 0) AS Before FROM floorCustomers k CROSS JOIN %2 "
                   "LEFT JOIN floorTto f ON f.P = k.P AND f.N = k.N AND f.EigCode = k.EigCode AND f.Getudo = m.n) "
                   "WHERE A <> 0 OR Z <> 0 OR Cash <> 0 OR Before <> 0) d WHERE %3 AND TtoD.Getudo = d.n")
                   .arg(fiscal, months, customerKey.arg(QStringLiteral("TtoD"), QStringLiteral("d"))));
    db.execute(QStringLiteral("UPDATE Tto SET Zan = Zan + d.Mv FROM floorCustomers d WHERE %1")
                   .arg(customerKey.arg(QStringLiteral("Tto"), QStringLiteral("d"))));

    // Prices: each customer's size counts its lines and keeps its highest
    // price; then the marks are cleared.
    db.execute(QStringLiteral("CREATE TEMP TABLE floorPrices AS SELECT TorCode, HinCode, SizCode, MAX(UTanka) AS Hi, "
                              "MIN(ZeiFlag) AS Zei, COUNT(*) AS Cnt FROM floorLines WHERE UTanka > 0 "
                              "GROUP BY TorCode, HinCode, SizCode"));
    db.execute(QStringLiteral("UPDATE Tka SET ICnt = COALESCE(ICnt, 0) + d.Cnt, Tanka = MAX(COALESCE(Tanka, 0), d.Hi) "
                              "FROM floorPrices d WHERE Tka.TorCode = d.TorCode AND Tka.HinCode = d.HinCode "
                              "AND Tka.SizCode = d.SizCode"));
    db.execute(QStringLiteral("INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka, ZeiFlag, IFlag, ICnt) SELECT TorCode, "
                              "HinCode, SizCode, Hi, Zei, 0, Cnt FROM floorPrices d WHERE NOT EXISTS (SELECT 1 FROM Tka t "
                              "WHERE t.TorCode = d.TorCode AND t.HinCode = d.HinCode AND t.SizCode = d.SizCode)"));
    db.execute(QStringLiteral("UPDATE Dud SET ThiFlag = 0 WHERE ThiFlag = -1 AND ThiFlag <> 0"));
    for (const char *scratch : {"floorLines", "floorInvoiced", "floorThi", "floorSizes", "floorTto", "floorCustomers",
                                "floorPrices"})
        db.execute(QStringLiteral("DROP TABLE temp.%1").arg(QLatin1String(scratch)));
    tx.commit();
}

}  // namespace zv::bench
