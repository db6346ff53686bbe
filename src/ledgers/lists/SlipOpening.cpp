#include "ledgers/lists/SlipOpening.h"

#include "shell/DispatchRegistry.h"
#include "shell/DispatchTable.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "slips/entry/SlipHeaderEntry.h"
#include "slips/entry/Slip_frm.h"

#include <QMetaObject>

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
    if (auto *slip = qobject_cast<slips::Slip_frm *>(form)) slip->header().openSlip(dno);
    else QMetaObject::invokeMethod(form, "openSlip", Q_ARG(qlonglong, qlonglong(dno)));
}

}  // namespace zv::lists
