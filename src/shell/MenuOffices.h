#pragma once
// The Space key of the menu: the offices of Eig take turns, in code order,
// as the current office (gEigCode, gEigName).

namespace zv::db {
class Database;
}

namespace zv::Utility {

// Makes the office after the current one current, the last followed by
// the first; with fewer than two offices nothing changes. When the
// current office is no longer among them, the first office becomes
// current. Returns whether the office changed.
bool NextOffice(db::Database &masterDb);

}  // namespace zv::Utility
