#pragma once
// Where a window opens: over the window it belongs to, wholly on the
// screen. The screens the menu opens, the lookups, questions, messages and
// notices and the windows a screen opens itself are all placed here each
// time they are shown (SysFunc::ScaleForm and Utility::CenterForm hand
// every form to it).

class QWidget;

namespace zv::Utility {

// The window `window` belongs to: its parent's window; for a window
// without a parent (and for one about to be made, nullptr), the window of
// the work at hand (WorkAtHand.h: the window whose key, button or close
// box asked for it). Never the window itself; null when there is none.
QWidget *OwnerWindow(const QWidget *window);

// Centres the window over its owner (over the screen when it has none)
// and moves it, title bar and frame included, wholly into the work area
// of that screen; a list window first grows to show its columns
// (ListWindowWidth.h), and a window larger than the work area is made as
// small as the area (as far as it can be). Where the window system does not tell
// the frame yet (or tells a thinner one), room is kept for a window
// manager's title bar and edges. A window without a parent gets its
// owner as transient parent, so that the window manager keeps it above.
void PlaceOverOwner(QWidget *window);

// Places the window over its owner now and again each time it is shown.
void KeepPlacedOverOwner(QWidget *window);

}  // namespace zv::Utility
