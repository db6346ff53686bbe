#pragma once
// Sales lines from the text file "ｼｮﾙｲﾒｲｻｲ.TXT" of the program's folder:
// items separated by commas or line ends (a text item may stand in double
// quotes), every 15 items one slip line. Taken are the product code (3),
// the name (5), the unit name (7), the remark (8), the quantity (9), the
// unit price (10), the cost price (11), the amount (13) and the cost
// amount (14). Each record replaces the whole line of its slot from the
// first on, as a sale with tax added and the size "0000000000000".
//
// The file is read as the master import files are (foundation/
// ImportText.h). A missing or empty file, text that is no clean CP932 (a
// byte of no character, a control character, a quote out of place), a
// record of fewer than 15 items or a line of more (a figure written
// "1,000" outside quotes, named as such), a quantity, price or amount that
// is no number, a quantity or price the slip's boxes would refuse
// (slips/entry/SlipLineFigures.h), an amount other than the line works out
// of its quantity and price (an empty one is worked out), or more records
// than the slip has lines is refused with a message naming the file, the
// record and the item at fault, and the slip is left as it was.

#include "slips/entry/SlipLineFigures.h"
#include "slips/entry/SlipLines.h"

#include <QString>

namespace zv::db {
class Database;
}

namespace zv::slips {

inline const QString LineImportFile = QStringLiteral("ｼｮﾙｲﾒｲｻｲ.TXT");

struct LineImportResult {
    int lines = 0;    // records taken
    QString refusal;  // why nothing was taken
    bool ok() const { return refusal.isEmpty(); }
};

// The file of `folder` into `lines`; the amounts of each line as read,
// its tax left to the caller (who knows the date and partner).
LineImportResult ImportLines(db::Database &db, const QString &folder, SlipLines &lines,
                             const LineFigureSettings &figures);

}  // namespace zv::slips
