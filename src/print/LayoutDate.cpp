/*
 * Writes a date in one of three styles, with the year either Western or counted from the start of
 * its era.
 */
#include "print/LayoutDate.h"

namespace zv::print {

namespace {

const QDate ReiwaStart(2019, 5, 1);

QString eraName(const QDate &d) { return d < ReiwaStart ? QStringLiteral("平成") : QStringLiteral("令和"); }
// The subtracted year is the one before the era's first: 30 April 2019 gives 2019 - 1988 = 31, the
// next day 2019 - 2018 = 1.
int eraYear(const QDate &d) { return d.year() - (d < ReiwaStart ? 1988 : 2018); }

QString weekdayName(const QDate &d) {
    static const char *const names[] = {"月曜", "火曜", "水曜", "木曜", "金曜", "土曜", "日曜"};
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so the date must be valid for the index
    // to fit.
    return QString::fromUtf8(names[d.dayOfWeek() - 1]);
}

}  // namespace

QString layoutDate(int style, const QDate &date, int calendarMode) {
    const bool era = calendarMode == 1;
    const QString year = QString::number(era ? eraYear(date) : date.year());
    const QString month = QString::number(date.month());
    const QString day = QString::number(date.day());
    switch (style) {
    case 1:
        return (era ? eraName(date) : QString()) + year + QStringLiteral("年") + month + QStringLiteral("月") + day +
               QStringLiteral("日 ") + weekdayName(date);
    case 2:
        return year + '.' + month + '.' + day;
    case 3:
        return month + '.' + day;
    default:
        return QString();
    }
}

}  // namespace zv::print
