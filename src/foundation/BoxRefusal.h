#pragma once
// A refusal of what the operator typed into a box leads back to the box:
// the message names the box by its caption, and once it is read the box
// has the focus with its text selected, to be corrected where it stands.
// (Screens under the form binder refuse through mBureaucrat::refuse.)
//
// A figure out of its box's range is refused when it is entered, not only
// when the work runs:
//
//   Utility::RefuseWhenEntered(dayBox, [](const QString &text) {
//       const int day = text.toInt();
//       return day >= 1 && day <= 31 ? QString() : Utility::RangeRefusal("締日", 1, 31);
//   });

#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace zv::Utility {

// Tells the message, then gives the box the focus, its text selected.
void RefuseBox(QWidget *box, const QString &message);
// "「締日」の範囲は１から３１です。"
QString RangeRefusal(const QString &caption, int low, int high);
// "「サイズコード」が入力されていません。"
QString NotEnteredRefusal(const QString &caption);
// A code no row of the table `master` carries: "「商品コード」にコード2001は
// ありません。" and, on a line of its own, where such rows are registered
// (MasterPlaces). `caption` names the box as the messages do.
QString UnknownCodeRefusal(const QString &caption, const QString &code, const QString &master);

// Whether the key leaves a box forward: Enter, Tab or Down.
bool LeavesForward(const QKeyEvent *key);

// The refusal of what a box holds, naming the box; empty when it may be left.
using BoxCheck = std::function<QString(const QString &text)>;
// Enter, Tab or Down that would leave `box` while `check` refuses its text
// is refused there (RefuseBox) and goes no further. Set up after the
// screen's own key handler of the box, so that it is asked first.
void RefuseWhenEntered(QLineEdit *box, BoxCheck check);

}  // namespace zv::Utility
