#include "foundation/DateBox.h"

#include "foundation/Dates.h"
#include "foundation/NumberMask.h"
#include "foundation/NumberRefusals.h"

#include <QLabel>
#include <QLineEdit>
#include <optional>

namespace zv::Utility {

namespace {

bool eraMode(int calendarMode) { return calendarMode == 1; }

// The figure a date box holds, read as every figure box reads its text;
// none for a blank box or text that is no number.
std::optional<Currency> partOf(const QLineEdit *box) {
    if (NumberRefusals::plainTypedText(box->text()).isEmpty()) return std::nullopt;
    return NumberRefusals::typedFigure(box->text());
}

// A part as the date is completed from it: a whole number the way the
// engine converts one (half to even); `blank` for a box that holds none.
long completedPart(const QLineEdit *box, long blank) {
    const std::optional<Currency> part = partOf(box);
    return part ? long(part->rounded(0, RoundMode::HalfEven).truncated()) : blank;
}

// A part as typed: a whole number of at most nine digits; -1 for any other.
long typedPart(const QLineEdit *box) {
    const std::optional<Currency> part = partOf(box);
    if (!part || !part->isWhole() || part->abs() > Currency(999999999)) return -1;
    return long(part->truncated());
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
    if (partOf(year)) {
        y = completedPart(year, y);
        if (eraMode(calendarMode)) y = Era::westernYearOfTyped(y);
    }
    const long m = completedPart(month, 1);
    const long d = completedPart(day, 1);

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
    long y = typedPart(year);
    if (eraMode(calendarMode) && y >= 0) y = Era::westernYearOfTyped(y);
    const long m = typedPart(month);
    const long d = typedPart(day);
    if (y < 0 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return false;
    if (y <= 99) y += y < 30 ? 2000 : 1900;  // two-digit years, as dates are read everywhere
    return QDate::isValid(int(y), int(m), int(d));
}

}  // namespace zv::Utility
