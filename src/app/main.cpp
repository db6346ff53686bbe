// Zorvek: the program starts in the current folder, where its path files
// and, on the first run, the empty databases lie.
#include "billing/interim/PeriodTotals.h"
#include "foundation/FocusRing.h"
#include "foundation/GuardedApplication.h"
#include "foundation/Session.h"
#include "foundation/WorkAtHand.h"
#include "shell/DispatchRegistry.h"
#include "shell/StartUp.h"
#include "slips/print/SlipPrintHandOff.h"

#include <QApplication>

int main(int argc, char **argv) {
    zv::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorvek"));
    zv::FocusRing::install(app);
    // Every screen registered itself before main; none comes later.
    zv::ScreenRegistry::close();
    zv::FormsStartUpUi ui;
    // Start-up fills the program's session and the menu works on it; the
    // screens opened from the menu each take a copy of it. Its services
    // are the program's own (empty members), and the program's work is
    // done with them. What a subsystem hands to a later one is filled in
    // here: the interim invoices' recount that the monthly update runs,
    // the slip printing that the slip screens hand their slips to.
    zv::Session session;
    session.services.periodRecount = zv::interim::RecountCustomers;
    session.services.slipPrinting = zv::slipprint::SlipPrintHandOffs();
    const zv::Utility::AtWork program(session.services);
    zv::StartUp startUp(ui, session);
    const zv::StartUp::Ending ending = startUp.Form_Load();
    if (ending != zv::StartUp::Ending::MenuShown) return zv::StartUp::ExitCode(ending);
    return app.exec();
}
