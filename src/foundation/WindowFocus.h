#pragma once
// A window that opens takes the operator's keys at once: it comes to the
// front, becomes the active window and has a control with the focus.

class QWidget;

namespace zv::Utility {

// The control the window chose keeps the focus; a window that chose none
// gives it to its first entry box in the tab order (its first control
// that takes keys when it has no entry box, or itself when it has none).
void FocusFirstEntry(QWidget *window);
// Shows the window in front and active, its keys on FocusFirstEntry.
void BringForward(QWidget *window);

}  // namespace zv::Utility
