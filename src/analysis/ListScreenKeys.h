#pragma once
// The keys of this folder's list screens, whose list lies under the
// button that fills it (the road between them: foundation/ListRoad.h):
// Esc anywhere closes the screen; on the list, Left and Right do nothing
// (its rows are read whole). A period refused is corrected where it went
// wrong.

class QAbstractItemView;
class QLineEdit;
class QObject;
class QWidget;

namespace zv::analysis {

// Whether `key`, pressed on `watched`, is taken as above on `screen` with
// its `list`.
bool takeListScreenKey(QWidget &screen, const QAbstractItemView &list, const QObject *watched, int key);

}  // namespace zv::analysis

namespace zv {
class DateRangeBoxes;
}

namespace zv::analysis {

// The box of a refused period to correct: the box that keeps a row from
// being a date (the start row first), else the end box where an end before
// the start parts from it, else the end year (a period too long).
QLineEdit *periodBoxToCorrect(const DateRangeBoxes &dates);

// Whether a figure box of the window holds text that is no number, or a
// box of `dates` keeps its row from being a date (DateRangeBoxes::
// refusedBox with `completing`); if so the operator is told which and the
// focus goes there, its text selected.
bool refuseUnformedDate(const DateRangeBoxes &dates, bool completing = false);

}  // namespace zv::analysis
