#pragma once
// The slip being edited on the slip screen, as a value without widgets:
// its header as the operator gave it, its lines, and whether it is a new
// slip or a stored one read for correction (with that reading). The
// screen shows it and keeps it current; F10 saves it with SaveEditedSlip
// (SlipSave.h), and so can anything that builds one, without a window.

#include "foundation/Session.h"
#include "slips/entry/SlipAmounts.h"
#include "slips/entry/SlipDraft.h"
#include "slips/entry/SlipLines.h"
#include "slips/entry/SlipLoader.h"
#include "slips/entry/SlipMonth.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace zv::slips {

struct SlipKind;

struct SlipHeader {
    QString numberText;      // the slip-number box as it stands
    QDate date;              // the date as its boxes read
    bool dateValid = true;   // the boxes form a calendar date
    long tanCode = 0;           // staff; 0 none chosen
    long classCode = 0;         // partner class
    long partnerCode = 0;       // customer or supplier; 0 none, OneTimePartnerCode the one-time partner
    int settlement = 0;         // 0 on account, 1 cash
    QString tekiyo;             // the slip's remark
    long sNo = 0;               // invoice number
    // Customer side: the delivery place, whether the customer has places
    // to choose from and whether one is chosen; the courier and parcels.
    long nouCode = 0;
    bool placesListed = false;
    bool placeChosen = false;
    long takCode = 0;
    int koguchi = 0;

    bool operator==(const SlipHeader &) const = default;
};

class EditedSlip {
public:
    // An empty new slip of the kind with `slotCount` line slots (the
    // setting SlipLineCount).
    EditedSlip(const SlipKind &kind, int slotCount);

    const SlipKind &kind() const { return *kind_; }

    SlipHeader header;
    SlipLines lines;
    OneTimePartner oneTime;  // stored when the partner is the one-time partner
    // What the chosen partner brings: its tax rules and its closing day.
    PartnerTax partnerTax;
    int closingDay = 0;

    SlipMode mode = SlipMode::New;
    long shownDno = 0;     // the stored slip on show; 0 none; below 0 a negated copy
    long proposedDno = 0;  // the number the screen proposed while the operator has not typed over it
    // The stored slip on show as it was read (StoredSlipStamp), which its save checks.
    QByteArray shownStamp;
    // Open lines marked done in the transfer window, booked by the save.
    QVector<TransferMark> transfers;

    // The slip's accounting month under the partner's closing day.
    SlipMonth month(const Session &session) const;
    // The terms its taxes follow: the partner's, the settlement and the date.
    ledgers::SlipTaxTerms taxTerms() const;

    // Stored slip `dno` of the session's office read for correction, with
    // its partner's terms: the slip as it was stored, marked as read now.
    // Anything else than Loaded leaves the slip to be cleared.
    LoadResult read(const Session &session, long dno);

    // The slip as the register stores it (`getudo` the month code); it
    // refers to the lines, which must outlive it.
    SlipDraft draft(const QString &getudo) const;

    // Nothing on screen any more: no lines, a new slip, nothing read or
    // marked. The partner's terms stay until another partner is taken over.
    void clear();
    // Once stored, what was taken over is booked: saving again books nothing more.
    void takenOverBooked();

    // A save of the slip went out and whether it was stored could not be
    // told (UntoldSave::Sent): the slip as it was sent is kept until the
    // screen is cleared or reads a slip, so that a later save that finds
    // it stored knows what the operator changed since.
    void keepUntoldSave();
    // Whether this screen sent such a save, and whether the slip differs
    // from what it sent.
    bool sentUntoldSave() const { return untold_.has_value(); }
    bool changedSinceUntoldSave() const;
    // The slip, a save of which was found stored as `dno`, becomes the
    // correction of that stored slip as it stands now (`stamp`,
    // StoredSlipStamp): what the save booked (lines taken over, open lines
    // marked done) is not booked again.
    void correctStoredSave(long dno, const QByteArray &stamp);

private:
    // The slip as an untold save sent it.
    struct Sent {
        SlipHeader header;
        SlipLines lines;
        OneTimePartner oneTime;
        QVector<TransferMark> transfers;
    };

    const SlipKind *kind_;
    std::optional<Sent> untold_;
};

}  // namespace zv::slips
