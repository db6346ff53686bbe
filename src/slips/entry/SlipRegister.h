#pragma once
// Stores a slip: its header, the one-time partner's name and address, one
// row per line with its remark, the marks on open lines taken over into
// it, the log row of a new sales slip and the prices to remember; chooses
// the slip number and raises the office's slip counter. All of it is one
// transaction: a failure leaves the slip tables as they were.

#include "foundation/Session.h"
#include "slips/entry/SlipDraft.h"
#include "slips/entry/SlipTransaction.h"

#include <QString>

namespace zv::slips {

struct RegisterResult {
    bool saved = false;
    long number = 0;          // the number the slip is stored under
    bool renumbered = false;  // it differs from the number typed
    QString message;          // what the operator is told: the number used, or why nothing was stored
    // Of a save of the slip whose outcome could not be told (RunSlipSave).
    UntoldSave untold = UntoldSave::None;
};

// Stores the slip in the session's office and year, and keeps its date
// in the session as the one proposed for the next slip. A new slip dated
// after the year's last closing (month code 13) takes its number from the
// counter of the start year while the working year is an earlier one.
// A correction is refused, nothing written, when the stored slip is no
// longer the one its draft was read from (SlipDraft::readStamp): another
// workstation changed or deleted it since.
RegisterResult RegisterSlip(Session &session, const SlipDraft &draft);

// The highest number in the office of the slip table plus one; 1 when
// there is none (negated copies count as none).
long NextFreeDno(db::Database &db, const QString &slipTable, int office);

// "伝票は、No.n で登録されました。"
QString RenumberedMessage(long number);

}  // namespace zv::slips
