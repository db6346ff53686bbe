#pragma once
// Every list box takes the same keys, on every screen:
//   digits   a code, from the keypad or the digit row, shown on the box as
//            it is typed (TypedCode); Enter, and a key that acts on the
//            screen (F10 saving, F9 printing...), chooses the entry that
//            carries it before the screen sees the key, so the screen acts
//            on the choice. The entries of a list read from a table carry
//            their rows' codes; a list whose entries carry none is numbered
//            1, 2, 3... in the order shown, as the fixed lists are. A code
//            no entry carries is refused, naming the box, and the focus
//            stays there.
//   Down     moves on as Enter does and never changes the choice: a
//            typed code is chosen as Enter chooses it, then the box's
//            Enter runs as its screen gave it (onEnter); where the screen
//            gives Enter nothing, Down does nothing. (In a dialog, whose
//            Enter answers it, such as the printer choice, Down moves the
//            choice.)
//   F6       opens the list, where the screen gives the key no lookup of
//            its own.
// A screen that takes Enter on a box gives that Enter to the box once,
// when it makes the box. A screen that runs some of these keys itself for
// a box says so once as well: the form binder, which takes the codes and
// moves on itself, and the lines of a slip, where Down goes to the line
// below.

#include <functional>

class QComboBox;

namespace zv::ListBoxKeys {

enum ScreensOwn {
    TypedCodes = 1,  // the screen takes the digits and chooses by them
    DownKey = 2,     // Down has the screen's own meaning on the box
    EveryKey = TypedCodes | DownKey,
};

// The screen runs `keys` of `box` itself; the other keys stay as above.
void leaveToScreen(QComboBox *box, int keys);
// Whether the screen runs all of `keys` of `box` itself.
bool screenRuns(const QComboBox *box, int keys);

// What Enter does on `box`, as the screen's own handler of the box's keys
// does it: Down on the box runs it. Exceptions are the caller's to catch,
// as its handler does.
void onEnter(QComboBox *box, std::function<void()> enter);

}  // namespace zv::ListBoxKeys
