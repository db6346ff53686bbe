#pragma once
// The modal list windows of the slip screen's pickers: a read-only grid
// over the rows the window was given, chosen with Enter (Esc, or closing
// the window, chooses none); Left and Right do nothing, Up and Down move
// between rows. The window's rows stay in its model; the choice is the
// index of a row there.

#include "foundation/Session.h"

#include <QDialog>
#include <optional>

class QLabel;
class QTableView;

namespace zv {
class ListModel;
}

namespace zv::slips {

class ListWindow : public QDialog {
    Q_OBJECT
public:
    QTableView *List;

    // The row chosen with Enter; nothing after Esc or with no row.
    std::optional<int> chosen() const { return chosen_; }

protected:
    // A window of `width` x `height` twips with its grid at the place given,
    // drawn at the screen scale of `settings`.
    ListWindow(const QString &title, int width, int height, const Settings &settings, QWidget *parent);
    // The grid over `rows` at the place given (twips), its figures shown
    // whole whenever rows come.
    void placeGrid(ListModel *rows, int x, int y, int w, int h);
    // A caption white on a coloured ground, or a white box.
    QLabel *heading(const QString &text, int x, int y, int w, int h, const QString &background);
    QLabel *valueBox(const QString &text, int x, int y, int w, int h);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A figure is never cut: a right-aligned column too narrow for one of
    // its texts is widened, and the grid and the window with it.
    void widenFigureColumns(const ListModel &rows);

    std::optional<int> chosen_;
    Currency screenScale_;
};

}  // namespace zv::slips
