#pragma once
// Where the operator's keys go when windows open and close.
//
// A window that opens takes the keys at once: it comes to the front,
// becomes the active window and has a control with the focus.
//
// A modal window opened over another (a chooser, a lookup, a question, a
// message) takes the keys when it shows (the window system is asked again
// for a while when it leaves them with another window) and gives them
// back when it closes: once it is
// hidden, the window it was opened over is raised and activated again and
// the focus is on the control that had it there when the modal window
// opened. Left to itself the window manager may activate another window
// of the program (the menu behind a screen) when two modal windows close
// one after the other. This holds for every modal window that has a
// parent; the caller gives it one (ExecOver), never the active window.

class QDialog;
class QWidget;

namespace zv::Utility {

// The control the window chose keeps the focus; a window that chose none
// gives it to its first entry box in the tab order (its first control
// that takes keys when it has no entry box, or itself when it has none).
void FocusFirstEntry(QWidget *window);
// Shows the window in front and active, its keys on FocusFirstEntry.
void BringForward(QWidget *window);

// A list window answers its keys from any control: its event filter,
// which takes the keys of the controls it watches, also sees every key
// the others leave unanswered (Esc or a function key pressed on a button)
// as the window's own (watched: the window). The list grids and the label
// lists give their windows this.
void AnswerKeysLeftByControls(QWidget *window);

// Runs `dialog` modal over the window of `opener` (the control whose key
// or button asked for it, or its window): the dialog is that window's
// child while it shows, and the keys come back there when it closes. A
// dialog that had no parent (the program's resident lookups) has none
// again afterwards. Returns what exec returned.
int ExecOver(QDialog &dialog, QWidget *opener);

}  // namespace zv::Utility
