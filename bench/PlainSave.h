#pragma once
// The token row a plain-SQL reference writes with a slip it saves, as a
// save of the program does: the earlier rows of the workstation (one per
// connection) dropped, a new token holding the slip's number.

#include "platform/db/Database.h"

#include <QHash>
#include <QUuid>

namespace zv::bench {

inline void recordSave(db::Database &db, const QString &kind, qlonglong number, int office = 1) {
    static QHash<const db::Database *, QString> stations;
    QString &station = stations[&db];
    if (station.isEmpty()) station = QUuid::createUuid().toString(QUuid::WithoutBraces);
    db.execute(QStringLiteral("DELETE FROM SaveToken WHERE Station = ?"), {station});
    db.execute(QStringLiteral("INSERT INTO SaveToken (Token, Station, Kind, Dno, EigCode) VALUES (?, ?, ?, ?, ?)"),
               {QUuid::createUuid().toString(QUuid::WithoutBraces), station, kind, number, office});
}

}  // namespace zv::bench
