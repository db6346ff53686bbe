#pragma once
// What a list grid shows, read through its model as the operator sees it
// (a grid of items or a view over rows alike).

#include <QAbstractItemModel>
#include <QTableView>

namespace zv::test {

inline int listRows(const QTableView *list) { return list->model()->rowCount(); }

// The text the cell at `row`, `column` shows.
inline QString cellText(const QTableView *list, int row, int column) {
    return list->model()->index(row, column).data(Qt::DisplayRole).toString();
}

// The cell the operator moved to.
inline void setCurrentCell(QTableView *list, int row, int column) {
    list->setCurrentIndex(list->model()->index(row, column));
}

}  // namespace zv::test
