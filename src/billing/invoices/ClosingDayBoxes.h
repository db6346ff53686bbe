#pragma once
// The boxes the invoice screens ask their run with: month, closing day,
// the customer range (with the customers' names beside it) and the issue
// date as year, month and day, under their green captions. `top` moves
// the block down on a screen that has more above it.

#include <QList>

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
ClosingDayBoxes AddClosingDayBoxes(QWidget *form, int top, QObject *keys);

}  // namespace zv::invoices
