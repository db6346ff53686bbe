#pragma once
// Dates of the books: years in the calendar mode (Western or era years),
// dates as text, days of a month, the month code of a date under a
// closing day and the closing period of a month.
//
// Era years: 平成 up to 2019-04-30, 令和 (year - 2018) from 2019-05-01.
// A year typed in era mode is read as a 令和 year, a four-digit year from
// 1989 on as the Western year it is. Stored dates are
// always calendar dates; the mode changes only how years are shown and
// typed.

#include <QDate>
#include <QString>

namespace zv {
struct Session;
struct Settings;
}

namespace zv::Utility {

// The year of the date as shown: the era year in era mode (calendar mode
// 1), else the Western year.
int CalendarYear(const QDate &date, int calendarMode);
// The session's fiscal year as a caption: "R8年" (era mode, from the era
// of the fiscal year's first day) or "2026年".
QString FiscalYearCaption(const Session &session);
// "日曜" ... "土曜".
QString YoubiName(const QDate &date);
// The date in one of the fixed styles:
//   0 y/MM/DD, 1 y年MM月DD日 (w), 2 MM/DD, 3 DD, 4 MMDD, -1 yyyy/MM/DD;
// y is the year in the calendar mode. Any other style gives "".
QString DateText(const QDate &date, int style, int calendarMode);

// Month code of a date (Western year) under a closing day: "1" to "12"
// the calendar month of the closing period the date falls in, "13" a day
// of the fiscal year's last month after its closing day, "RangeOver" any
// date outside the session's fiscal period.
QString GetudoOfDate(const Session &session, int closingDay, int year, int month, int day);
QString GetudoOfDate(const Session &session, int closingDay, const QDate &date);

}  // namespace zv::Utility

namespace zv::Utility2 {

// 28 to 31; 0 for a month outside 1 to 12.
int DaysInMonth(int year, int month);

// Empty when `day` is a closing day the system reads (a day of the month,
// or 99 for the month's end); else the message for the closing-day box.
// Another figure moves every date into another closing period, or into
// none.
QString ClosingDayRefusal(long day);

// The day on which month `month` of `year` closes under a closing day:
// 31 and days beyond the month's length close on its last day, 99 too
// except under MonthEndClosing or invoice layout 12 of the settings (then
// the day before the last), 0 and below on the last day of the month before.
QDate ClosingDateOfMonth(const Settings &settings, int year, int month, int closingDay);

struct ClosingPeriod {
    QDate first;
    QDate last;
};
// The closing period of a month: the day after the previous month's
// closing date up to this month's closing date. Always a valid period,
// also for closing days 28 to 30 and 99 in short months.
ClosingPeriod SimePeriod(const Settings &settings, int year, int month, int closingDay);

// Day `day` of January of the year moved by month - 1 months, the day
// clamped to the month's end; months above 12 run into the following
// years, 0 and below into the preceding ones. Years 0 to 99 are read as
// 2000 to 2029 and 1930 to 1999. An invalid date when year and day do not
// make a January date.
QDate MonthDayDate(int year, int month, int day);
// MonthDayDate of a year typed in the calendar mode.
QDate CalendarMonthDayDate(int calendarMode, int calendarYear, int month, int day);

}  // namespace zv::Utility2

namespace zv::Era {

// 令和 begins on 2019-05-01; an era year is the Western year minus the
// era's offset.
inline QDate reiwaStart() { return QDate(2019, 5, 1); }
constexpr int HeiseiOffset = 1988;
constexpr int ReiwaOffset = 2018;
// The era year of a date and its letter ("H" or "R").
int eraYear(const QDate &date);
QString eraLetter(const QDate &date);
// The Western year of a year typed in era mode: a 令和 year, except that
// a four-digit year from the first era year on (1989) is a Western year.
constexpr int FirstWesternYear = 1989;
constexpr long westernYearOfTyped(long typed) { return typed >= FirstWesternYear ? typed : typed + ReiwaOffset; }

}  // namespace zv::Era
