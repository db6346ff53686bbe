/*
 * Keeps the session's office code and name on a row of Eig, read in code order. Both functions
 * look for the current code and fall back on the first row when it is gone; NextOffice steps on
 * from a row it finds, KeepOfficeInYear stays there.
 */
#include "shell/MenuOffices.h"

#include "foundation/Session.h"
#include "platform/db/Recordset.h"

namespace zv::Utility {

bool NextOffice(Session &session) {
    db::Recordset rs = session.db().openRecordset(QStringLiteral("SELECT Code,Namae FROM Eig ORDER BY Code"));
    if (rs.recordCount() < 2) return false;
    rs.moveFirst();
    const bool found =
        rs.findFirst([&](const db::Recordset &r) { return r.integer(QStringLiteral("Code")) == session.gEigCode; });
    if (found) {
        rs.moveNext();
        // With codes 1, 2 and 5 and the session on 5, the step runs past the end and office 1
        // follows.
        if (rs.eof()) rs.moveFirst();
    } else {
        rs.moveFirst();
    }
    session.gEigCode = int(rs.integer(QStringLiteral("Code")));
    session.gEigName = rs.text(QStringLiteral("Namae"));
    return true;
}

int KeepOfficeInYear(Session &session) {
    db::Recordset rs = session.db().openRecordset(QStringLiteral("SELECT Code,Namae FROM Eig ORDER BY Code"));
    const int offices = rs.recordCount();
    if (offices == 0) {
        // Code and name are cleared together, so no office of the former year lingers.
        session.gEigCode = 0;
        session.gEigName.clear();
        return 0;
    }
    rs.moveFirst();
    if (!rs.findFirst([&](const db::Recordset &r) { return r.integer(QStringLiteral("Code")) == session.gEigCode; }))
        rs.moveFirst();
    session.gEigCode = int(rs.integer(QStringLiteral("Code")));
    session.gEigName = rs.text(QStringLiteral("Namae"));
    return offices;
}

}  // namespace zv::Utility
