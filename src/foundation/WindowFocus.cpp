#include "foundation/WindowFocus.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace zv::Utility {

namespace {

bool isEntryBox(const QWidget *w) {
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTextEdit *>(w) ||
           qobject_cast<const QPlainTextEdit *>(w);
}

// Given the focus, it takes keys (a button that takes the focus only by a
// click takes keys as well).
bool takesKeys(const QWidget *w, const QWidget *window) {
    return w->isVisibleTo(window) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

}  // namespace

void FocusFirstEntry(QWidget *window) {
    if (const QWidget *chosen = window->focusWidget(); chosen && chosen != window && takesKeys(chosen, window)) return;
    QWidget *first = nullptr;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!window->isAncestorOf(w) || !takesKeys(w, window)) continue;
        if (isEntryBox(w)) {
            first = w;
            break;
        }
        if (!first) first = w;
    }
    if (first) first->setFocus(Qt::OtherFocusReason);
    else if (window->focusPolicy() != Qt::NoFocus) window->setFocus(Qt::OtherFocusReason);  // it takes the keys itself
}

void BringForward(QWidget *window) {
    if (window->isMinimized()) window->showNormal();
    FocusFirstEntry(window);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace zv::Utility
