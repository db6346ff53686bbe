#pragma once
// Storing and deleting receipt and payment slips. A save writes one row
// per filled line (Eda 1, 2, ... without gaps), takes a stored version of
// the slip out of the partner's balance first, posts the slip's amounts
// by payment kind into the partner's month row, raises the office's
// counter and logs a new receipt for the running interim invoice: all in
// one transaction, so a failure leaves every table as it was. A new
// slip's number is chosen under the office's counter row
// (SlipCounters::claim): a number another workstation has stored or is
// storing meanwhile is never taken twice, and the slip is stored under
// the next free number. A correction of a slip that another workstation
// changed or deleted since it was read (CashSlip::readStamp) is refused,
// naming it, and nothing is written.

#include "ledgers/engine/DaichouBalance.h"
#include "foundation/Session.h"
#include "slips/cash/CashSlip.h"
#include "slips/entry/SlipTransaction.h"

#include <QString>

namespace zv::cash {

// Which screen saves: the menu's, or the one the ledger list opens on a
// given slip, which stores a corrected slip whose rows have gone under
// its own number again.
enum class CashScreen { Menu, Ledger };

struct CashSaveResult {
    bool saved = false;
    long number = 0;          // the number the slip is stored under
    bool renumbered = false;  // another than the one on screen
    QString message;          // why nothing was stored, or the number the ledger's screen used
    // Of a save of the slip whose outcome could not be told (slips::RunSlipSave).
    slips::UntoldSave untold = slips::UntoldSave::None;
};

CashSaveResult RegisterCashSlip(Session &session, const CashSlip &slip, CashMode mode, CashScreen screen = CashScreen::Menu);

// Deletes slip `number` of the office with its balance postings and its
// log row, when it still stands as the screen read it (`readStamp`), as
// one transaction (slips::RunSlipDelete). Committed when the slip is gone,
// with what the operator must know of it; else why nothing was removed.
slips::WriteOutcome DeleteCashSlip(const Session &session, const CashKind &kind, long number, int office,
                                   const QByteArray &readStamp);

// Posts amounts by payment kind into the partner's month row `getudo`
// and rolls the year. A receipt for a delivery place reaches the
// customer's own rows too unless the place (by its master row) is billed
// separately.
void PostCashAmounts(const Session &session, const CashKind &kind, long partner, long nou,
                     const PartnerTotals &amounts, int getudo, int office);

// "伝票は、No.nで保存されました。"
QString RenumberedMessage(long number);
// "得意先を確認して下さい。" (receipts) or "仕入先を確認して下さい。" (payments).
QString MissingPartnerMessage(const CashKind &kind);
// "納入先を確認して下さい。": a customer with places billed on their own,
// chosen without Enter, before its slip is saved.
QString PlaceToChooseMessage();

}  // namespace zv::cash
