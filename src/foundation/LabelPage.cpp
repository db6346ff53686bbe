/*
 * Shows a window of model rows in a fixed set of labels and keeps three things in step: the
 * position, the scroll bar's value and the marked row. Model resets, bar movements and key moves
 * that shift the page all end in showFrom, which refills the labels, pulls the mark onto the page
 * and repaints it through showMark. Double clicks and list keys arrive through eventFilter,
 * installed on the labels and on the keys widget. Model, bar and keys may be set in any order,
 * since each is checked for null before use.
 */
#include "foundation/LabelPage.h"

#include "foundation/WindowFocus.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QScrollBar>
#include <QSignalBlocker>

namespace zv {

LabelPage::LabelPage(QVector<QVector<QLabel *>> lines, QObject *parent) : QObject(parent), lines_(std::move(lines)) {
    for (const QVector<QLabel *> &line : std::as_const(lines_))
        for (QLabel *label : line) label->installEventFilter(this);
}

void LabelPage::setModel(QAbstractItemModel *model) {
    // Without this the former model's resets and changes would go on redrawing the page.
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_) {
        connect(model_, &QAbstractItemModel::modelReset, this, &LabelPage::modelReset);
        connect(model_, &QAbstractItemModel::dataChanged, this, &LabelPage::refresh);
    }
    modelReset();
}

void LabelPage::setScrollBar(QScrollBar *bar) {
    Utility::AnswerKeysLeftByControls(bar->window());
    bar_ = bar;
    connect(bar_, &QScrollBar::valueChanged, this, &LabelPage::showFrom);
    modelReset();
}

void LabelPage::showChangesOnly(int column) {
    changesOnly_ = column;
    refresh();
}

// No model counts as no rows; rowOfLine then gives -1 for each line, which keeps showFrom from
// reaching through a null model_.
int LabelPage::rowTotal() const { return model_ ? model_->rowCount() : 0; }

void LabelPage::modelReset() {
    marked_ = 0;
    if (bar_) {
        // The bar's valueChanged is tied to showFrom, so changing its range or value here would
        // draw the page early; it is drawn once, below.
        const QSignalBlocker quiet(bar_);
        // With 25 rows on 10 lines the range is 0 to 15, and position 15 shows rows 15 to 24.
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
        // The bar is being brought to the position already taken; its signal would call showFrom
        // again from within itself.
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
    // A page moved by its scroll bar takes the mark along.
    if (rowTotal() > 0) marked_ = qBound(position_, marked_, qMin(rowTotal(), position_ + lineCount()) - 1);
    showMark();
}

void LabelPage::setKeys(QWidget *keys) {
    keys_ = keys;
    keys_->installEventFilter(this);
    showMark();
}

// The labels of the marked row stand out while the keys are on the list.
void LabelPage::showMark() {
    if (!keys_) return;
    const bool on = keys_->hasFocus();
    for (int line = 0; line < lineCount(); ++line) {
        // A blank line and the mark of an empty list are both -1, so without the first test blank
        // lines would be highlighted.
        const bool marked = on && rowOfLine(line) >= 0 && rowOfLine(line) == markedRow();
        for (QLabel *label : std::as_const(lines_[line])) {
            label->setAutoFillBackground(marked);
            label->setBackgroundRole(marked ? QPalette::Highlight : QPalette::Window);
            label->setForegroundRole(marked ? QPalette::HighlightedText : QPalette::WindowText);
        }
    }
}

bool LabelPage::keyOnList(int key) {
    const int total = rowTotal();
    // The mark moves by `rows`; a page move takes the page along by as
    // many, and the page always shows the mark.
    const auto moveBy = [this, total](int rows, bool page) {
        if (total == 0) return;
        // Clamping lets Home and End simply move by the whole row count.
        marked_ = qBound(0, marked_ + rows, total - 1);
        int top = page ? qBound(0, position_ + rows, qMax(0, total - lineCount())) : position_;
        // Shifts the page just far enough to hold the mark: with 10 lines, position 0 and the mark
        // going from 9 to 10, the bounds are 1 to 10 and top becomes 1.
        top = qBound(marked_ - lineCount() + 1, top, marked_);
        // showFrom repaints the mark itself, so showMark is needed only when the page stands
        // still.
        if (top != position_) showFrom(top);
        else showMark();
    };
    switch (key) {
    case Qt::Key_Up: moveBy(-1, false); return true;
    case Qt::Key_Down: moveBy(1, false); return true;
    case Qt::Key_PageUp: moveBy(-lineCount(), true); return true;
    case Qt::Key_PageDown: moveBy(lineCount(), true); return true;
    case Qt::Key_Home: moveBy(-total, false); return true;
    case Qt::Key_End: moveBy(total, false); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (markedRow() >= 0) emit rowChosen(markedRow());
        // The key is taken even when the list is empty and nothing is emitted.
        return true;
    default: return false;
    }
}

bool LabelPage::eventFilter(QObject *watched, QEvent *event) {
    if (watched == keys_) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) showMark();
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        // A key the list uses stops here, so the scroll bar does not also act on it; other keys go
        // on to the widget.
        return keyOnList(static_cast<QKeyEvent *>(event)->key());
    }
    if (event->type() != QEvent::MouseButtonDblClick) return QObject::eventFilter(watched, event);
    for (int line = 0; line < lineCount(); ++line) {
        const int column = int(lines_[line].indexOf(qobject_cast<QLabel *>(watched)));
        if (column < 0) continue;
        if (rowOfLine(line) >= 0) {
            // The mark moves before the signal goes out, so a receiver that asks for markedRow
            // gets the row clicked.
            marked_ = rowOfLine(line);
            showMark();
            emit doubleClicked(line, column);
        }
        // A double click on a blank line is taken too, without a signal.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zv
