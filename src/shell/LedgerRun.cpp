/*
 * Runs the ledger posting under the wait cursor, using the services' runner before the registered
 * one, and turns an exception into a message and a false result. With no runner at all nothing is
 * posted and the result is still true.
 */
#include "shell/LedgerRun.h"

#include "foundation/Dialogs.h"
#include "foundation/Session.h"
#include "foundation/WorkAtHand.h"
#include "platform/db/DbError.h"

#include <QApplication>
#include <QCursor>

namespace zv::LedgerRun {

namespace {
Runner &runnerSlot() {
    static Runner runner;
    return runner;
}
}  // namespace

bool setRunner(Runner runner) {
    runnerSlot() = std::move(runner);
    return true;
}

bool run(const Session &session) {
    const Runner handedIn = Utility::ServicesAtWork().ledgerRun;
    const Runner &runner = handedIn ? handedIn : runnerSlot();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString failure;
    try {
        if (runner) runner(session, -1);
    } catch (const db::DbError &e) {
        failure = QStringLiteral("エラー：%1 %2").arg(e.number()).arg(e.description());
    } catch (const std::exception &e) {
        failure = QStringLiteral("エラー：%1").arg(QString::fromUtf8(e.what()));
    }
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    // The override cursors are all taken off by now, so the message appears under the normal
    // pointer.
    if (!failure.isEmpty()) Utility::Alert(failure);
    return failure.isEmpty();
}

}  // namespace zv::LedgerRun
