/*
 * Creates a fixed block of labels once and lets a LabelPage show a changing part of a model in it.
 * Scrolling changes the row a line stands for, not the labels, so restyle() works out the colours
 * again after each scroll, reset or data change. Setting highlightColumn or highlighted repaints
 * nothing by itself; set them before setModel().
 */
#include "prices/LabelList.h"

#include "foundation/Fonts.h"
#include "foundation/LabelPage.h"
#include "foundation/SysFunc.h"
#include "prices/PriceWindow.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>

namespace zv::prices {

LabelList::LabelList(QWidget *parent, int top, const QVector<LabelColumn> &columns, int rows, int pitch)
    : QObject(parent) {
    // The rightmost edge in twips, whatever the order of the columns: left 240 and width 1200 give
    // 1440, and the bar starts at 1500.
    int right = 0;
    for (const LabelColumn &c : columns) {
        styledLabel(parent, c.heading, TwipsRect(c.left, top, c.width, 330));
        right = std::max(right, c.left + c.width);
    }
    for (int r = 0; r < rows; ++r) {
        QVector<QLabel *> line;
        for (const LabelColumn &c : columns) {
            auto *l = new QLabel(parent);
            l->setGeometry(TwipsRect(c.left, top + 360 + r * pitch, c.width, pitch));
            l->setFont(Fonts::PGothic(9.75));
            l->setAlignment((c.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            line << l;
        }
        cells_ << line;
    }
    bar_ = new QScrollBar(Qt::Vertical, parent);
    bar_->setObjectName(QStringLiteral("Bar"));
    bar_->setGeometry(TwipsRect(right + 60, top + 360, 300, rows * pitch));
    bar_->setRange(0, 0);
    bar_->setPageStep(rows);
    page_ = new LabelPage(cells_, this);
    page_->setScrollBar(bar_);
    // Qt runs slots in the order of connection, so whatever setScrollBar() connected to the bar
    // runs before restyle() asks for the rows.
    connect(bar_, &QScrollBar::valueChanged, this, &LabelList::restyle);
    connect(page_, &LabelPage::doubleClicked, this, [this](int line, int column) {
        if (column == 0 && onDoubleClick) onDoubleClick(page_->rowOfLine(line));
    });
}

void LabelList::setModel(QAbstractItemModel *model) {
    page_->setModel(model);
    // After the page has shown the rows anew.
    connect(model, &QAbstractItemModel::modelReset, this, &LabelList::restyle);
    connect(model, &QAbstractItemModel::dataChanged, this, &LabelList::restyle);
    restyle();
}

void LabelList::restyle() {
    if (highlightColumn < 0) return;
    for (int line = 0; line < visibleRows(); ++line) {
        const int row = page_->rowOfLine(line);
        // A line without a row gets the empty style too, which takes off the colour left by a row
        // shown there earlier.
        cells_[line][highlightColumn]->setStyleSheet(row >= 0 && highlighted && highlighted(row)
                                                         ? QStringLiteral("background: rgb(255, 255, 192);")
                                                         : QString());
    }
}

}  // namespace zv::prices
