/*
 * Base of the modal pickers: builds a window around a single-selection grid and turns the keys
 * pressed there into a chosen row or none. A derived window calls placeGrid once its model exists;
 * until then List is null. Enter stores the row before closing the dialog, so chosen() can be read
 * afterwards.
 */
#include "slips/entry/ListWindow.h"

#include "foundation/ListGrid.h"
#include "foundation/ListModel.h"
#include "foundation/SysFunc.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTableView>

namespace zv::slips {

ListWindow::ListWindow(const QString &title, int width, int height, const Settings &settings, QWidget *parent)
    : QDialog(parent), List(nullptr), screenScale_(settings.gScreenScale) {
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(Twips(width), Twips(height));
}

void ListWindow::placeGrid(ListModel *rows, int x, int y, int w, int h) {
    List = makeListView(this, screenScale_, rows);
    List->setGeometry(TwipsRect(x, y, w, h));
    List->setSelectionBehavior(QAbstractItemView::SelectRows);
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    List->setFocus();
    widenFigureColumns(*rows);
    // Rows may come after the window is built, so the columns are measured again at each model
    // reset. Rows inserted without a reset are not measured.
    connect(rows, &QAbstractItemModel::modelReset, this, [this, rows] { widenFigureColumns(*rows); });
}

void ListWindow::widenFigureColumns(const ListModel &rows) {
    int added = 0;
    for (int c = 0; c < rows.columnCount(); ++c) {
        if (!(rows.looks()[c].alignment & Qt::AlignRight) || List->columnWidth(c) <= 1) continue;  // a hidden column stays hidden
        const int needed = wholeTextWidth(*List, rows, c);
        if (needed <= List->columnWidth(c)) continue;
        // Columns only grow, and the total goes to grid and window alike: one column short by 15
        // pixels and another by 8 widen both by 23.
        added += needed - List->columnWidth(c);
        List->setColumnWidth(c, needed);
    }
    if (added == 0) return;
    List->resize(List->width() + added, List->height());
    resize(width() + added, height());
}

QLabel *ListWindow::heading(const QString &text, int x, int y, int w, int h, const QString &background) {
    // The window is the label's parent and deletes it.
    auto *l = new QLabel(text, this);
    l->setGeometry(TwipsRect(x, y, w, h));
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: white; background: %1; border: 1px solid black;").arg(background));
    return l;
}

QLabel *ListWindow::valueBox(const QString &text, int x, int y, int w, int h) {
    auto *l = new QLabel(text, this);
    l->setGeometry(TwipsRect(x, y, w, h));
    l->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
    return l;
}

bool ListWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched != List || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const QModelIndex current = List->currentIndex();
        // Enter on a grid without a current row closes the window as Esc does.
        chosen_ = current.isValid() ? std::optional(current.row()) : std::nullopt;
        if (chosen_) accept();
        else reject();
        return true;
    }
    case Qt::Key_Escape:
        // Clears a row left from an earlier Enter, so that Esc leaves none.
        chosen_.reset();
        reject();
        return true;
    case Qt::Key_Left:
    // Swallowed, so the current cell does not move sideways.
    case Qt::Key_Right: return true;
    // Other keys, Up and Down among them, go on to the grid.
    default: return false;
    }
}

}  // namespace zv::slips
