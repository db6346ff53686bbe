#pragma once
// The office a new year starts with: office 1, every slip counter at 1,
// so the year takes its first slips at once, and named as the first-run
// set-up names the shop (its other texts blank), so the menu shows which
// office it works for. The set-up writes it into the year's files, and a
// year made empty on a database server gets it too.

#include <QString>

namespace zv::db {
class Database;
}

namespace zv::FirstOffice {

// Writes office 1 into the table Eig the connection reaches (the slip
// file attached, or the server's year): made when missing, its counters
// set to 1 when it is there. `name` names it when it has no name yet.
void Write(db::Database &db, const QString &name = {});

}  // namespace zv::FirstOffice
