#pragma once
// The read-only list grids of the list windows: headings, widths in twips
// scaled to the screen, rows 240 twips high in a 9-point font. A list that
// grows with the data is a view on its rows (ListModel.h); only a short
// grid of fixed size is filled cell by cell.
//
// A list grid never keeps the keys from its window. The window's event
// filter, which answers the keys of its boxes, sees the grid's key
// presses first, and every key the window's other controls leave
// unanswered (Utility::AnswerKeysLeftByControls), so Esc and the window's
// function keys act from any control; Tab and Shift+Tab go on to the next
// and the previous control, and Up on the first row goes back to the
// control before the grid. Every other key moves the cell cursor as a
// grid does.

#include "platform/Currency.h"

#include <QTableView>

namespace zv {

class ListModel;

class ListView : public QTableView {
    Q_OBJECT
public:
    // A grid among the controls of `parent`'s window, whose event filter
    // takes the keys as above.
    explicit ListView(QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// A read-only view of `model`'s rows, its columns as the model describes
// them (a width of 1 hides the column), at the screen scale given; other
// columns the model takes later are laid out the same way. A code column
// (ListColumnLook::whole) shows its widest text whole whenever rows come,
// since a code cut short names nothing; the room comes from the widest
// text columns beside it. The first cell becomes current whenever rows
// come.
ListView *makeListView(QWidget *parent, const Currency &screenScale, ListModel *model);

// The width the grid's column needs to show its widest text whole, its
// cell margins included.
int wholeTextWidth(const QTableView &grid, const ListModel &model, int column);

}  // namespace zv
