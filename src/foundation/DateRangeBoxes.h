#pragma once
// A period entered in two rows of date boxes (year in the calendar mode,
// month, day, and the weekday), both set to today at first. Enter and
// Down move to the next box and, leaving a row, show its date again
// normalised; after the last box the focus goes to `next`. Up moves back.
// Esc is left to the window.

#include <QDate>
#include <QObject>
#include <QVector>

class QLabel;
class QLineEdit;
class QWidget;

namespace zv {

class DateRangeBoxes : public QObject {
public:
    // The boxes of the start row at `startTop`, the end row `rowPitch`
    // below, from `left`, in twips; years in the session's calendar mode.
    DateRangeBoxes(QWidget *parent, int calendarMode, int left, int startTop, int rowPitch);

    QVector<QLineEdit *> ebox;  // start year, month, day; end year, month, day
    QVector<QLabel *> weekday;  // start, end
    // Where the focus goes after the end day.
    QWidget *next = nullptr;

    // Both rows form calendar dates as typed.
    bool valid() const;
    QDate from() const;
    QDate to() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showRow(int row);
    int calendarMode_;
};

}  // namespace zv
