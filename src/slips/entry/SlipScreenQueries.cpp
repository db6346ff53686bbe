/*
 * Lists the units of Tni in code order, pairing each name with its code; an empty table gives an
 * empty list.
 */
#include "slips/entry/SlipScreenQueries.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv::slips {

QList<QPair<QString, int>> UnitNames(db::Database &db) {
    QList<QPair<QString, int>> units;
    db.forEachRow(QStringLiteral("SELECT Code,Namae FROM Tni ORDER BY Code"), {}, [&](const db::Recordset &r) {
        units.append({r.text(QStringLiteral("Namae")), int(r.integer(QStringLiteral("Code")))});
    });
    return units;
}

}  // namespace zv::slips
