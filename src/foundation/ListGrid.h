#pragma once
// The read-only list grids of the list windows: headings, widths in twips
// scaled to the screen, rows 240 twips high in a 9-point font. A long
// list is a view on its rows (ListModel.h); a short grid the window fills
// cell by cell is a table of items.

#include "platform/Currency.h"

#include <QStringList>
#include <QVector>

class QTableView;
class QTableWidget;
class QWidget;

namespace zv {

class ListModel;

// A read-only view of `model`'s rows, its columns as the model describes
// them (a width of 1 hides the column), at the screen scale given; other
// columns the model takes later are laid out the same way. The first
// cell becomes current whenever rows come.
QTableView *makeListView(QWidget *parent, const Currency &screenScale, ListModel *model);

// A read-only grid with its headings and column widths (twips; a width of
// 1 hides the column but keeps its cells), at the screen scale given.
QTableWidget *makeListGrid(QWidget *parent, const Currency &screenScale, const QStringList &headings,
                           const QVector<int> &widths);
// Gives the grid other columns (a window that serves several lists), at
// the scale it was made with.
void setListGridColumns(QTableWidget *grid, const QStringList &headings, const QVector<int> &widths);
// Replaces the grid's rows at once, the columns listed right-aligned;
// the first cell becomes current.
void fillListGrid(QTableWidget *grid, const QVector<QStringList> &rows, const QVector<int> &rightAligned = {});

}  // namespace zv
