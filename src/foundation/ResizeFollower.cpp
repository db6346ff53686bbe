/*
 * Watches a form's activation and resize events and passes each resize, with the remembered size,
 * to the control scaling.
 */
#include "foundation/ResizeFollower.h"

#include "foundation/SysFunc.h"

#include <QEvent>
#include <QWidget>

namespace zv {

ResizeFollower::ResizeFollower(QWidget *form) : QObject(form), form_(form) { form_->installEventFilter(this); }

bool ResizeFollower::eventFilter(QObject *watched, QEvent *event) {
    if (watched != form_) return false;
    // Sizes set before the first activation scale nothing, and a minimised form neither sets the
    // starting size nor rescales.
    if (event->type() == QEvent::ActivationChange && form_->isActiveWindow() && !form_->isMinimized()) {
        activated_ = true;
        lastWidth_ = Currency(form_->width());
        lastHeight_ = Currency(form_->height());
    } else if (event->type() == QEvent::Resize && activated_ && !form_->isMinimized()) {
        try {
            SysFunc::ResizeControls(form_, lastWidth_, lastHeight_);
        } catch (...) {
            // A failed rescale leaves the controls as they were.
        }
    }
    // The event is only observed; the form still handles it itself.
    return false;
}

}  // namespace zv
