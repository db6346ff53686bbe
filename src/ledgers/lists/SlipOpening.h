#pragma once
// Opening the slip of a ledger line, through the menu's dispatcher: the slip
// screen for sales, purchase and order lines, the cash-slip screen for
// receipts and payments, each for its kind and the ledger's session, opened
// from "LstDaichou" so the slip screen brings the ledger back when it
// closes. A screen not built yet is announced by the dispatcher.
//
// The opened screen loads the slip by number: the slip screen through its
// header, any other screen through its invokable openSlip(qlonglong).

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

// Nothing opens without a menu.
void OpenSlipOfLine(MenuSession *menu, const Session &session, const QString &ledgerKind, bool receipt, long dno);

}  // namespace zv::lists
