#pragma once
// The ledger window the range dialog opened, found as the operator finds
// it: the one on show.

#include "ledgers/lists/ListDaichou_frm.h"

#include <QApplication>

namespace zv::test {

inline lists::ListDaichou_frm *shownLedger() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *ledger = qobject_cast<lists::ListDaichou_frm *>(w); ledger && ledger->isVisible()) return ledger;
    return nullptr;
}

}  // namespace zv::test
