#pragma once
// The keys of this folder's list screens, whose list lies under the
// button that fills it: Esc anywhere closes the screen; on the list, Left
// and Right do nothing (its rows are read whole) and Up on its first row
// goes back to the button.

class QAbstractItemView;
class QObject;
class QWidget;

namespace zv::analysis {

// Whether `key`, pressed on `watched`, is taken as above on `screen` with
// its `list` and its `button`.
bool takeListScreenKey(QWidget &screen, QAbstractItemView &list, QWidget &button, const QObject *watched, int key);

}  // namespace zv::analysis
