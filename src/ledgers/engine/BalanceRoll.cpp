#include "ledgers/engine/BalanceRoll.h"

#include "ledgers/engine/LedgerSide.h"
#include "ledgers/engine/PostingContext.h"
#include "platform/db/Database.h"

namespace zv::ledgers {

void RollBalances(const PostingContext &c, const LedgerSide &side, const QString &keys, int from) {
    const QString fi = c.fiscalIndex(QStringLiteral("d.Getudo"));
    const QString first = from == 0 ? QStringLiteral("0") : c.fiscalIndex(QString::number(from));
    const QString move = QStringLiteral("(COALESCE(d.KTotal, 0) + COALESCE(d.Zeigaku, 0) - COALESCE(d.NTotal, 0))");
    createScratch(c.db, QStringLiteral("lrRoll"),
                  QStringLiteral("P BIGINT, N BIGINT, E BIGINT, Getudo BIGINT, Fi BIGINT, Zen NUMERIC, "
                                 "Closing NUMERIC"));
    c.db.execute(QStringLiteral("INSERT INTO lrRoll SELECT P, N, E, Getudo, Fi, Opening + Before, "
                                "Opening + Before + Mv FROM ("
                                "SELECT k.P, k.N, k.E, d.Getudo, %1 AS Fi, %2 AS Mv, "
                                "FIRST_VALUE(COALESCE(d.Zenkaigaku, 0)) OVER w AS Opening, "
                                "COALESCE(SUM(%2) OVER (w ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) "
                                "AS Before FROM %3 k JOIN %4 d ON %5 WHERE d.Getudo BETWEEN 1 AND 12 AND %1 >= %6 "
                                "WINDOW w AS (PARTITION BY k.P, k.N, k.E ORDER BY %1)) r")
                     .arg(fi, move, keys, side.monthTable, side.keyJoin(QStringLiteral("d"), QStringLiteral("k")),
                          first));
    const QString month = side.monthTable;
    c.db.execute(QStringLiteral("UPDATE %1 SET Zenkaigaku = r.Zen FROM lrRoll r WHERE %2 AND %1.Getudo = r.Getudo "
                                "AND r.Fi > %3 AND (%1.Zenkaigaku IS NULL OR %1.Zenkaigaku <> r.Zen)")
                     .arg(month, side.keyJoin(month, QStringLiteral("r")), first));
    c.db.execute(QStringLiteral("UPDATE %1 SET Zan = r.Closing FROM lrRoll r WHERE %2 AND r.Getudo = ?")
                     .arg(side.headTable, side.keyJoin(side.headTable, QStringLiteral("r"))),
                 {c.fiscalEndMonth});
    c.db.execute(QStringLiteral("UPDATE %1 SET Zenkaigaku = r.Closing FROM lrRoll r WHERE %2 AND %1.Getudo = 13 "
                                "AND r.Getudo = ?")
                     .arg(month, side.keyJoin(month, QStringLiteral("r"))),
                 {c.fiscalEndMonth});
    dropScratch(c.db, {QStringLiteral("lrRoll")});
}

}  // namespace zv::ledgers
