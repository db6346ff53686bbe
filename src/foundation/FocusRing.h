#pragma once
// Where the keys go, seen on every control of every window: a ring in one
// strong colour along the edge of the control that has the focus. The
// platform's style marks the focus of list boxes, buttons and check boxes
// only after the Tab key, while the forms move the focus themselves on
// Enter; the ring shows it whichever way the focus came, by key or click.

#include <QColor>

class QApplication;

namespace zv::FocusRing {

// The colour of the ring and its width in pixels, inside the control's edge.
QColor colour();
constexpr int Width = 2;

// The ring follows the focus from now on; once, after the application
// object is made.
void install(QApplication &app);

}  // namespace zv::FocusRing
