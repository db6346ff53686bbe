#pragma once
// The read-only list grids of the list windows: headings, widths in twips
// scaled to the screen, rows 240 twips high in a 9-point font. A list that
// grows with the data is a view on its rows (ListModel.h); only a short
// grid of fixed size is filled cell by cell.

#include "platform/Currency.h"

class QTableView;
class QWidget;

namespace zv {

class ListModel;

// A read-only view of `model`'s rows, its columns as the model describes
// them (a width of 1 hides the column), at the screen scale given; other
// columns the model takes later are laid out the same way. The first
// cell becomes current whenever rows come.
QTableView *makeListView(QWidget *parent, const Currency &screenScale, ListModel *model);

}  // namespace zv
