/*
 * Converts between Western and era years, writes dates as text and works out which closing month a
 * date belongs to. Two ways of closing meet here: GetudoOfDate goes from a date to its month code
 * within the session's fiscal year, while SimePeriod goes from a month to its first and last day
 * by way of ClosingDateOfMonth. Both read closing day 99 through the same settings test, which
 * keeps them in step at the month's end. The functions hold no state; settings and calendar mode
 * come in as arguments.
 */
#include "foundation/Dates.h"

#include "foundation/Session.h"
#include "foundation/Values.h"

#include <algorithm>

namespace zv {

namespace {

bool eraMode(int calendarMode) { return calendarMode == 1; }

// 99 closes on the day before the month's last day under these settings.
bool month99IsDayBeforeEnd(const Settings &s) { return s.gMonthEndClosing != 0 || s.gInvoiceLayout == 12; }

// The year of the fiscal year's last month.
int fiscalEndYear(const Session &s) {
    // A year from April 2025 to March ends in 2026, one from January to December in the same year.
    // Equal start and end months also count as ending in the next year.
    return s.gFiscalEndMonth > s.gFiscalStartMonth ? int(s.gNendo) : int(s.gNendo) + 1;
}

QString twoDigits(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

}  // namespace

namespace Era {

int eraYear(const QDate &date) {
    // 2019-04-30 gives 31 and 2019-05-01 gives 1.
    return date.year() - (date >= reiwaStart() ? ReiwaOffset : HeiseiOffset);
}

QString eraLetter(const QDate &date) {
    return date >= reiwaStart() ? QStringLiteral("R") : QStringLiteral("H");
}

}  // namespace Era

namespace Utility {

int CalendarYear(const QDate &date, int calendarMode) {
    return eraMode(calendarMode) ? Era::eraYear(date) : date.year();
}

QString FiscalYearCaption(const Session &s) {
    if (!eraMode(s.gCalendarMode)) return QString::number(s.gNendo) + QStringLiteral("年");
    const int startMonth = s.gFiscalStartMonth >= 1 && s.gFiscalStartMonth <= 12 ? s.gFiscalStartMonth : 1;
    // The era is that of the first day alone: fiscal year 2019 starting in April is captioned H31,
    // though the new era begins a month later.
    const QDate first(int(s.gNendo), startMonth, 1);
    return Era::eraLetter(first) + QString::number(Era::eraYear(first)) + QStringLiteral("年");
}

QString YoubiName(const QDate &date) {
    static const char *const names[] = {"日曜", "月曜", "火曜", "水曜", "木曜", "金曜", "土曜"};
    if (!date.isValid()) return {};
    // Qt counts Monday as 1 and Sunday as 7, so the remainder puts Sunday at index 0.
    return QString::fromUtf8(names[date.dayOfWeek() % 7]);
}

QString DateText(const QDate &date, int style, int calendarMode) {
    if (!date.isValid()) return {};
    const QString y = QString::number(CalendarYear(date, calendarMode));
    const QString mm = twoDigits(date.month());
    const QString dd = twoDigits(date.day());
    switch (style) {
    case 0: return y + '/' + mm + '/' + dd;
    case 1:
        return y + QStringLiteral("年") + mm + QStringLiteral("月") + dd + QStringLiteral("日 (") +
               YoubiName(date) + ')';
    case 2: return mm + '/' + dd;
    case 3: return dd;
    case 4: return mm + dd;
    case -1: return QString::number(date.year()) + '/' + mm + '/' + dd;
    default: return {};
    }
}

// With fiscal year 2025 from April to March and closing day 20, 2025-04-21 counts as May and gives
// 5, and 2025-03-25 already gives 4. 2026-03-25 moves on to April 2026, past the end, but is still
// within March and gives 13.
QString GetudoOfDate(const Session &s, int closingDay, int year, int month, int day) {
    int close = closingDay;
    // Without this setting 99 stays as it is; no day exceeds it, so the date keeps its calendar
    // month.
    if (close == 99 && month99IsDayBeforeEnd(s)) close = Utility2::DaysInMonth(year, month) - 1;

    int y = year;
    int m = month;
    if (day > close) {
        if (++m == 13) {
            m = 1;
            ++y;
        }
    }
    const long ym = long(y) * 100 + m;
    const long start = s.gNendo * 100 + s.gFiscalStartMonth;
    const int endYear = fiscalEndYear(s);
    const long end = long(endYear) * 100 + s.gFiscalEndMonth;
    if (start <= ym && ym <= end) return QString::number(m);

    // A day of the last month after its closing day: the carry-over row.
    const long given = long(year) * 10000 + month * 100 + day;
    const long lastDay = long(endYear) * 10000 + s.gFiscalEndMonth * 100 +
                         Utility2::DaysInMonth(endYear, s.gFiscalEndMonth);
    if (given <= lastDay && ym >= start) return QStringLiteral("13");
    return QStringLiteral("RangeOver");
}

QString GetudoOfDate(const Session &s, int closingDay, const QDate &date) {
    return GetudoOfDate(s, closingDay, date.year(), date.month(), date.day());
}

}  // namespace Utility

namespace Utility2 {

QString ClosingDayRefusal(long day) {
    if ((day >= 1 && day <= 31) || day == 99) return {};
    return QStringLiteral("請求締日は 1 から 31 までの日（月末は 99）を入力してください。");
}

int DaysInMonth(int year, int month) {
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    default: return 0;
    }
}

QDate ClosingDateOfMonth(const Settings &settings, int year, int month, int closingDay) {
    // Going through addMonths lets the month run outside 1 to 12: month 0 of 2026 is December
    // 2025, which SimePeriod needs for a January period.
    const QDate firstOfMonth = QDate(year, 1, 1).addMonths(month - 1);
    const int days = firstOfMonth.daysInMonth();
    int close;
    if (closingDay == 99)
        close = month99IsDayBeforeEnd(settings) ? days - 1 : days;
    else
        close = std::clamp(closingDay, 0, days);
    // A closing day of 0 steps back one day from the 1st, to the end of the month before.
    return firstOfMonth.addDays(close - 1);
}

ClosingPeriod SimePeriod(const Settings &settings, int year, int month, int closingDay) {
    ClosingPeriod p;
    // Starting from the previous month's own closing date leaves no gap or overlap between
    // periods. With closing day 30, March 2025 runs from 1 March, as February closed on the 28th,
    // to 30 March.
    p.first = ClosingDateOfMonth(settings, year, month - 1, closingDay).addDays(1);
    p.last = ClosingDateOfMonth(settings, year, month, closingDay);
    return p;
}

QDate MonthDayDate(int year, int month, int day) {
    if (year >= 0 && year <= 99) year += year < 30 ? 2000 : 1900;
    const QDate january(year, 1, day);
    if (!january.isValid()) return {};
    // January has 31 days, so days 1 to 31 all make a date there, and addMonths then clamps: day
    // 31 with month 2 of 2025 becomes 28 February.
    return january.addMonths(month - 1);
}

QDate CalendarMonthDayDate(int calendarMode, int calendarYear, int month, int day) {
    // The era year is converted first: 7 becomes 2025 here, while MonthDayDate alone would read it
    // as 2007.
    return MonthDayDate(eraMode(calendarMode) ? int(Era::westernYearOfTyped(calendarYear)) : calendarYear, month, day);
}

}  // namespace Utility2

}  // namespace zv
