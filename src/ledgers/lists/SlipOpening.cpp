/*
 * Opens the slip behind a ledger line: the ledger kind and the receipt flag select a screen, the
 * menu's dispatcher opens it, and the screen is then asked for the slip number. A screen already
 * open for another office stops this with a message.
 */
#include "ledgers/lists/SlipOpening.h"

#include "foundation/Dialogs.h"
#include "foundation/SysFunc.h"
#include "shell/DispatchRegistry.h"
#include "shell/DispatchTable.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "slips/entry/StoredSlipScreen.h"

#include <QWidget>

namespace zv::lists {

// The two order ledgers are decided first, so the receipt flag has no effect on them.
SlipScreen SlipScreenOf(const QString &ledgerKind, bool receipt) {
    const QString slip = QStringLiteral("Slip_frm");
    if (ledgerKind == QLatin1String("Jdc")) return {slip, QStringLiteral("Dcr")};
    if (ledgerKind == QLatin1String("Hdc")) return {slip, QStringLiteral("Dhr")};
    const bool supplier = ledgerKind == QLatin1String("Sdc");
    if (receipt) return {QStringLiteral("Cashier_frm"), supplier ? QStringLiteral("Dsh") : QStringLiteral("Dny")};
    return {slip, supplier ? QStringLiteral("Dsr") : QStringLiteral("Dur")};
}

QString OtherOfficeScreenMessage(long dno, const QString &office, const QString &screen) {
    return QStringLiteral("この伝票（No.%1）は営業所「%2」の伝票です。\n開いている「%3」は、ほかの営業所の画面です。"
                          "その画面を閉じてから開いてください。")
        .arg(dno)
        .arg(office.trimmed(), screen);
}

void OpenSlipOfLine(MenuSession *menu, const Session &session, const QString &ledgerKind, bool receipt, long dno) {
    if (!menu) return;
    const SlipScreen screen = SlipScreenOf(ledgerKind, receipt);
    // A screen already open for another office, whose slips it reads, is
    // not asked, nor brought forward: the operator is told which office
    // holds this one, not that it is gone.
    QWidget *open = menu->workForms().find(screen.form, screen.kind);
    // The cast gives null when no such screen is open or it shows no stored slips; opening then
    // goes ahead.
    if (const auto *other = dynamic_cast<slips::StoredSlipScreen *>(open); other && other->slipOffice() != session.gEigCode) {
        Utility::Alert(OtherOfficeScreenMessage(dno, session.gEigName, SysFunc::Caption(open)));
        return;
    }
    MenuRoute route;
    route.form = screen.form;
    route.kind = screen.kind;
    QWidget *form =
        menu->dispatcher().openForm(route, ScreenOpening{session, screen.kind, QStringLiteral("LstDaichou"), menu});
    // The slip can only be requested once the form exists; a form that is no stored-slip screen is
    // left as opened.
    if (auto *slipScreen = dynamic_cast<slips::StoredSlipScreen *>(form)) slipScreen->openSlip(dno);
}

}  // namespace zv::lists
