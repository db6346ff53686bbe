#pragma once
// What the cash slip screen's header entry and commands work with beside
// their own boxes: the screen's window, session, kind and binder, the slip
// being edited, and the guard asked before the slip on show gives way.

#include "slips/cash/CashRegister.h"

class QWidget;

namespace zv {
class mBureaucrat;
struct Session;
}  // namespace zv

namespace zv::slips {
class UnsavedSlipGuard;
}

namespace zv::cash {

struct CashKind;
struct EditedCashSlip;

struct CashScreenContext {
    QWidget *window = nullptr;  // the parent of what the parts open
    Session *session = nullptr;
    Session *menuSession = nullptr;  // the menu's session, or none
    const CashKind *kind = nullptr;
    CashScreen screen = CashScreen::Menu;
    mBureaucrat *binder = nullptr;
    EditedCashSlip *slip = nullptr;  // as the boxes left it
    slips::UnsavedSlipGuard *guard = nullptr;
};

}  // namespace zv::cash
