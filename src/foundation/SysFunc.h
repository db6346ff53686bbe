#pragma once
// Form scaling and placement, and the Tab key of entry fields.
//
// Every form is laid out at one size (positions in twips, 15 to a pixel)
// and enlarged or reduced as a whole by the screen scale of the settings.
// ScaleForm does this once per loading, before the form is first shown;
// a scaled form's caption begins with one blank, which is how a second
// call knows to leave it alone. ResizeControls makes the controls follow
// the user's resizing. CenterForm places a form over the window it
// belongs to, wholly on the screen, at every showing (WindowPlacement.h),
// and takes scroll bars and grids out of the Tab order, since entry fields
// move by Enter, Up and Down. Buttons and check boxes stay in it: a
// keyboard reaches every control that takes input (a button a screen
// made keyless, run by its function key, stays so).

#include "platform/Currency.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <Qt>

class QWidget;

namespace zv {

// Design units: twips (1,440 to the inch) at 96 dots per inch.
constexpr int TwipsPerPixel = 15;
int Twips(int twips);
QRect TwipsRect(int left, int top, int width, int height);
// The height of a one-line box or label on a form, in twips.
inline constexpr int BoxHeight = 300;

namespace SysFunc {
// Scales the form's controls (position, size and, for text boxes, combo
// boxes, labels and buttons, the font) and the form itself by the screen
// scale, then places it with CenterForm. A scale of 0 counts as 1 and is
// stored back. A minimised form is restored first; a form whose caption
// begins with a blank is left alone (it is placed again at its showing).
void ScaleForm(QWidget *form, Currency &screenScale);
// The form's caption as the operator reads it, without the blank a scaled
// form's caption begins with: the name a message or a print gives it.
QString Caption(const QWidget *form);
// Moves and sizes the controls by the ratio of the form's size to the
// previous size, fonts unchanged and buttons keeping their height; then
// stores the new size. Does nothing while the form is minimised.
void ResizeControls(QWidget *form, Currency &previousWidth, Currency &previousHeight);
// Makes the form's controls follow its resizing from its first activation
// on: the size is recorded whenever the form is activated in its normal
// state, and each resize (not while minimised) runs ResizeControls.
void FollowResizing(QWidget *form);
}  // namespace SysFunc

namespace Utility {
void CenterForm(QWidget *form);
// Draws the control's text in `colour` (through its palette: a style sheet
// would make the program build a style of its own, a cost at start-up).
void SetTextColour(QWidget *control, const QColor &colour);
}  // namespace Utility

namespace dbAccess {
// The key an entry field handles: Tab is Enter (Qt::Key_Return), Shift+Tab
// is Up; a Tab with Ctrl or Alt is Enter too. Every other key unchanged.
int TranslateTabKey(int key, Qt::KeyboardModifiers modifiers);
}  // namespace dbAccess

}  // namespace zv
