#include "ledgers/lists/LedgerQueries.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv::lists::LedgerQueries {

QVector<Choice> PartnerClasses(db::Database &db, bool customers) {
    QVector<Choice> classes;
    db.forEachRow(QStringLiteral("SELECT Code,Namae FROM %1 ORDER BY Code")
                      .arg(customers ? QStringLiteral("Tbn") : QStringLiteral("Sbn")),
                  {}, [&classes](const db::Recordset &r) {
                      classes.append({long(r.integer(QStringLiteral("Code"))), r.text(QStringLiteral("Namae"))});
                  });
    return classes;
}

QVector<long> PartnersWithMovement(db::Database &db, bool customers, int closingDay, int month, int office) {
    const QString sql = customers
        ? QStringLiteral("SELECT DISTINCT Tor.Code FROM Tor INNER JOIN TtoD ON Tor.Code=TtoD.TorCode "
                         "WHERE Tor.Sime=? AND TtoD.Getudo=? AND (TtoD.KTotal<>0 OR TtoD.NTotal<>0) AND TtoD.EigCode=? "
                         "ORDER BY Tor.Code")
        : QStringLiteral("SELECT DISTINCT Sir.Code FROM Sir INNER JOIN TsiD ON Sir.Code=TsiD.SirCode "
                         "WHERE Sir.Sime=? AND TsiD.Getudo=? AND (TsiD.KTotal<>0 OR TsiD.NTotal<>0) AND TsiD.EigCode=? "
                         "ORDER BY Sir.Code");
    QVector<long> partners;
    db.forEachRow(sql, {closingDay, month, office},
                  [&partners](const db::Recordset &r) { partners.append(long(r.integer(QStringLiteral("Code")))); });
    return partners;
}

}  // namespace zv::lists::LedgerQueries
