#pragma once
// The keyboard of the billing screens, whose boxes form one row: Enter,
// Down and Tab run the screen's step for the box and move on to the next
// box, text selected (after the last to `after`, usually the button); Up
// and Shift+Tab go back one box, text selected; Esc closes the screen; F6
// in a customer box looks a customer up by class in the screen's session,
// puts its code in and acts as Enter.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QEvent;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;

namespace zv {

struct Session;
namespace db {
class Database;
}

struct EntryBoxes {
    QWidget *form = nullptr;
    QList<QLineEdit *> boxes;
    QWidget *after = nullptr;
    QList<int> customerBoxes;
    // Run on Enter in box i before the focus moves (may move it itself
    // and answer true to stop the move).
    std::function<bool(int)> entered;
    // The screen's session, whose customers F6 looks up (needed with
    // customer boxes).
    const Session *session = nullptr;

    // The event filter's answer for a key on one of the screen's widgets.
    bool handle(QObject *watched, QEvent *event) const;
};

// A box of a code, a month or a day, read as every figure box reads its
// text (FigureBox.h): 0 when empty, nullopt for anything but a whole
// number of 0 or more.
std::optional<long> BoxNumber(const QLineEdit *box);

// The month box of a screen refuses a month outside 1 to 12 as it is
// entered, with `message`, as the screen's run does; an empty box is left
// to the run.
void RefuseMonthWhenEntered(QLineEdit *box, const QString &message);

// The customer's name of a code box in the label ("" for none).
void ShowCustomerName(db::Database &db, const QLineEdit *box, QLabel *label);

// Copies the first code of a range into an empty last box.
void CompleteRange(const QLineEdit *first, QLineEdit *last);

}  // namespace zv
