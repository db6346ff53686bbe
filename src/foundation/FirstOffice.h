#pragma once
// The office a new year starts with: office 1, its texts blank and every
// slip counter at 1, so the year takes its first slips at once. The
// first-run set-up writes it into the year's files, and a year made empty
// on a database server gets it too.

namespace zv::db {
class Database;
}

namespace zv::FirstOffice {

// Writes office 1 into the table Eig the connection reaches (the slip
// file attached, or the server's year): made when missing, its counters
// set to 1 when it is there.
void Write(db::Database &db);

}  // namespace zv::FirstOffice
