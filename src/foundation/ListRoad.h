#pragma once
// The keyboard's road into the list of a list window, the same on every
// one: the list stands in the window's round of keys right after the
// control that leads to it (its lead: the button that fills it).
//
//   on the lead     Tab and Down take the focus into the list
//   in the list     Down, Up, PageDown, PageUp, Home and End move the
//                   current row, the list scrolling with it; Up on the
//                   first row (or in an empty list) and Shift+Tab go back
//                   to the lead; Tab goes on to the control after it
//
// Esc and the function keys stay the window's, from the list as from any
// other control (Utility::AnswerKeysLeftByControls). The road sees these
// keys before the lead's, the list's and the window's own event filters,
// so no window's handling of its other keys can close it.
//
// A list is a list grid (ListGrid.h), or a page of label rows whose keys
// arrive at its scroll bar (LabelPage::setKeys).

class QAbstractItemView;
class QWidget;

namespace zv {

class LabelPage;

namespace ListRoad {

// Lays the road from `lead` into the grid `list`. A window whose list is
// filled by more than one button lays one road from each.
void lay(QWidget *lead, QAbstractItemView *list);
// Lays the road from `lead` into the label rows of `page`, whose keys were
// given to a control of their own (LabelPage::setKeys).
void lay(QWidget *lead, LabelPage *page);

}  // namespace ListRoad
}  // namespace zv
