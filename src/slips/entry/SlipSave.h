#pragma once
// The save of the slip screen's F10 on the slip being edited: the checks
// of the number, the header and the month; every line's tax and the
// slip's tax as the date and partner now make them due, in range; then
// the slip stored (SlipRegister), which refuses a correction of a slip
// another workstation changed or deleted since it was read. A refused
// save changes nothing stored and says why, naming the box to mend.

#include "foundation/Session.h"
#include "slips/entry/SlipHeaderCheck.h"

#include <QString>
#include <QVector>
#include <optional>

namespace zv::slips {

class EditedSlip;

struct SlipSaveResult {
    bool saved = false;
    long number = 0;  // the number the slip is stored under
    // Stored: what the operator is told besides (the number used when it
    // is not the one typed...), "" for nothing.
    QString message;
    // Not stored: each refusal in the order it is told; the focus goes to
    // the box of the last one.
    QVector<HeaderFault> refusals;
    // The number typed over a stored slip on show without Enter was no
    // slip's: the number box shows the stored slip's number again.
    bool shownNumberBack = false;
};

// Saves the slip in the session's office and year. Before the register
// is asked, the slip's taxes and the lines' are worked out anew (they
// stay so when a later check refuses); once stored, what it took over is
// booked (EditedSlip::takenOverBooked) and the session keeps its date for
// the next slip.
SlipSaveResult SaveEditedSlip(Session &session, EditedSlip &slip);

// The refusal of a save or deletion when another number was typed over
// that of the stored slip on show without Enter (NotTheShownSlipRefusal,
// the rule the cash slip screens keep too); none while the number box
// holds it or no stored slip is on show.
std::optional<SlipSaveResult> NotTheShownSlip(const EditedSlip &slip);

}  // namespace zv::slips
