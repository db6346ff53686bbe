#include "prices/PriceWindow.h"

#include "foundation/Fonts.h"
#include "foundation/Global.h"
#include "foundation/SysFunc.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include <cmath>

namespace zv::prices {

namespace {

int scaled(int twips) { return Twips(int(std::lround(twips * gScreenScale.toDouble()))); }

}  // namespace

PriceWindow::PriceWindow(QWidget *parent) : QWidget(parent) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
}

void PriceWindow::changeEvent(QEvent *event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isMinimized() && !isMaximized()) {
        activated_ = true;
        lastWidth_ = Currency(width());
        lastHeight_ = Currency(height());
    }
    QWidget::changeEvent(event);
}

void PriceWindow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (!activated_ || isMinimized()) return;
    try {
        SysFunc::ResizeControls(this, lastWidth_, lastHeight_);
    } catch (...) {
        // A failed rescale leaves the controls as they were.
    }
}

QLabel *styledLabel(QWidget *parent, const QString &text, const QRect &twips, LabelStyle style) {
    auto *l = new QLabel(text, parent);
    const bool title = style == LabelStyle::Title;
    l->setFont(Fonts::PGothic(title ? 15.75 : 10));
    l->setStyleSheet(title ? QStringLiteral("color: white; background: teal; border: 1px solid black;")
                           : QStringLiteral("color: white; background: green; border: 1px solid black;"));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(twips);
    return l;
}

QTableWidget *makeListGrid(QWidget *parent, const QStringList &headings, const QVector<int> &widths) {
    auto *grid = new QTableWidget(0, int(headings.size()), parent);
    grid->setObjectName(QStringLiteral("List"));
    grid->setHorizontalHeaderLabels(headings);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    QFont f = grid->font();
    f.setPointSizeF(9 * gScreenScale.toDouble());
    grid->setFont(f);
    grid->verticalHeader()->setDefaultSectionSize(scaled(240));
    for (int c = 0; c < widths.size() && c < headings.size(); ++c)
        grid->setColumnWidth(c, widths[c] <= 1 ? 1 : scaled(widths[c]));
    return grid;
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

}  // namespace zv::prices
