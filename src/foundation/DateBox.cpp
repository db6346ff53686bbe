#include "foundation/DateBox.h"

#include "foundation/Dates.h"
#include "foundation/Values.h"

#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace zv::Utility {

namespace {

bool eraMode(int calendarMode) { return calendarMode == 1; }

// A whole number the way the engine converts one: half to even.
long wholeNumber(double v) { return std::lround(std::nearbyint(v)); }

// A digit text as a number; -1 when it is too long to be a date part.
long digitNumber(const QString &digits) {
    bool ok = false;
    const long v = digits.size() <= 9 ? digits.toLong(&ok) : -1;
    return ok ? v : -1;
}

}  // namespace

void ShowDateBoxes(int calendarMode, const QDate &date, QLineEdit *year, QLineEdit *month, QLineEdit *day, QLabel *weekday) {
    year->setText(RightFormat(Currency(CalendarYear(date, calendarMode)), QStringLiteral("####")));
    month->setText(RightFormat(Currency(date.month()), QStringLiteral("##")));
    day->setText(RightFormat(Currency(date.day()), QStringLiteral("##")));
    if (weekday) weekday->setText(YoubiName(date));
}

QDate DateFromBoxes(int calendarMode, const QLineEdit *year, const QLineEdit *month, const QLineEdit *day) {
    const QDate today = QDate::currentDate();
    long y = today.year();
    if (HasValue(year->text())) {
        y = wholeNumber(NumVal(year->text()));
        if (eraMode(calendarMode)) y = Era::westernYearOfTyped(y);
    }
    const long m = HasValue(month->text()) ? wholeNumber(NumVal(month->text())) : 1;
    const long d = HasValue(day->text()) ? wholeNumber(NumVal(day->text())) : 1;

    long cy = y > 9999 ? today.year() : y;
    long cm = m > 12 ? 12 : m;
    long cd = d > 31 ? 31 : d;
    if (cy < 1) cy = today.year();
    if (cm < 1) cm = today.month();
    if (cd < 1) cd = 1;
    return Utility2::MonthDayDate(int(cy), int(cm), int(cd));
}

void NormaliseDateBoxes(int calendarMode, QLineEdit *year, QLineEdit *month, QLineEdit *day, QLabel *weekday) {
    ShowDateBoxes(calendarMode, DateFromBoxes(calendarMode, year, month, day), year, month, day, weekday);
}

bool IsDateBoxes(int calendarMode, const QLineEdit *year, const QLineEdit *month, const QLineEdit *day) {
    if (!HasValue(year->text())) return false;
    long y;
    if (eraMode(calendarMode))
        y = Era::westernYearOfTyped(wholeNumber(NumVal(year->text())));
    else
        y = digitNumber(DigitChars(year->text()));
    const long m = digitNumber(DigitChars(month->text()));
    const long d = digitNumber(DigitChars(day->text()));
    if (y < 0 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return false;
    if (y <= 99) y += y < 30 ? 2000 : 1900;  // two-digit years, as dates are read everywhere
    return QDate::isValid(int(y), int(m), int(d));
}

}  // namespace zv::Utility
