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
    // The first box (0 to 5) whose text keeps its row from being a date:
    // the year, else a month outside 1 to 12, else a day the month does not
    // have (30 February, 31 April); -1 when both rows are dates. With
    // `completing`, an empty box and a month or day of 0 stand for what
    // from() and to() put there (today's year and month, the first day).
    int refusedBox(bool completing = false) const;
    // What the operator is told of box `box` (0 to 5) refused as above.
    static QString refusal(int box);
    QDate from() const;
    QDate to() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showRow(int row);
    int calendarMode_;
};

}  // namespace zv
