#include "prices/LabelList.h"

#include "foundation/Fonts.h"
#include "foundation/SysFunc.h"
#include "prices/PriceWindow.h"

#include <QEvent>
#include <QLabel>
#include <QScrollBar>

namespace zv::prices {

LabelList::LabelList(QWidget *parent, int top, const QVector<LabelColumn> &columns, int rows, int pitch)
    : QObject(parent) {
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
        line[0]->installEventFilter(this);
        cells_ << line;
    }
    bar_ = new QScrollBar(Qt::Vertical, parent);
    bar_->setObjectName(QStringLiteral("Bar"));
    bar_->setGeometry(TwipsRect(right + 60, top + 360, 300, rows * pitch));
    bar_->setRange(0, 0);
    bar_->setPageStep(rows);
    connect(bar_, &QScrollBar::valueChanged, this, [this] { showRows(); });
}

void LabelList::setRows(const QVector<QStringList> &rows, const QVector<bool> &highlighted) {
    rows_ = rows;
    highlighted_ = highlighted;
    const QSignalBlocker block(bar_);
    bar_->setRange(0, std::max(0, int(rows.size()) - visibleRows()));
    bar_->setValue(0);
    showRows();
}

void LabelList::showRows() {
    for (int r = 0; r < visibleRows(); ++r) {
        const int index = bar_->value() + r;
        const bool filled = index < rows_.size();
        for (int c = 0; c < cells_[r].size(); ++c) cells_[r][c]->setText(filled ? rows_[index].value(c) : QString());
        if (highlightColumn >= 0)
            cells_[r][highlightColumn]->setStyleSheet(filled && highlighted_.value(index)
                                                          ? QStringLiteral("background: rgb(255, 255, 192);")
                                                          : QString());
    }
}

bool LabelList::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int r = 0; r < visibleRows(); ++r)
            if (watched == cells_[r][0]) {
                const int index = bar_->value() + r;
                if (index < rows_.size() && onDoubleClick) onDoubleClick(index);
                return true;
            }
    return QObject::eventFilter(watched, event);
}

}  // namespace zv::prices
