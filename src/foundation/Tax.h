#pragma once
// Consumption tax and price rounding. Every caller takes the after-change
// flag from the slip's date and the rounding codes of the slip's partner
// (or of the company):
//   unit code  1 one yen, 2 ten, 3 hundred, 4 thousand, other one yen;
//   mode code  1 truncate, 2 half away from zero, 3 up (away from zero).
// A tax-added line (TaxKind 1) gets ZeiGaku of its amount; a tax-included
// line (TaxKind 2) is split into NetOfTax and the rest. The rates and the
// change date are the company's.

#include "platform/Currency.h"

#include <QDate>

namespace zv {
struct CompanyValues;
struct Session;
}

namespace zv::tax {

// True when the date is later than the tax-rate change date (the change
// day itself still has the old rate).
bool IsAfterRateChange(const CompanyValues &company, const QDate &date);
// The tax of an amount, rounded to a whole multiple of the unit by the
// mode; any other mode leaves it unrounded.
Currency ZeiGaku(const CompanyValues &company, bool afterChange, const Currency &amount, int unitCode, int modeCode);
// The tax-excluded part of a tax-included amount in whole yen (mode 2 half
// up, mode 3 up, any other mode down; the unit code plays no part), or
// unrounded while the session's TwoDecimalAmounts is on.
Currency NetOfTax(const Session &session, bool afterChange, const Currency &amount, int unitCode, int modeCode);
// The tax-excluded part to four decimals.
Currency NetOfTax2(const CompanyValues &company, bool afterChange, const Currency &amount, int unitCode, int modeCode);

}  // namespace zv::tax

namespace zv::Utility2 {

// Price ending rule: below 150 to the nearest yen (halves up); from 150
// on the yen part ends in 0 or 5, digits 1-4 rising to 5 and 6-9 to the
// next ten.
Currency RoundPrice(const Currency &price);

}  // namespace zv::Utility2
