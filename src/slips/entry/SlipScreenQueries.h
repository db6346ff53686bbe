#pragma once
// What the slip screen lists beside its pickers: the units of the grid.

#include <QList>
#include <QPair>
#include <QString>

namespace zv::db {
class Database;
}

namespace zv::slips {

// The units by code: {name, code}.
QList<QPair<QString, int>> UnitNames(db::Database &db);

}  // namespace zv::slips
