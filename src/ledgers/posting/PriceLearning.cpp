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
    // prices first) for the rate and the tax kind.
    createScratch(c.db, QStringLiteral("lrLearn"),
                  QStringLiteral("P INTEGER, HinCode TEXT, SizCode TEXT, Cnt INTEGER, Hi NUMERIC, Lo NUMERIC, "
                                 "FirstPrice NUMERIC, FirstZei INTEGER"));
    c.db.execute(QStringLiteral("INSERT INTO temp.lrLearn SELECT P, HinCode, SizCode, COUNT(*), "
                                "MAX(CASE WHEN UTanka > 0 THEN UTanka END), MIN(CASE WHEN UTanka > 0 THEN UTanka END), "
                                "MAX(CASE WHEN Rn = 1 AND UTanka > 0 THEN UTanka END), MAX(CASE WHEN Rn = 1 THEN ZeiFlag END) "
                                "FROM (SELECT LinePartner AS P, HinCode, SizCode, UTanka, ZeiFlag, "
                                "ROW_NUMBER() OVER (PARTITION BY LinePartner, HinCode, SizCode ORDER BY "
                                "CASE WHEN UTanka > 0 THEN 0 ELSE 1 END, EigCode, Dno, Eda) AS Rn "
                                "FROM temp.%1 WHERE Dno > 0 AND LinePartner IS NOT NULL) "
                                "GROUP BY P, HinCode, SizCode")
                     .arg(side.lines));
    const QString key = QStringLiteral("%1.%2 = g.P AND %1.HinCode = g.HinCode AND %1.SizCode = g.SizCode")
                            .arg(prices, side.partnerField);
    const QString rate = sql::ratioHalfEven(QStringLiteral("g.FirstPrice"), QStringLiteral("s.Teika"));

    c.db.execute(QStringLiteral("INSERT INTO %1 (%2, HinCode, SizCode, Kake, Tanka, ZeiFlag, IFlag, ICnt, Rivate) "
                                "SELECT g.P, g.HinCode, g.SizCode, %3, g.Hi, g.FirstZei, 0, 0, 0 FROM temp.lrLearn g "
                                "JOIN Siz s ON s.HinCode = g.HinCode AND s.Code = g.SizCode WHERE g.Hi IS NOT NULL "
                                "AND NOT EXISTS (SELECT 1 FROM %1 t WHERE t.%2 = g.P AND t.HinCode = g.HinCode "
                                "AND t.SizCode = g.SizCode)")
                     .arg(prices, side.partnerField, rate));
    c.db.execute(QStringLiteral("UPDATE %1 SET Kake = 0 FROM temp.lrLearn g WHERE %2 AND %1.Kake IS NULL").arg(prices, key));
    // A stored price of 0 or below (or none) is no price to keep.
    const QString best = side.sales ? QStringLiteral("g.Hi") : QStringLiteral("g.Lo");
    const QString better = side.sales ? QStringLiteral(">") : QStringLiteral("<");
    c.say(side.sales ? QStringLiteral("販売単価設定") : QStringLiteral("仕入単価設定"));
    c.db.execute(QStringLiteral("UPDATE %1 SET Kake = %2, Tanka = %3 FROM temp.lrLearn g, Siz s "
                                "WHERE %4 AND s.HinCode = g.HinCode AND s.Code = g.SizCode AND COALESCE(%1.IFlag, 0) = 0 "
                                "AND %3 IS NOT NULL AND (%1.Tanka IS NULL OR %1.Tanka <= 0 OR %3 %5 %1.Tanka)")
                     .arg(prices, rate, best, key, better));
    c.say(QStringLiteral("カウント"));
    c.db.execute(QStringLiteral("UPDATE %1 SET ICnt = COALESCE(%1.ICnt, 0) + g.Cnt FROM temp.lrLearn g WHERE %2")
                     .arg(prices, key));
    dropScratch(c.db, {QStringLiteral("lrLearn")});
}

}  // namespace zv::ledgers
