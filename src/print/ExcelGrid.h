#pragma once
// A list screen's grid to a new book: the headings in row 1, then every
// row of the grid's list (hidden columns left out). A figure cell goes as
// its number, in the format its column gives, so that the book sums and
// sorts it; any other cell as the text the grid shows.

#include <QString>
#include <QStringList>

class QTableView;

namespace zv::Excel {

// Saves the grid under `name`; the grid's own headings unless `headings`
// are given. False when nothing was saved (the user has been told).
bool ExportGrid(const QTableView &grid, const QString &name, const QStringList &headings = {});

}  // namespace zv::Excel
