/*
 * Shows a stored slip by driving the number box as if the operator had typed the number, and
 * undoes the box and the proposal when that is refused or throws.
 */
#include "slips/entry/StoredSlipScreen.h"

#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/mBureaucrat.h"

#include <QString>
#include <exception>
#include <utility>

namespace zv::slips {

bool OpenThroughNumberBox(mBureaucrat &binder, TextBox &box, long &proposed, long number,
                          const std::function<bool()> &enterStoredOnly) {
    constexpr int NumberItem = 0;
    const QString shown = box.text();
    // Cleared before the entry runs, so the number is not taken for the proposed one.
    const long proposedBefore = std::exchange(proposed, 0);  // asked for by its number
    try {
        binder.focusItem(NumberItem);
        box.setText(QString::number(number));
        if (!enterStoredOnly()) {
            binder.leaveAndStep(NumberItem);
            return true;
        }
    } catch (const std::exception &e) {
        // An error is reported here and then shares the refusal's way back below.
        mBureaucrat::report(e);
    }
    box.setText(shown);
    proposed = proposedBefore;
    Utility::FocusSelectAll(&box);
    return false;
}

}  // namespace zv::slips
