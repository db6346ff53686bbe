#pragma once
// A list screen's grid to a new spreadsheet: the headings in row 1, then
// every row's cells as text exactly as shown (hidden columns left out),
// saved under `name`.

#include <QString>

class QTableWidget;

namespace zv::stock {

// False when nothing was saved (the user has been told).
bool ExportGrid(const QTableWidget &grid, const QString &name);

}  // namespace zv::stock
