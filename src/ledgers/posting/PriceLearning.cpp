#include "ledgers/posting/PriceLearning.h"

#include "ledgers/posting/LedgerSide.h"
#include "ledgers/posting/LedgerSql.h"
#include "ledgers/posting/PostingContext.h"
#include "platform/db/Database.h"

namespace zv::ledgers {

void LearnUnitPrices(const PostingContext &c, const LedgerSide &side) {
    c.say(side.sales ? QStringLiteral("販売単価を設定しています。") : QStringLiteral("仕入単価を設定しています。"));
    const QString prices = side.priceTable;
    // Per group: the line count, the highest and lowest positive price,
    // and the first line (by office, slip and line number, positive
    // prices first) for the rate and the tax kind. The first line is the
    // least of a text made of its order (each part right-aligned in a
    // fixed width), then its price and tax kind: one grouping, no sort of
    // the lines by partner.
    createScratch(c.db, QStringLiteral("lrLearn"),
                  QStringLiteral("P BIGINT, HinCode TEXT, SizCode TEXT, Cnt BIGINT, Hi NUMERIC, Lo NUMERIC, "
                                 "FirstPrice NUMERIC, FirstZei BIGINT"));
    const QString first = QStringLiteral("MIN(format('%s%5s%10s%5s%24s%s', CASE WHEN UTanka > 0 THEN 0 ELSE 1 END, "
                                         "EigCode, Dno, Eda, CASE WHEN UTanka > 0 THEN UTanka END, ZeiFlag)%1)")
                              .arg(c.db.phrase(db::SqlPhrase::BinaryCollation));
    const int groups = c.db.execute(QStringLiteral("INSERT INTO lrLearn SELECT P, HinCode, SizCode, Cnt, Hi, Lo, "
                                                   "CAST(NULLIF(trim(substr(F, 22, 24)), '') AS NUMERIC), "
                                                   "CAST(NULLIF(substr(F, 46), '') AS INTEGER) FROM ("
                                                   "SELECT LinePartner AS P, HinCode, SizCode, COUNT(*) AS Cnt, "
                                                   "MAX(CASE WHEN UTanka > 0 THEN UTanka END) AS Hi, "
                                                   "MIN(CASE WHEN UTanka > 0 THEN UTanka END) AS Lo, %2 AS F "
                                                   "FROM %1 WHERE Dno > 0 AND LinePartner IS NOT NULL "
                                                   "GROUP BY LinePartner, HinCode, SizCode) g")
                                        .arg(side.lines, first));
    const QString key = QStringLiteral("%1.%2 = g.P AND %1.HinCode = g.HinCode AND %1.SizCode = g.SizCode")
                            .arg(prices, side.partnerField);
    const QString size = QStringLiteral("FROM Siz s WHERE s.HinCode = g.HinCode AND s.Code = g.SizCode");
    const QString rate = sql::percentHalfEven(QStringLiteral("g.FirstPrice"), QStringLiteral("s.Teika"));

    // A stored price of 0 or below (or none) is no price to keep; a price
    // the operator fixed stays; a size gone from the masters learns
    // nothing. The size is looked up only for a row whose price would
    // move, the rare case. Every group counts its lines.
    const QString best = side.sales ? QStringLiteral("g.Hi") : QStringLiteral("g.Lo");
    const QString better = side.sales ? QStringLiteral(">") : QStringLiteral("<");
    const QString learns = QStringLiteral("COALESCE(%1.IFlag, 0) = 0 AND %2 IS NOT NULL "
                                          "AND (%1.Tanka IS NULL OR %1.Tanka <= 0 OR %2 %3 %1.Tanka) "
                                          "AND EXISTS (SELECT 1 %4)")
                               .arg(prices, best, better, size);
    c.say(side.sales ? QStringLiteral("販売単価設定") : QStringLiteral("仕入単価設定"));
    c.say(QStringLiteral("カウント"));
    const int counted =
        c.db.execute(QStringLiteral("UPDATE %1 SET Kake = CASE WHEN %2 THEN (SELECT %3 %4) ELSE COALESCE(%1.Kake, 0) END, "
                                    "Tanka = CASE WHEN %2 THEN %5 ELSE %1.Tanka END, ICnt = COALESCE(%1.ICnt, 0) + g.Cnt "
                                    "FROM lrLearn g WHERE %6")
                         .arg(prices, learns, rate, size, best, key));
    // Groups without a row whose size is in the masters get one at once
    // as learned and counted: the best price, the first line's rate and
    // tax kind. When every group met its row there is none to look for.
    if (counted < groups)
        c.db.execute(QStringLiteral("INSERT INTO %1 (%2, HinCode, SizCode, Kake, Tanka, ZeiFlag, IFlag, ICnt, Rivate) "
                                    "SELECT g.P, g.HinCode, g.SizCode, %3, %4, g.FirstZei, 0, g.Cnt, 0 FROM lrLearn g "
                                    "JOIN Siz s ON s.HinCode = g.HinCode AND s.Code = g.SizCode WHERE g.Hi IS NOT NULL "
                                    "AND NOT EXISTS (SELECT 1 FROM %1 t WHERE t.%2 = g.P AND t.HinCode = g.HinCode "
                                    "AND t.SizCode = g.SizCode)")
                         .arg(prices, side.partnerField, rate, best));
    dropScratch(c.db, {QStringLiteral("lrLearn")});
}

}  // namespace zv::ledgers
