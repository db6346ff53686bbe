#include "shell/MenuOffices.h"

#include "foundation/Global.h"
#include "platform/db/Recordset.h"

namespace zv::Utility {

bool NextOffice(db::Database &masterDb) {
    db::Recordset rs = masterDb.openRecordset(QStringLiteral("SELECT Code,Namae FROM Eig ORDER BY Code"));
    if (rs.recordCount() < 2) return false;
    rs.moveFirst();
    const bool found = rs.findFirst([](const db::Recordset &r) { return r.integer(QStringLiteral("Code")) == gEigCode; });
    if (found) {
        rs.moveNext();
        if (rs.eof()) rs.moveFirst();
    } else {
        rs.moveFirst();
    }
    gEigCode = int(rs.integer(QStringLiteral("Code")));
    gEigName = rs.text(QStringLiteral("Namae"));
    return true;
}

}  // namespace zv::Utility
