#pragma once
// Product and size codes: the stored form (digit-only codes zero-padded
// to 13 characters), the shown form (without those zeros), the check of a
// typed code, the completion of a bar code's check digit, the maker that a
// JAN code names, and the size code proposed after a save.

#include <QString>
#include <optional>

namespace zv::products {

constexpr int CodeLength = 13;

// The stored form of a typed or stored code (trimmed first): digits and
// blanks become the number zero-padded to 13; the empty code becomes
// thirteen zeros; any other code stays as it is.
QString storedCode(const QString &code);
// The shown form of a stored code: a digit-only code without its leading
// zeros ("0" when nothing remains); any other code unchanged.
QString shownCode(const QString &code);

// A code of digits and blanks whose number has more than 13 digits: its
// stored form would lose digits.
bool isOverlongNumber(const QString &code);

// What is wrong with a typed code, as the message to show; empty when it
// can be stored. A code wider than 13 characters (bytes of the Japanese
// code page) is refused rather than cut.
QString codeProblem(const QString &typed);

// A 13-character code ending in "*" gets the EAN-13 check digit of its
// first twelve characters in place of the "*"; any other code comes back
// unchanged (trimmed).
QString completeCheckDigit(const QString &typed);

// The maker code that characters 3 to 7 of a 13-character code spell, when
// those five are digits.
std::optional<long> makerCodeOfJan(const QString &code);

// The size code proposed after a size was saved under `savedCode` (the
// size code box's text before the save). A 13-character bar code gives the
// next bar code: its first twelve digits plus one, with their check digit.
// Any other code gives its number plus one ("12" gives "13", "AB" gives
// "1"). Empty when no sound code follows (twelve nines).
QString nextSizeCode(const QString &savedCode);

}  // namespace zv::products
