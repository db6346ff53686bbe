/*
 * Runs the two lookups behind the ledger range dialog and copies the rows into plain vectors, so
 * the results do not depend on an open query.
 */
#include "ledgers/lists/LedgerQueries.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv::lists::LedgerQueries {

// The table name is put into the text because SQL cannot bind a name as a parameter; it is one of
// two fixed names.
QVector<Choice> PartnerClasses(db::Database &db, bool customers) {
    QVector<Choice> classes;
    db.forEachRow(QStringLiteral("SELECT Code,Namae FROM %1 ORDER BY Code")
                      .arg(customers ? QStringLiteral("Tbn") : QStringLiteral("Sbn")),
                  {}, [&classes](const db::Recordset &r) {
                      classes.append({long(r.integer(QStringLiteral("Code"))), r.text(QStringLiteral("Namae"))});
                  });
    return classes;
}

// Both statements take closing day, month and office in that order, so one parameter list serves
// them. Suppliers have no places, and the constant 0 AS NouCode lets the same row reader work. The
// LEFT JOIN keeps a customer's own row (place 0) even with no matching Nou row; for any other
// place a missing Nou row gives NULL, which fails SeiFlag=2 and drops it.
QVector<LedgerAccount> PartnersWithMovement(db::Database &db, bool customers, int closingDay, int month, int office) {
    const QString sql = customers
        ? QStringLiteral("SELECT DISTINCT Tor.Code, TtoD.NouCode FROM Tor INNER JOIN TtoD ON Tor.Code=TtoD.TorCode "
                         "LEFT JOIN Nou ON Nou.TorCode=TtoD.TorCode AND Nou.Code=TtoD.NouCode "
                         "WHERE Tor.Sime=? AND TtoD.Getudo=? AND (TtoD.KTotal<>0 OR TtoD.NTotal<>0) AND TtoD.EigCode=? "
                         "AND (TtoD.NouCode=0 OR Nou.SeiFlag=2) ORDER BY Tor.Code, TtoD.NouCode")
        : QStringLiteral("SELECT DISTINCT Sir.Code, 0 AS NouCode FROM Sir INNER JOIN TsiD ON Sir.Code=TsiD.SirCode "
                         "WHERE Sir.Sime=? AND TsiD.Getudo=? AND (TsiD.KTotal<>0 OR TsiD.NTotal<>0) AND TsiD.EigCode=? "
                         "ORDER BY Sir.Code");
    QVector<LedgerAccount> accounts;
    db.forEachRow(sql, {closingDay, month, office}, [&accounts](const db::Recordset &r) {
        accounts.append({long(r.integer(QStringLiteral("Code"))), long(r.integer(QStringLiteral("NouCode")))});
    });
    return accounts;
}

}  // namespace zv::lists::LedgerQueries
