#include "foundation/LabelPage.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>

namespace zv {

LabelPage::LabelPage(QVector<QVector<QLabel *>> lines, QObject *parent) : QObject(parent), lines_(std::move(lines)) {
    for (const QVector<QLabel *> &line : std::as_const(lines_))
        for (QLabel *label : line) label->installEventFilter(this);
}

void LabelPage::setModel(QAbstractItemModel *model) {
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_) {
        connect(model_, &QAbstractItemModel::modelReset, this, &LabelPage::modelReset);
        connect(model_, &QAbstractItemModel::dataChanged, this, &LabelPage::refresh);
    }
    modelReset();
}

void LabelPage::setScrollBar(QScrollBar *bar) {
    bar_ = bar;
    connect(bar_, &QScrollBar::valueChanged, this, &LabelPage::showFrom);
    modelReset();
}

void LabelPage::showChangesOnly(int column) {
    changesOnly_ = column;
    refresh();
}

int LabelPage::rowTotal() const { return model_ ? model_->rowCount() : 0; }

void LabelPage::modelReset() {
    if (bar_) {
        const QSignalBlocker quiet(bar_);
        bar_->setRange(0, qMax(0, rowTotal() - lineCount()));
        bar_->setValue(0);
    }
    showFrom(0);
}

int LabelPage::rowOfLine(int line) const {
    const int row = position_ + line;
    return line >= 0 && line < lineCount() && row >= 0 && row < rowTotal() ? row : -1;
}

void LabelPage::showFrom(int position) {
    position_ = position;
    if (bar_ && bar_->value() != position) {
        const QSignalBlocker quiet(bar_);
        bar_->setValue(position);
    }
    for (int line = 0; line < lineCount(); ++line) {
        const int row = rowOfLine(line);
        const QVector<QLabel *> &labels = lines_[line];
        for (int column = 0; column < labels.size(); ++column) {
            if (row < 0) {
                labels[column]->clear();
                continue;
            }
            const QModelIndex at = model_->index(row, column);
            const bool repeated = column == changesOnly_ && line > 0 &&
                                  model_->data(model_->index(row - 1, column), Qt::EditRole) == model_->data(at, Qt::EditRole);
            labels[column]->setText(repeated ? QString() : model_->data(at).toString());
        }
    }
}

bool LabelPage::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::MouseButtonDblClick) return QObject::eventFilter(watched, event);
    for (int line = 0; line < lineCount(); ++line) {
        const int column = int(lines_[line].indexOf(qobject_cast<QLabel *>(watched)));
        if (column < 0) continue;
        if (rowOfLine(line) >= 0) emit doubleClicked(line, column);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zv
