#pragma once
// Dates entered in three boxes (year in the calendar mode, month, day)
// with a label for the weekday. `calendarMode` is the session's (1 era
// years, else Western years).

#include <QDate>

class QLabel;
class QLineEdit;

namespace zv::Utility {

// Fills the boxes from the date: the year right-aligned in four places,
// month and day in two, the weekday name in the label (may be null).
void ShowDateBoxes(int calendarMode, const QDate &date, QLineEdit *year, QLineEdit *month, QLineEdit *day, QLabel *weekday);
// The date the boxes stand for, completed and clamped: an empty year is
// the current year, an empty month or day 1; a month above 12 is 12, a
// day beyond the month's end its last day. The boxes are read as every
// figure box is (FigureBox.h); one that holds no number counts as empty
// here: leaving it refuses it, and IsDateBoxes does not take it.
QDate DateFromBoxes(int calendarMode, const QLineEdit *year, const QLineEdit *month, const QLineEdit *day);
// The boxes shown again as the date they stand for (DateFromBoxes), with
// its weekday: what an operator typed short or beyond the month is
// completed and clamped where it stands.
void NormaliseDateBoxes(int calendarMode, QLineEdit *year, QLineEdit *month, QLineEdit *day, QLabel *weekday);
// Whether the boxes form a calendar date as typed (nothing is clamped;
// an empty box, a fraction or text that is no number fails).
bool IsDateBoxes(int calendarMode, const QLineEdit *year, const QLineEdit *month, const QLineEdit *day);

}  // namespace zv::Utility
