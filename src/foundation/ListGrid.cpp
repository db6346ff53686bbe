#include "foundation/ListGrid.h"

#include "foundation/SysFunc.h"

#include <QHeaderView>
#include <QTableWidget>

#include <cmath>

namespace zv {

namespace {

// The scale a grid was made with.
const char *const ListGridScale = "listGridScale";

int scaled(const QTableWidget *grid, int twips) {
    return Twips(int(std::lround(twips * grid->property(ListGridScale).toDouble())));
}

}  // namespace

QTableWidget *makeListGrid(QWidget *parent, const Currency &screenScale, const QStringList &headings,
                           const QVector<int> &widths) {
    auto *grid = new QTableWidget(0, int(headings.size()), parent);
    grid->setProperty(ListGridScale, screenScale.toDouble());
    grid->setObjectName(QStringLiteral("List"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    QFont f = grid->font();
    f.setPointSizeF(9 * screenScale.toDouble());
    grid->setFont(f);
    grid->verticalHeader()->setDefaultSectionSize(scaled(grid, 240));
    setListGridColumns(grid, headings, widths);
    return grid;
}

void setListGridColumns(QTableWidget *grid, const QStringList &headings, const QVector<int> &widths) {
    grid->setColumnCount(int(headings.size()));
    grid->setHorizontalHeaderLabels(headings);
    for (int c = 0; c < widths.size() && c < headings.size(); ++c)
        grid->setColumnWidth(c, widths[c] <= 1 ? 1 : scaled(grid, widths[c]));
}

void fillListGrid(QTableWidget *grid, const QVector<QStringList> &rows, const QVector<int> &rightAligned) {
    grid->clearContents();
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size() && c < grid->columnCount(); ++c) {
            auto *item = new QTableWidgetItem(rows[r][c]);
            item->setTextAlignment((rightAligned.contains(c) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    if (!rows.isEmpty()) grid->setCurrentCell(0, 0);
}

}  // namespace zv
