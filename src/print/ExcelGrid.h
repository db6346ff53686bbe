#pragma once
// A list screen's grid to a new book: the headings in row 1, then every
// row of the grid (hidden columns left out). A cell the screen made with
// figureItem() goes as its number, in the format the screen shows it
// with, so that the book sums and sorts it; any other cell as its text.

#include <QString>
#include <QStringList>
#include <QVariant>

class QTableWidget;
class QTableWidgetItem;

namespace zv::Excel {

// A grid cell showing `shown`, the figure `number` (a Currency, an integer
// or a double) in `format` ("###,###,##0"; empty for the book's own).
QTableWidgetItem *figureItem(const QString &shown, const QVariant &number, const QString &format);

// Saves the grid under `name`; the grid's own headings unless `headings`
// are given. False when nothing was saved (the user has been told).
bool ExportGrid(const QTableWidget &grid, const QString &name, const QStringList &headings = {});

}  // namespace zv::Excel
