/*
 * Gets a control's new text onto the screen while the caller holds the event loop: it lets window
 * system events in, waits for a window not yet mapped, repaints, then lets events in again.
 */
#include "foundation/PaintNow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

namespace zv::Utility {

namespace {

constexpr int ScreenWaitMs = 1000;
const char *const WaitedFor = "zvWaitedForScreen";

void letWindowSystemIn() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace

void PaintNow(QWidget *control) {
    QWidget *window = control->window();
    if (!window->isVisible()) return;
    letWindowSystemIn();
    if (!window->testAttribute(Qt::WA_Mapped) && !window->property(WaitedFor).toBool()) {
        // Set before the wait, so a window that is never mapped costs the delay once, not at every
        // call.
        window->setProperty(WaitedFor, true);
        QElapsedTimer waited;
        waited.start();
        while (!window->testAttribute(Qt::WA_Mapped) && waited.elapsed() < ScreenWaitMs) {
            QThread::msleep(5);
            letWindowSystemIn();
        }
    }
    control->repaint();
    letWindowSystemIn();  // what was painted goes out to the window system
}

}  // namespace zv::Utility
