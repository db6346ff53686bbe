#include "foundation/ButtonChooser.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace zv {

ButtonChooser::ButtonChooser(QWidget *window, const QVector<QPushButton *> &choices, std::function<void()> leave)
    : QObject(window), window_(window), choices_(choices), leave_(std::move(leave)) {
    window_->installEventFilter(this);
    for (QPushButton *choice : choices_) choice->installEventFilter(this);
}

bool ButtonChooser::eventFilter(QObject *watched, QEvent *event) {
    if (watched == window_) {
        if (event->type() == QEvent::Show) opened();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const int index = int(choices_.indexOf(static_cast<QPushButton *>(watched)));
    if (index < 0) return false;
    const auto *press = static_cast<QKeyEvent *>(event);
    return key(index, press->key(), press->modifiers());
}

// Scaling a window (Utility::CenterForm) leaves its buttons to take the
// focus by click only, so that a screen's entry boxes keep it; a
// chooser's buttons take it by key.
void ButtonChooser::opened() {
    for (QPushButton *choice : choices_) choice->setFocusPolicy(Qt::StrongFocus);
    step(-1, 1);
}

// The focus to the choice `by` places from `from`, past any that is hidden
// or disabled.
void ButtonChooser::step(int from, int by) {
    const int n = int(choices_.size());
    for (int i = 1; i <= n; ++i) {
        QPushButton *choice = choices_[((from + i * by) % n + n) % n];
        if (choice->isVisibleTo(window_) && choice->isEnabled()) {
            choice->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool ButtonChooser::key(int index, int key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Backtab: step(index, -1); return true;
    case Qt::Key_Tab: step(index, modifiers & Qt::ShiftModifier ? -1 : 1); return true;
    case Qt::Key_Down:
    case Qt::Key_Right: step(index, 1); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: choices_[index]->click(); return true;
    case Qt::Key_Escape: leave_(); return true;
    default: return false;
    }
}

}  // namespace zv
