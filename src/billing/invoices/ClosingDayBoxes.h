#pragma once
// The boxes the invoice screens ask their run with: month, closing day,
// the customer range (with the customers' names beside it) and the issue
// date as year, month and day, under their green captions. `top` moves
// the block down on a screen that has more above it.

#include <QDate>
#include <QList>
#include <optional>

class QLabel;
class QLineEdit;
class QObject;
class QWidget;

namespace zv::invoices {

struct ClosingDayBoxes {
    QLineEdit *box[7];          // month, day, first and last customer, year, month, day
    QLabel *customerName[2];    // beside the first and the last customer
    QList<QWidget *> issueDate; // the issue date's caption, boxes and units
};

// Creates the block on `form`; every box sends its keys to `keys` first.
// A month or day of the issue date out of its range is refused as it is
// entered; the screen sets up the rules of its month and closing day
// (Utility::RefuseWhenEntered).
ClosingDayBoxes AddClosingDayBoxes(QWidget *form, int top, QObject *keys);

// The issue date the seven boxes (ordered as ClosingDayBoxes::box) hold,
// its year in the calendar mode given (this year when the box is empty),
// or none when its year, month or day is refused: the message told, the
// focus on the box.
std::optional<QDate> ReadIssueDate(QLineEdit *const *box, int calendarMode);

}  // namespace zv::invoices
