#pragma once
// A refusal of what the operator typed into a box leads back to the box:
// the message names the box by its caption, and once it is read the box
// has the focus with its text selected, to be corrected where it stands.
// (Screens under the form binder refuse through mBureaucrat::refuse.)

#include <QString>

class QWidget;

namespace zv::Utility {

// Tells the message, then gives the box the focus, its text selected.
void RefuseBox(QWidget *box, const QString &message);
// "「締日」の範囲は１から３１です。"
QString RangeRefusal(const QString &caption, int low, int high);

}  // namespace zv::Utility
