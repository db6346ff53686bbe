#pragma once
// A slip screen another screen asks to show one of its stored slips (the
// ledger window shows the slip of one of its lines): the screen reads the
// slip of its own office and shows it as the operator's entry of the
// number and Enter in its slip-number box would, with the same checks and
// refusals, and the focus on the item after the box. Only a stored slip
// is shown: a number no slip carries (deleted since the caller read it)
// is refused with a message naming it. A refusal leaves the number box as
// it was, with the focus in it.

#include <functional>

namespace zv {
class TextBox;
class mBureaucrat;
}  // namespace zv

namespace zv::slips {

class StoredSlipScreen {
public:
    virtual ~StoredSlipScreen() = default;
    // True when the slip is shown.
    virtual bool openSlip(long number) = 0;
    // The office the screen works for (its slips are that office's).
    virtual long slipOffice() const = 0;
};

// How a slip screen does it through its slip-number box `box`, the
// binder's item 0: the number goes into the box, `enterStoredOnly` runs
// the screen's own Enter on it for a stored slip only (true when it
// refused the number, having said why), and the binder steps on to the
// next item. A refusal, or an error (told), puts back what the box and the
// screen's proposed number `proposed` held. True when the slip is shown.
bool OpenThroughNumberBox(mBureaucrat &binder, TextBox &box, long &proposed, long number,
                          const std::function<bool()> &enterStoredOnly);

}  // namespace zv::slips
