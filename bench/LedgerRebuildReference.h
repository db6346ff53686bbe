#pragma once
// The rebuild of one month of office 1's sales-side ledgers in plain SQL,
// the reference of the ledger run's rebuild benchmark: the same rows
// written as the rebuild on a posted year (every posted line marked 0, no
// negated copies waiting, every key with its month rows). The month's
// figures are set to 0 and written anew from its posted lines, read in one
// pass (LedgerRunReference.h's steps: sets spread over their components,
// amounts by kind, line and per-invoice tax, cash and points, places
// invoiced through their customer added into its total row) and from its
// receipts; then the stock is carried from the month before to the year's
// end and the balances from the year's first month, the heads' year-end
// stock and balance and the carry row's opening balance with them. As in
// the program, the carried figures are written only where they change,
// and the stock is carried over one pass of the office's month rows,
// each found again by its row.

#include "LedgerRunReference.h"
#include "platform/db/Database.h"

#include <QStringList>

namespace zv::bench {

// The rebuild of `month` on the year's database, with the year's fiscal
// months, tax rates and change date.
inline void rebuildMonthReference(const Session &year, int month) {
    db::Database &db = year.db();
    const QVariantList office1Month{month};
    const QString productKeys = QStringLiteral("ThiD.HinCode = r.HinCode AND ThiD.SizCode = r.SizCode "
                                               "AND ThiD.EigCode = r.EigCode");
    const QString customerKeys = QStringLiteral("TtoD.TorCode = r.P AND TtoD.NouCode = r.N AND TtoD.EigCode = r.EigCode");
    const QString fiscal = fiscalOrder(year, QStringLiteral("Getudo"));
    const QString monthBeforeOrder = fiscalOrder(year, QStringLiteral("?1"));
    const int lastMonth = year.gFiscalEndMonth;
    db::Transaction tx(db);
    referenceLines(throughLayer(db), QStringLiteral("l.ThiFlag = 0 AND l.Dno > 0 AND l.EigCode = 1 AND (l.Getudo = %1 "
                                                    "OR CAST(substr(l.Hizuke, 6, 2) AS INTEGER) = %1)")
                                         .arg(month));

    // Products: the month's sales anew, then each size's stock carried
    // from the month before (its closing stock as it stands) through the
    // later months, a month's count difference kept.
    referenceProductMonths(throughLayer(db));
    db.execute(QStringLiteral("UPDATE ThiD SET SSuu = 0, SGaku = 0, SHGaku = 0, SNGaku = 0, SKGaku = 0, STotal = 0, "
                              "USuu = 0, UGaku = 0, UHGaku = 0, UNGaku = 0, UKGaku = 0, UTotal = 0 "
                              "WHERE EigCode = 1 AND Getudo = ?"),
               office1Month);
    db.execute(QStringLiteral("UPDATE ThiD SET USuu = r.USuu, UGaku = r.G0, UHGaku = r.G1, UNGaku = r.G2, "
                              "UKGaku = r.G3, UTotal = r.G0 + r.G1 + r.G2 + r.G3 FROM (SELECT HinCode, SizCode, "
                              "EigCode, Mon, SUM(USuu) AS USuu, COALESCE(SUM(G0), 0) AS G0, COALESCE(SUM(G1), 0) AS G1, "
                              "COALESCE(SUM(G2), 0) AS G2, COALESCE(SUM(G3), 0) AS G3 FROM temp.refThi WHERE Mon = ?1 "
                              "GROUP BY HinCode, SizCode, EigCode, Mon) r WHERE %1 AND ThiD.Getudo = ?1")
                   .arg(productKeys),
               office1Month);
    const int before = month == 1 ? 12 : month - 1;
    db.execute(QStringLiteral(
                   "UPDATE ThiD SET TSuu = r.Qty, ZSuu = r.Qty - COALESCE(ThiD.KSuu, 0) FROM (SELECT rowid AS R, "
                   "Getudo, SUM(CASE WHEN Getudo = ?1 THEN COALESCE(TSuu, 0) ELSE COALESCE(SSuu, 0) - "
                   "COALESCE(USuu, 0) + COALESCE(KSuu, 0) END) OVER (PARTITION BY HinCode, SizCode, EigCode ORDER BY %1) "
                   "AS Qty FROM ThiD NOT INDEXED WHERE EigCode = 1 AND Getudo BETWEEN 1 AND 12 AND %1 >= %2) r "
                   "WHERE ThiD.rowid = r.R AND r.Getudo <> ?1 "
                   "AND (ThiD.TSuu IS NOT r.Qty OR ThiD.ZSuu IS NOT r.Qty - COALESCE(ThiD.KSuu, 0))")
                   .arg(fiscal, monthBeforeOrder),
               {before});
    db.execute(QStringLiteral("UPDATE Thi SET Zan = m.TSuu FROM ThiD m WHERE m.HinCode = Thi.HinCode "
                              "AND m.SizCode = Thi.SizCode AND m.EigCode = Thi.EigCode AND m.Getudo = ? "
                              "AND Thi.EigCode = 1 AND Thi.Zan IS NOT m.TSuu"),
               {lastMonth});

    // Customers: the month's amounts anew, its receipts by kind (places
    // invoiced through their customer into its total row), then the
    // balances brought forward from the year's first month.
    referenceCustomerMonths(throughLayer(db), year);
    db.execute(QStringLiteral("UPDATE TtoD SET Gaku = 0, HGaku = 0, NGaku = 0, KGaku = 0, Zeigaku = 0, KTotal = 0, "
                              "Genkin = 0, Kogite = 0, Furikomi = 0, Tegata = 0, Sousai = 0, Chousei = 0, "
                              "NTotal = 0, Point = 0 WHERE EigCode = 1 AND Getudo = ?"),
               office1Month);
    db.execute(QStringLiteral("UPDATE TtoD SET Gaku = r.G0, HGaku = r.G1, NGaku = r.G2, KGaku = r.G3, Zeigaku = r.Zei, "
                              "KTotal = r.G0 + r.G1 + r.G2 + r.G3, Genkin = r.Cash, NTotal = r.Cash, Point = r.Point "
                              "FROM (SELECT P, N, EigCode, SUM(G0) AS G0, SUM(G1) AS G1, SUM(G2) AS G2, SUM(G3) AS G3, "
                              "SUM(Zei) AS Zei, SUM(Cash) AS Cash, SUM(Point) AS Point FROM temp.refTto "
                              "WHERE Getudo = ?1 GROUP BY P, N, EigCode) r WHERE %1 AND TtoD.Getudo = ?1")
                   .arg(customerKeys),
               office1Month);
    QStringList kinds;
    for (int kind = 1; kind <= 6; ++kind)
        kinds << QStringLiteral("SUM(CASE WHEN Kubun = %1 THEN COALESCE(NGaku, 0) ELSE 0 END) AS K%1").arg(kind);
    db.execute(QStringLiteral("CREATE TEMP TABLE refPaid AS SELECT TorCode AS P, COALESCE(NouCode, 0) AS N, EigCode, %1 "
                              "FROM Dny WHERE Getudo = ? AND EigCode = 1 AND TorCode IS NOT NULL GROUP BY 1, 2, 3")
                   .arg(kinds.join(',')),
               office1Month);
    db.execute(QStringLiteral("INSERT INTO temp.refPaid SELECT r.P, 0, r.EigCode, SUM(K1), SUM(K2), SUM(K3), SUM(K4), "
                              "SUM(K5), SUM(K6) FROM temp.refPaid r LEFT JOIN Nou n ON n.TorCode = r.P AND n.Code = r.N "
                              "WHERE r.N <> 0 AND COALESCE(n.SeiFlag, 1) <> 2 GROUP BY r.P, r.EigCode"));
    db.execute(QStringLiteral("UPDATE TtoD SET Genkin = Genkin + r.K1, Kogite = r.K2, Furikomi = r.K3, Tegata = r.K4, "
                              "Sousai = r.K5, Chousei = r.K6, NTotal = NTotal + r.K1 + r.K2 + r.K3 + r.K4 + r.K5 + r.K6 "
                              "FROM (SELECT P, N, EigCode, SUM(K1) AS K1, SUM(K2) AS K2, SUM(K3) AS K3, SUM(K4) AS K4, "
                              "SUM(K5) AS K5, SUM(K6) AS K6 FROM temp.refPaid GROUP BY P, N, EigCode) r "
                              "WHERE %1 AND TtoD.Getudo = ?")
                   .arg(customerKeys),
               office1Month);
    const QString move = QStringLiteral("(COALESCE(KTotal, 0) + COALESCE(Zeigaku, 0) - COALESCE(NTotal, 0))");
    db.execute(QStringLiteral("UPDATE TtoD SET Zenkaigaku = r.Zen FROM (SELECT TorCode AS P, NouCode AS N, EigCode, "
                              "Getudo, FIRST_VALUE(COALESCE(Zenkaigaku, 0)) OVER w + COALESCE(SUM(%1) OVER (w ROWS "
                              "BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS Zen FROM TtoD WHERE EigCode = 1 "
                              "AND Getudo BETWEEN 1 AND 12 WINDOW w AS (PARTITION BY TorCode, NouCode, EigCode "
                              "ORDER BY %2)) r WHERE %3 AND TtoD.Getudo = r.Getudo AND r.Getudo <> %4 "
                              "AND TtoD.Zenkaigaku IS NOT r.Zen")
                   .arg(move, fiscal, customerKeys, QString::number(year.gFiscalStartMonth)));
    db.execute(QStringLiteral("CREATE TEMP TABLE refClosing AS SELECT TorCode AS P, NouCode AS N, EigCode, "
                              "COALESCE(Zenkaigaku, 0) + %1 AS Closing FROM TtoD WHERE EigCode = 1 AND Getudo = %2")
                   .arg(move, QString::number(lastMonth)));
    db.execute(QStringLiteral("UPDATE Tto SET Zan = r.Closing FROM temp.refClosing r WHERE Tto.TorCode = r.P "
                              "AND Tto.NouCode = r.N AND Tto.EigCode = r.EigCode AND Tto.Zan IS NOT r.Closing"));
    db.execute(QStringLiteral("UPDATE TtoD SET Zenkaigaku = r.Closing FROM temp.refClosing r WHERE %1 "
                              "AND TtoD.Getudo = 13 AND TtoD.Zenkaigaku IS NOT r.Closing")
                   .arg(customerKeys));
    tx.commit();
    for (const char *scratch : {"refLines", "refParts", "refThi", "refTto", "refPaid", "refClosing"})
        db.execute(QStringLiteral("DROP TABLE temp.") + QLatin1String(scratch));
}

}  // namespace zv::bench
