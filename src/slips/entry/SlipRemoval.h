#pragma once
// Takes the stored version of a slip out of the slip tables, for its
// deletion or before its corrected version is written. A sales or
// purchase slip already posted to the ledgers is not deleted but kept as
// a negated copy under the negative number, which the next posting
// subtracts; every other slip is deleted outright.

#include "foundation/Session.h"
#include "slips/entry/SlipTransaction.h"

#include <QByteArray>
#include <QString>

namespace zv::slips {

struct SlipKind;

enum class Removal {
    Deleted,  // header, lines and their remarks are gone
    Negated,  // kept as the negated copy -number
    Refused,  // a number of 0 or below: negated copies are read only
};

// The removal itself, inside the caller's transaction on the session's
// database; the month check is the caller's. `keepLog`: a correction
// keeps the slip's entry in the new-slip log.
Removal RemoveStoredSlip(const Session &session, const SlipKind &kind, long dno, int office, bool keepLog);

// The slip's deletion as one transaction (RunSlipDelete), when it still
// stands as the screen read it (`readStamp`, StoredSlipStamp): a slip
// another workstation changed or deleted since is not deleted. Committed
// when the slip is gone, with what the operator must know of it; else why
// nothing was removed.
WriteOutcome DeleteStoredSlip(const Session &session, const SlipKind &kind, long dno, int office,
                         const QByteArray &readStamp);

// Shown when a negated copy is to be changed or deleted.
QString NegatedSlipMessage();

}  // namespace zv::slips
