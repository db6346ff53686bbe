#pragma once
// The figure boxes of every screen: the boxes whose text is read as a
// number (an amount, a quantity, a rate, a code, a slip number, a year, a
// month, a day, a count). They read what is typed by one rule, the one
// received and imported figures are checked by (NumberRefusals::
// typedFigure): text that is no number ("1a2", "12-3", "abc") is refused
// naming the box, never read as another number; full-width digits (an
// input method gives them) are the digits they show.
//
// A screen declares each figure box with the caption its messages name it
// by:
//
//   FigureBox::declare(monthBox, QStringLiteral("対象月度"));
//
// Enter, Tab or Down leaving the box while it holds text that is no number
// is then refused there by one program-wide handler, before the box or its
// screen sees the key ("「対象月度」には数値を入力してください。"): the box
// keeps the focus with its text selected, and nothing is taken from it.
// Text it takes is shown in the digits it stands for as the box is left
// ("１２" becomes "12"). The form binder declares its number items itself.
// Where the screen's work reads boxes that were not left (a function key,
// a button), it first refuses what none of them may hold (takeAll), or
// reads a box with take() or takeWhole(), which refuse the same way.

#include "platform/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QLineEdit;
class QObject;
class QWidget;

namespace zv::FigureBox {

// The figure texts a box's text holds, for a box that takes more than one
// plain figure (a quantity in cases "12*3", an amount with its tax mark
// "100+"); none when the text is of no form the box takes. A blank figure
// text stands for 0.
using Figures = std::function<std::optional<QStringList>(const QString &text)>;

// Declares `box` a figure box named `caption` (without brackets; empty:
// "この項目"), taking one figure, or the figures `figures` finds.
void declare(QLineEdit *box, const QString &caption, Figures figures = {});
// Whether the widget is a declared figure box, and the caption it was
// declared with.
bool isDeclared(const QObject *box);
QString captionOf(const QObject *box);

// "「数量」には数値を入力してください。"; `named` is the box as messages
// name it ("「数量」", "この項目").
QString notANumber(const QString &named);
// "「数量」", or "この項目" for no caption.
QString named(const QString &caption);

// Why the declared box's text is not taken: empty for a box that is not
// declared, a blank one, or one holding a figure (in its forms).
QString refusal(const QLineEdit *box);
// Full-width digits, signs and blanks of the box's text shown as the ones
// they stand for.
void showTypedDigits(QLineEdit *box);

// The figure the box holds: 0 when it is blank, none when its text is no
// number.
std::optional<Currency> read(const QLineEdit *box);
// A whole number the box holds (a code, a year, a month, a day, a count):
// none as well for a fraction or one beyond 32 bits.
std::optional<long> readWhole(const QLineEdit *box);
// The same two for the screen's work: a text they do not read is refused,
// the message naming the box, which takes the focus with its text selected.
std::optional<Currency> take(QLineEdit *box);
std::optional<long> takeWhole(QLineEdit *box);
// The work of a window reads its figure boxes as they stand: the first one
// shown (in the order the window made them) whose text is not taken is
// refused as leaving it is, and false returned.
bool takeAll(QWidget *window);

}  // namespace zv::FigureBox
