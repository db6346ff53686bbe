/*
 * Turns eight-digit texts into dates and derives the first accounting month and the period's end
 * from them.
 */
#include "shell/FiscalPeriod.h"

namespace zv::FiscalPeriod {

QDate read(const QString &text) {
    if (text.size() != 8) return {};
    for (QChar c : text)
        if (!c.isDigit()) return {};
    return QDate::fromString(text, QStringLiteral("yyyyMMdd"));
}

// Start 20260321 with closing day 20 gives 4, because 20 lies before 21; closing day 99 gives 3.
int firstMonth(const QDate &start, int closingDay) {
    if (closingDay < start.day()) return start.month() == 12 ? 1 : start.month() + 1;
    return start.month();
}

// 20260401 gives 20270331.
QDate lastDay(const QDate &start) { return start.addYears(1).addDays(-1); }

QString text(const QDate &date) { return date.toString(QStringLiteral("yyyyMMdd")); }

}  // namespace zv::FiscalPeriod
