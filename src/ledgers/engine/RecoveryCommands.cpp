/*
 * Brings stored ledger heads back in line with the current masters and fills missing figures in
 * the month rows, mostly with one UPDATE per table. The four writers share no state and need no
 * order among themselves. Each opens its own transaction and commits it as the last step, after
 * all its statements. The month reader touches no database.
 */
#include "ledgers/engine/RecoveryCommands.h"

#include "foundation/Lookups.h"
#include "foundation/NumberRefusals.h"
#include "ledgers/engine/LedgerColumns.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QVector>

namespace zv::ledgers {

std::optional<int> MonthOfBox(const QString &text) {
    const std::optional<Currency> v = NumberRefusals::typedFigure(text);
    // The whole-number test stands before the cut to int, so 1.5 gives none instead of month 1.
    if (!v || !v->isWhole() || *v < Currency(1) || Currency(12) < *v) return std::nullopt;
    return int(v->truncated());
}

void ReflectProductMaster(db::Database &db) {
    db::Transaction tx(db);
    // The match on Hin decides which heads change. The names are subselects, so a missing class
    // row makes that one name Null while the head still takes its codes. Chu and Sho are looked up
    // with their parent codes too, so the same ChuCode under another DaiCode is not picked.
    db.execute(QStringLiteral(
        "UPDATE Thi SET BgrCode = h.BgrCode, BumCode = h.BumCode, DaiCode = h.DaiCode, ChuCode = h.ChuCode, "
        "ShoCode = h.ShoCode, MakCode = h.MakCode, "
        "BgrNamae = (SELECT Namae FROM Bgr WHERE Bgr.Code = h.BgrCode), "
        "BumNamae = (SELECT Namae FROM Bum WHERE Bum.BgrCode = h.BgrCode AND Bum.Code = h.BumCode), "
        "DaiNamae = (SELECT Namae FROM Dai WHERE Dai.DaiCode = h.DaiCode), "
        "ChuNamae = (SELECT Namae FROM Chu WHERE Chu.DaiCode = h.DaiCode AND Chu.ChuCode = h.ChuCode), "
        "ShoNamae = (SELECT Namae FROM Sho WHERE Sho.DaiCode = h.DaiCode AND Sho.ChuCode = h.ChuCode "
        "AND Sho.ShoCode = h.ShoCode), "
        "MakNamae = (SELECT Namae FROM Mak WHERE Mak.Code = h.MakCode) "
        "FROM Hin h WHERE h.Code = Thi.HinCode"));
    tx.commit();
}

// Every partner's head takes its master's name, class and closing day; a
// partner whose class row is missing keeps no class name.
void ReflectCustomerMaster(db::Database &db) {
    db::Transaction tx(db);
    db.execute(QStringLiteral("UPDATE Tto SET TbnCode = p.TbnCode, TbnNamae = b.Namae, Sime = p.Sime, TorNamae = p.Namae "
                              "FROM Tor p LEFT JOIN Tbn b ON b.Code = p.TbnCode WHERE p.Code = Tto.TorCode"));
    // The places are gathered first and updated after the read has ended, so Tto is not changed
    // while it is being read. A pair comes once, and its UPDATE reaches all heads with that pair.
    QVector<QVariantList> places;
    db.forEachRow(QStringLiteral("SELECT DISTINCT TorCode, NouCode FROM Tto WHERE NouCode <> 0 ORDER BY TorCode"), {},
                  [&](const db::Recordset &r) {
                      places << QVariantList{r.value(QStringLiteral("TorCode")), r.value(QStringLiteral("NouCode"))};
                  });
    for (const QVariantList &p : places)
        db.execute(QStringLiteral("UPDATE Tto SET NouNamae = ? WHERE TorCode = ? AND NouCode = ?"),
                   {options::NouFullName(db, long(p[0].toLongLong()), long(p[1].toLongLong())), p[0], p[1]});
    tx.commit();
}

void ReflectSupplierMaster(db::Database &db) {
    db::Transaction tx(db);
    // The left join keeps a supplier whose class row is missing: its heads still take the name,
    // class code and closing day, and SbnNamae becomes Null.
    db.execute(QStringLiteral("UPDATE Tsi SET SbnCode = p.SbnCode, SbnNamae = b.Namae, Sime = p.Sime, SirNamae = p.Namae "
                              "FROM Sir p LEFT JOIN Sbn b ON b.Code = p.SbnCode WHERE p.Code = Tsi.SirCode"));
    tx.commit();
}

void RepairNullAmounts(db::Database &db) {
    const QStringList product =
        LedgerColumns::ProductMoves() + LedgerColumns::ProductTotals() + LedgerColumns::ProductStock();
    const QStringList partner = QStringList{QStringLiteral("Zenkaigaku")} + LedgerColumns::PartnerAmounts();
    db::Transaction tx(db);
    const auto repair = [&](const QString &table, const QStringList &columns) {
        QStringList sets, empty;
        for (const QString &c : columns) {
            sets << QStringLiteral("%1 = COALESCE(%1, 0)").arg(c);
            empty << c + QStringLiteral(" IS NULL");
        }
        // Only rows with at least one Null are written. For columns A and B, a row (5, Null)
        // becomes (5, 0), and a row (5, 7) is not touched. The column list must not be empty, or
        // the SET and WHERE parts would be blank.
        db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(','), empty.join(QStringLiteral(" OR "))));
    };
    repair(QStringLiteral("ThiD"), product);
    repair(QStringLiteral("TtoD"), partner);
    repair(QStringLiteral("TsiD"), partner);
    tx.commit();
}

}  // namespace zv::ledgers
