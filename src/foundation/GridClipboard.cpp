/*
 * Copies a table view's selection to the clipboard as text and offers that, with select-all, in a
 * menu bar. A menu action runs GridToClipboard, which takes its text from GridSelectionText;
 * select-all changes the same selection the copy reads. Nothing is remembered between calls, so
 * both actions work from the view as it stands.
 */
#include "foundation/GridClipboard.h"

#include <QAbstractItemModel>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QTableView>

namespace zv::Utility {

void GridSelectAll(QTableView *grid) {
    QAbstractItemModel *m = grid->model();
    if (!m || m->rowCount() == 0 || m->columnCount() == 0) return;
    // Moving the current cell may itself change the selection, so it comes first and the
    // ClearAndSelect below settles the result.
    grid->setCurrentIndex(m->index(0, 0));
    grid->selectionModel()->select(QItemSelection(m->index(0, 0), m->index(m->rowCount() - 1, m->columnCount() - 1)),
                                   QItemSelectionModel::ClearAndSelect);
}

QString GridSelectionText(const QTableView *grid) {
    const QAbstractItemModel *m = grid->model();
    if (!m) return {};
    QModelIndexList cells = grid->selectionModel() ? grid->selectionModel()->selectedIndexes() : QModelIndexList();
    if (cells.isEmpty() && grid->currentIndex().isValid()) cells << grid->currentIndex();
    if (cells.isEmpty()) return {};
    // The copy is the rectangle around the selection: with (0,0) and (2,1) selected, three rows of
    // two cells are written, unselected ones included.
    int top = cells.first().row(), bottom = top, left = cells.first().column(), right = left;
    for (const QModelIndex &i : cells) {
        top = qMin(top, i.row());
        bottom = qMax(bottom, i.row());
        left = qMin(left, i.column());
        right = qMax(right, i.column());
    }
    QString text;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            text += m->index(r, c).data(Qt::DisplayRole).toString();
            if (c < right) text += QLatin1Char('\t');
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

void GridToClipboard(const QTableView *grid) {
    QClipboard *clip = QGuiApplication::clipboard();
    clip->clear();
    clip->setText(GridSelectionText(grid));
}

void AddGridEditMenu(QWidget *form, QTableView *grid) {
    auto *bar = new QMenuBar(form);
    QMenu *edit = bar->addMenu(QStringLiteral("編集"));
    edit->addAction(QStringLiteral("コピー"), QKeySequence(Qt::CTRL | Qt::Key_C), form, [grid] {
        GridToClipboard(grid);
        // Done after the copy, because moving the current cell can change the selection being
        // read.
        if (grid->model() && grid->model()->rowCount() > 0) grid->setCurrentIndex(grid->model()->index(0, 0));
    });
    edit->addAction(QStringLiteral("全てを選択"), QKeySequence(Qt::CTRL | Qt::Key_A), form, [grid] { GridSelectAll(grid); });
}

}  // namespace zv::Utility
