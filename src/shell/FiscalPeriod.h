#pragma once
// The fiscal period as the company and set-up screens derive it from its
// first day: the first accounting month under the closing day and the
// last day of the period.

#include <QDate>
#include <QString>

namespace zv::FiscalPeriod {

// "yyyymmdd" as a date; invalid unless it is eight digits forming a date.
QDate read(const QString &text);
// The month of the start, or the next one (12 becomes 1) when the closing
// day lies before the start's day: the start then belongs to the month
// that closes next. Closing day 99 is the month's end.
int firstMonth(const QDate &start, int closingDay);
// One year on (the same day, or the month's last day where it is missing),
// less one day.
QDate lastDay(const QDate &start);
// "yyyymmdd".
QString text(const QDate &date);

}  // namespace zv::FiscalPeriod
