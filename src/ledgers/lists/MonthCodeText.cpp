/*
 * Formats a month code as its label, with a note added for 13 alone.
 */
#include "ledgers/lists/MonthCodeText.h"

namespace zv::lists {

QString MonthCodeNote(int month) { return month == 13 ? QStringLiteral("（期末締日後）") : QString(); }

QString MonthCodeText(int month) { return QStringLiteral("%1月度").arg(month) + MonthCodeNote(month); }

}  // namespace zv::lists
