/*
 * Tries an update of office 1 first and inserts the row only when none was changed, so a repeated
 * call resets the counters without adding a second row.
 */
#include "foundation/FirstOffice.h"

#include "platform/db/Database.h"

#include <QString>

namespace zv::FirstOffice {

void Write(db::Database &db, const QString &name) {
    // A blank name is stored as one space, which the TRIM in the update still counts as no name,
    // so a later call can fill it.
    const QString named = name.trimmed().isEmpty() ? QStringLiteral(" ") : name.trimmed();
    const QString counters = QStringLiteral("DurNo=1, DsrNo=1, MitNo=1, DcrNo=1, DhrNo=1, DshNo=1, DnyNo=1, SeikyuNo=1");
    if (db.execute(QStringLiteral("UPDATE Eig SET %1, Namae = CASE WHEN TRIM(COALESCE(Namae, '')) = '' THEN ? ELSE Namae END "
                                  "WHERE Code=?")
                       .arg(counters),
                   {named, 1}) == 0)
        db.execute(QStringLiteral("INSERT INTO Eig (Code, kana, Namae, Ryaku, Tel, Fax, Addr1, Addr2, DurNo, "
                                  "DsrNo, MitNo, DcrNo, DhrNo, DshNo, DnyNo, SeikyuNo) "
                                  "VALUES (?, ' ', ?, ' ', ' ', ' ', ' ', ' ', 1, 1, 1, 1, 1, 1, 1, 1)"),
                   {1, named});
}

}  // namespace zv::FirstOffice
