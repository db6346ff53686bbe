#pragma once
// Opening the slip of a ledger line, through the menu's dispatcher: the slip
// screen for sales, purchase and order lines, the cash-slip screen for
// receipts and payments, each for its kind and the ledger's session, opened
// from "LstDaichou" so the slip screen brings the ledger back when it
// closes. A screen not built yet is announced by the dispatcher.
//
// The opened screen shows the slip by a call (slips::StoredSlipScreen), as
// the operator's entry of its number would; a slip deleted since the
// ledger was read is refused there. A screen already open for another
// office (the menu switched office since the ledger opened) is neither
// asked nor brought forward: the operator is told which office holds the
// slip, and the keys stay on the ledger.

#include "foundation/Session.h"

#include <QString>

namespace zv {
class MenuSession;
}

namespace zv::lists {

// The screen and the slip kind of a line of a ledger kind.
struct SlipScreen {
    QString form;
    QString kind;
};
SlipScreen SlipScreenOf(const QString &ledgerKind, bool receipt);

// The refusal when the slip screen open (`screen`, its caption) works for
// another office than the one holding slip `dno`: "この伝票（No.3）は営業所
// 「本店」の伝票です。" and that the screen open is another office's.
QString OtherOfficeScreenMessage(long dno, const QString &office, const QString &screen);

// Nothing opens without a menu.
void OpenSlipOfLine(MenuSession *menu, const Session &session, const QString &ledgerKind, bool receipt, long dno);

}  // namespace zv::lists
