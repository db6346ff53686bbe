/*
 * Turns the months and days of a fiscal year into calendar dates.
 */
#include "ledgers/lists/LedgerRange.h"

#include "foundation/Dates.h"

namespace zv::lists {

// With year 2005 starting in April, month 3 falls in 2006 and month 4 in 2005.
int YearOfMonth(long nendo, int month, int fiscalStartMonth) {
    return int(month < fiscalStartMonth ? nendo + 1 : nendo);
}

namespace {
QDate dayOf(long nendo, int month, int day, int fiscalStartMonth) {
    if (month < 1 || month > 12 || day < 1 || day > 31) return {};
    return Utility2::MonthDayDate(YearOfMonth(nendo, month, fiscalStartMonth), month, day);
}
}  // namespace

// Each end finds its own year, so with that start 12/1 to 1/31 runs from 2005 into 2006.
DayRange DaysOfRange(const LedgerRange &r, long nendo, int fiscalStartMonth) {
    return {dayOf(nendo, r.sTuki, r.sHi, fiscalStartMonth), dayOf(nendo, r.eTuki, r.eHi, fiscalStartMonth)};
}

}  // namespace zv::lists
