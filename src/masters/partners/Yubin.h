#pragma once
// The seven-digit postal code of an address typed without one (or with
// only its first three or five digits): the address is cut at ever
// coarser points (house numbers, 字, 町 or 村, 市) and the postal-code
// table Zip7 searched for the one area whose address contains the cut,
// within the partial code's range when there is one. A code is given only
// when exactly one area matches.

#include <QString>

namespace zv::db {
class Database;
}

namespace zv::Yubin {

// The seven digits of the postal code, or an empty text when no area or
// more than one matches. `levels` (1 to 4) is how coarse the cut may get.
// While a level is searched the notice "検索中です。Level:n/m" is shown.
QString FindPostalCode(db::Database &db, const QString &address, const QString &partialCode, int levels);

// The leading part of `text` before the first cut point of the level:
// from level 1 a digit, from 2 "字", from 3 "町" or "村", from 4 "市".
QString CutAddress(const QString &text, int level);

// The half-width digits of the text, in order.
QString DigitsOnly(const QString &text);

// The text without any blank.
QString RemoveBlanks(const QString &text);

// The code range searched for a partial code of three or five digits:
// exactly, the codes that begin with it; widely, those that begin with
// its first two digits.
long RangeLow(const QString &partialCode, bool exact);
long RangeHigh(const QString &partialCode, bool exact);

}  // namespace zv::Yubin
