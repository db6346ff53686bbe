#include "ledgers/lists/SlipOpening.h"

#include "shell/DispatchRegistry.h"
#include "shell/DispatchTable.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "slips/entry/StoredSlipScreen.h"

#include <QWidget>

namespace zv::lists {

SlipScreen SlipScreenOf(const QString &ledgerKind, bool receipt) {
    const QString slip = QStringLiteral("Slip_frm");
    if (ledgerKind == QLatin1String("Jdc")) return {slip, QStringLiteral("Dcr")};
    if (ledgerKind == QLatin1String("Hdc")) return {slip, QStringLiteral("Dhr")};
    const bool supplier = ledgerKind == QLatin1String("Sdc");
    if (receipt) return {QStringLiteral("Cashier_frm"), supplier ? QStringLiteral("Dsh") : QStringLiteral("Dny")};
    return {slip, supplier ? QStringLiteral("Dsr") : QStringLiteral("Dur")};
}

void OpenSlipOfLine(MenuSession *menu, const Session &session, const QString &ledgerKind, bool receipt, long dno) {
    if (!menu) return;
    const SlipScreen screen = SlipScreenOf(ledgerKind, receipt);
    MenuRoute route;
    route.form = screen.form;
    route.kind = screen.kind;
    QWidget *form =
        menu->dispatcher().openForm(route, ScreenOpening{session, screen.kind, QStringLiteral("LstDaichou"), menu});
    if (!form) return;
    if (auto *slipScreen = dynamic_cast<slips::StoredSlipScreen *>(form)) slipScreen->openSlip(dno);
}

}  // namespace zv::lists
