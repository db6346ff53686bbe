#pragma once
// A slip screen another screen asks to show one of its stored slips (the
// ledger window shows the slip of one of its lines): the screen reads the
// slip of its own office and shows it as the operator's entry of the
// number and Enter in its slip-number box would, with the same checks and
// refusals, and the focus on the item after the box. Only a stored slip
// is shown: a number no slip carries (deleted since the caller read it)
// is refused with a message naming it. A refusal leaves the number box as
// it was, with the focus in it.

namespace zv::slips {

class StoredSlipScreen {
public:
    virtual ~StoredSlipScreen() = default;
    // True when the slip is shown.
    virtual bool openSlip(long number) = 0;
};

}  // namespace zv::slips
