#include "ledgers/lists/LedgerRange.h"

#include "foundation/Dates.h"
#include "foundation/Global.h"

namespace zv::lists {

long LedgerRange::year() const { return nendo > 0 ? nendo : gNendo; }

bool LedgerRange::otherYear() const { return year() != gNendo; }

int YearOfMonth(long nendo, int month) { return int(month < gFiscalStartMonth ? nendo + 1 : nendo); }

namespace {
QDate dayOf(long nendo, int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > 31) return {};
    return Utility2::MonthDayDate(YearOfMonth(nendo, month), month, day);
}
}  // namespace

DayRange DaysOfRange(const LedgerRange &r, long nendo) {
    return {dayOf(nendo, r.sTuki, r.sHi), dayOf(nendo, r.eTuki, r.eHi)};
}

}  // namespace zv::lists
