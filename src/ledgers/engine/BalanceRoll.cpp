#include "ledgers/engine/BalanceRoll.h"

#include "ledgers/engine/LedgerSide.h"
#include "ledgers/engine/PostingContext.h"
#include "platform/db/Database.h"

namespace zv::ledgers {

namespace {

// The balances of the keys `keys` gives (a FROM item with columns P, N,
// E), from the month of fiscal index `first` on: one row per key and
// month code with its place in the carry (Fi: the fiscal index, row 13
// last), the balance brought forward (Zen) and the balance after the
// month (Closing). Row 13 follows the year's last month, so its Zen is
// the balance carried out of the year.
QString rollRows(const PostingContext &c, const LedgerSide &side, const QString &keys, const QString &first) {
    const QString fi =
        QStringLiteral("(CASE WHEN d.Getudo = 13 THEN 12 ELSE %1 END)").arg(c.fiscalIndex(QStringLiteral("d.Getudo")));
    const QString move = QStringLiteral("(COALESCE(d.KTotal, 0) + COALESCE(d.Zeigaku, 0) - COALESCE(d.NTotal, 0))");
    return QStringLiteral("SELECT P, N, E, Getudo, Fi, Opening + Before AS Zen, Opening + Before + Mv AS Closing FROM ("
                          "SELECT k.P, k.N, k.E, d.Getudo, %1 AS Fi, %2 AS Mv, "
                          "FIRST_VALUE(COALESCE(d.Zenkaigaku, 0)) OVER w AS Opening, "
                          "COALESCE(SUM(%2) OVER (w ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) "
                          "AS Before FROM %3 k JOIN %4 d ON %5 WHERE d.Getudo BETWEEN 1 AND 13 AND %1 >= %6 "
                          "WINDOW w AS (PARTITION BY k.P, k.N, k.E ORDER BY %1)) r")
        .arg(fi, move, keys, side.monthTable, side.keyJoin(QStringLiteral("d"), QStringLiteral("k")), first);
}

// Writes the balances of `rows` (a FROM item of rollRows, with its
// parameters): the months after the first and row 13, then the heads;
// only the figures that change.
void writeRoll(const PostingContext &c, const LedgerSide &side, const QString &rows, const QVariantList &params,
               const QString &first) {
    const QString month = side.monthTable;
    c.db.executeLater(QStringLiteral("UPDATE %1 SET Zenkaigaku = r.Zen FROM %2 r WHERE %3 AND %1.Getudo = r.Getudo "
                                     "AND r.Fi > %4 AND (%1.Zenkaigaku IS NULL OR %1.Zenkaigaku <> r.Zen)")
                          .arg(month, rows, side.keyJoin(month, QStringLiteral("r")), first),
                      params);
    const QString head = side.headTable;
    c.db.executeLater(QStringLiteral("UPDATE %1 SET Zan = r.Closing FROM %2 r WHERE %3 AND r.Getudo = ? "
                                     "AND (%1.Zan IS NULL OR %1.Zan <> r.Closing)")
                          .arg(head, rows, side.keyJoin(head, QStringLiteral("r"))),
                      params + QVariantList{c.fiscalEndMonth});
}

}  // namespace

void RollBalances(const PostingContext &c, const LedgerSide &side, const QString &keys, int from) {
    const QString first = from == 0 ? QStringLiteral("0") : c.fiscalIndex(QString::number(from));
    // Many keys: their balances worked out once, then written.
    createScratch(c.db, QStringLiteral("lrRoll"),
                  QStringLiteral("P BIGINT, N BIGINT, E BIGINT, Getudo BIGINT, Fi BIGINT, Zen NUMERIC, "
                                 "Closing NUMERIC"));
    c.db.execute(QStringLiteral("INSERT INTO lrRoll %1").arg(rollRows(c, side, keys, first)));
    writeRoll(c, side, QStringLiteral("lrRoll"), {}, first);
    dropScratch(c.db, {QStringLiteral("lrRoll")});
}

void RollKeyBalances(const PostingContext &c, const LedgerSide &side, const PartnerKey &key) {
    // One key: its thirteen rows worked out where they are written.
    const QString first = QStringLiteral("0");
    writeRoll(c, side, QLatin1Char('(') + rollRows(c, side, LedgerSide::keyRow(), first) + QLatin1Char(')'),
              LedgerSide::keyRow(key), first);
}

}  // namespace zv::ledgers
