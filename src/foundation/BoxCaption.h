#pragma once
// The name a message gives a box: the caption the operator sees for it,
// as "「得意先」". A box is named
//   - by the caption its screen gave it where it made it: the form binder
//     gives each box its field's caption, and a grid gives each box of a
//     column the part of the column's heading that names it (under
//     "数量／単位" the upper box is "数量", the lower "単位");
//   - else by the label made its buddy;
//   - else by the nearest label on its line to its left (a row's number,
//     digits alone, names no box);
//   - else by the nearest heading above it.
// Every refusal that names a box asks here (BoxRefusal, the binder, the
// list boxes' keys).

#include <QString>

class QWidget;

namespace zv::Utility {

// The screen names `box` by `caption` (without brackets).
void NameBox(QWidget *box, const QString &caption);
// The caption of `box` in brackets; without one, "この一覧" for a list box
// and "この項目" for any other.
QString CaptionOfBox(const QWidget *box);

}  // namespace zv::Utility
