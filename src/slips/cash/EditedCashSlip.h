#pragma once
// The receipt or payment slip being edited on its screen, as a value
// without widgets: the header and eight lines (CashSlip) and whether it
// is a new slip or a stored one read for correction. The screen shows it
// and keeps it current; F10 saves it with SaveEditedCashSlip, and so can
// anything that builds one, without a window.

#include "foundation/Session.h"
#include "slips/cash/CashRegister.h"
#include "slips/cash/CashSlip.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace zv::cash {

struct EditedCashSlip {
    // The header and lines; the reading of a stored slip on show is its
    // readStamp, and its month is worked out by the save.
    CashSlip slip;
    // None until a number is entered; a saved slip stays Edit.
    CashMode mode = CashMode::None;
    long shownDno = 0;     // the stored slip on show; 0 none
    long proposedDno = 0;  // the number the screen proposed while the operator has not typed over it

    // Stored slip `number` of the session's office read for correction
    // (its class as stored into `storedClass`); false, and nothing
    // changed, when no row of it is stored.
    bool read(const Session &session, const CashKind &kind, long number, long *storedClass = nullptr);

    // A save of the slip went out and whether it was stored could not be
    // told (UntoldSave::Sent): the slip as it was sent is kept until the
    // screen is cleared or reads a slip, so that a later save that finds
    // it stored knows what the operator changed since.
    std::optional<CashSlip> untoldSave;
    // Whether the slip differs from what the untold save sent.
    bool changedSinceUntoldSave() const;
    // The slip, a save of which was found stored as `number`, becomes the
    // correction of that stored slip as it stands now (`stamp`,
    // StoredSlipStamp).
    void correctStoredSave(long number, const QByteArray &stamp);
};

// The box a refused save leads back to.
enum class CashBox { None, Number, Date, Partner, Kind, Amount };

struct CashSlipSaveResult {
    CashSaveResult stored;
    CashBox box = CashBox::None;  // where the refusal leads
    int line = -1;                // the line of a refused amount, from 0
    // Another number stands over that of the stored slip on show, not
    // entered: the number box shows the stored slip's number again.
    bool shownNumberBack = false;
};

// The save of F10 in the session's office and year: the number of the
// stored slip on show (the slip screens' rule, NotTheShownSlipRefusal),
// the slip's month under the partner's closing day, a partner chosen,
// every amount whole yen within its line's figures and the total within
// its own, then the slip stored (RegisterCashSlip: a correction of a slip
// changed or deleted elsewhere since it was read is refused). Stored, the
// slip on screen counts as a stored one.
CashSlipSaveResult SaveEditedCashSlip(Session &session, EditedCashSlip &edited, CashScreen screen = CashScreen::Menu);

}  // namespace zv::cash
