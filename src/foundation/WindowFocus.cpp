#include "foundation/WindowFocus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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

// The keys back to `window`, raised and activated, on `control` when it
// is still there to take them (else on what the window's focus was).
void returnKeys(QWidget *window, QWidget *control) {
    if (!window || !window->isVisible()) return;
    window->raise();
    window->activateWindow();
    if (control && window->isAncestorOf(control) && takesKeys(control, window)) control->setFocus(Qt::OtherFocusReason);
}

// Watches every window of the program: a modal window with a parent takes
// the keys when it shows and notes the control that has the focus in the
// window below it, and gives the keys back there when it hides (the hide
// event comes once the window system was told to take it off the screen).
class KeysGoBack : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous() || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!window->isWindow() || !window->parentWidget() || window->windowModality() == Qt::NonModal) return false;
        QWidget *below = window->parentWidget()->window();
        if (type == QEvent::Show) {
            focusBelow_.insert(window, below->focusWidget());
            // Asked for before the window system shows it, so that it comes
            // after the return of the keys to a window that closed just before.
            window->raise();
            window->activateWindow();
            // Qt takes a window that hides off being the active one but keeps
            // it as the window system's focus until another window has that:
            // shown again before then (the lookup that follows another), the
            // focus coming back is no news to Qt, and no window would be active.
            if (QGuiApplication::focusWindow() == window->windowHandle() && !window->isActiveWindow())
                QApplication::setActiveWindow(window);
            askForKeysUntilGiven(window);
        } else if (focusBelow_.contains(window)) {
            returnKeys(below, focusBelow_.take(window));
        }
        return false;
    }

private:
    // Asks the window system again, a few times, for the keys of a modal
    // window that it left with another window. The window manager may
    // refuse the first request when it is dated before the key that
    // opened the window (the program had not yet seen that key's
    // release); a later request carries a later time.
    void askForKeysUntilGiven(QWidget *window) {
        constexpr int AskEveryMs = 150, Asks = 20;
        asking_ = window;
        asksLeft_ = Asks;
        if (!asker_) {
            asker_ = new QTimer(this);
            asker_->setInterval(AskEveryMs);
            connect(asker_, &QTimer::timeout, this, &KeysGoBack::askAgain);
        }
        asker_->start();
    }
    void askAgain() {
        QWidget *window = asking_;
        QWindow *own = window ? window->windowHandle() : nullptr;
        const bool waiting = own && window->isVisible() && QApplication::activeModalWidget() == window;
        if (!waiting || QGuiApplication::focusWindow() == own || --asksLeft_ < 0) {
            asker_->stop();
            return;
        }
        own->requestActivate();
    }

    QHash<QWidget *, QPointer<QWidget>> focusBelow_;
    QPointer<QWidget> asking_;
    int asksLeft_ = 0;
    QTimer *asker_ = nullptr;
};

void watchModalWindows() {
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new KeysGoBack(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchModalWindows)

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

void AnswerKeysLeftByControls(QWidget *window) { window->installEventFilter(window); }

int ExecOver(QDialog &dialog, QWidget *opener) {
    QWidget *own = dialog.parentWidget();
    QWidget *over = opener ? opener->window() : nullptr;
    const bool lent = over && own != over;
    if (lent) dialog.setParent(over, dialog.windowFlags());
    const int result = dialog.exec();
    if (lent) dialog.setParent(own, dialog.windowFlags());
    return result;
}


}  // namespace zv::Utility
