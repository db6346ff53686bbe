#pragma once
// A list window opens wide enough for the columns of its lists: each list
// grid (a table view over the list's rows, with column headings) shows
// every column beside a vertical scroll bar, without scrolling sideways. The window grows to
// that width as far as `widest` allows (the work area of its screen); its
// controls follow as they follow the operator's resizing (a window laid
// out by hand stretches them across). Columns that would still not fit
// are narrowed, each in proportion to its width, so that every one stands
// on the screen.

class QTableView;
class QWidget;

namespace zv::Utility {

// Called by PlaceOverOwner before it places the window.
void WidenForColumns(QWidget *window, int widest);

// The width the grid needs to show every column beside a vertical scroll
// bar (the lists grow downwards).
int GridWidthForColumns(const QTableView *grid);

}  // namespace zv::Utility
