#include "foundation/RateUnit.h"

#include "platform/db/Database.h"

namespace zv::RateUnit {

bool ConvertLearnedRatesToPercent(db::Database &master) {
    // A master marked already is only read: every start after the first
    // writes nothing here.
    if (master.scalar(QStringLiteral("SELECT 1 FROM UserOP WHERE Code = %1").arg(PercentRatesMark)).isValid()) return false;
    // The mark goes in first: the write that finds it there changes
    // nothing, and two workstations opening the year at once convert once.
    db::Transaction tx(master);
    const int marked = master.execute(QStringLiteral("INSERT INTO UserOP (Code, contents) SELECT %1, '1' "
                                                     "WHERE NOT EXISTS (SELECT 1 FROM UserOP WHERE Code = %1)")
                                          .arg(PercentRatesMark));
    if (marked == 0) return false;
    for (const QString &table : {QStringLiteral("Tka"), QStringLiteral("Ska")})
        master.execute(QStringLiteral("UPDATE %1 SET Kake = Kake * 100 WHERE COALESCE(IFlag, 0) = 0 AND Kake <> 0").arg(table));
    tx.commit();
    return true;
}

}  // namespace zv::RateUnit
