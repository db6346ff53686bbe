#include "foundation/ListWindowWidth.h"

#include "foundation/SysFunc.h"
#include "platform/Currency.h"

#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace zv::Utility {

namespace {

// The views of the window's lists; a short grid of fixed size, filled
// cell by cell (a table widget), is laid out by its form.
QList<QTableView *> listGridsOf(QWidget *window) {
    QList<QTableView *> grids;
    for (QTableView *grid : window->findChildren<QTableView *>())
        if (grid->window() == window && grid->isVisibleTo(window) && !grid->horizontalHeader()->isHidden() &&
            !qobject_cast<QTableWidget *>(grid))
            grids << grid;
    return grids;
}

// How much wider the grid must be; 0 when its columns fit.
int shortfallOf(const QTableView *grid) { return std::max(0, GridWidthForColumns(grid) - grid->width()); }

// The controls of a laid out window where its layout puts them, before
// the window shows.
void layOutNow(QWidget *window) {
    if (QLayout *layout = window->layout()) {
        layout->activate();
        layout->setGeometry(window->rect());
    }
}

// The window `width` wide; controls laid out by hand keep their places in
// proportion, as when the operator resizes it.
void growTo(QWidget *window, int width) {
    Currency previousWidth(window->width());
    Currency previousHeight(window->height());
    window->resize(width, window->height());
    if (window->layout()) layOutNow(window);
    else SysFunc::ResizeControls(window, previousWidth, previousHeight);
}

// The width that gives every grid its columns.
int widthForAllColumns(QWidget *window, const QList<QTableView *> &grids) {
    int width = window->width();
    for (const QTableView *grid : grids) {
        const int missing = shortfallOf(grid);
        if (missing == 0) continue;
        // A grid laid out by hand widens with the window in proportion.
        const int wanted = window->layout() ? window->width() + missing
                                            : int(std::ceil(double(window->width()) * GridWidthForColumns(grid) /
                                                            std::max(1, grid->width())));
        width = std::max(width, wanted);
    }
    return width;
}

// The grid's columns narrowed in proportion until they fit.
void narrowColumns(QTableView *grid) {
    QHeaderView *header = grid->horizontalHeader();
    const int missing = shortfallOf(grid);
    if (missing == 0 || header->length() <= missing) return;
    const double kept = double(header->length() - missing) / header->length();
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c) && header->sectionSize(c) > 1)
            header->resizeSection(c, std::max(1, int(std::floor(header->sectionSize(c) * kept))));
}

}  // namespace

int GridWidthForColumns(const QTableView *grid) {
    const int rowHeadings = grid->verticalHeader()->isHidden() ? 0 : grid->verticalHeader()->width();
    const int scrollBar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid->verticalScrollBar());
    return grid->horizontalHeader()->length() + rowHeadings + scrollBar + 2 * grid->frameWidth();
}

void WidenForColumns(QWidget *window, int widest) {
    const QList<QTableView *> grids = listGridsOf(window);
    if (grids.isEmpty()) return;
    layOutNow(window);
    const int widestAllowed = std::min(widest, window->maximumWidth());
    // A layout may give a grid less than the window gains: a few rounds.
    for (int round = 0; round < 3; ++round) {
        const int width = std::min(widestAllowed, widthForAllColumns(window, grids));
        if (width <= window->width()) break;
        growTo(window, width);
    }
    for (QTableView *grid : grids) narrowColumns(grid);
}

}  // namespace zv::Utility
