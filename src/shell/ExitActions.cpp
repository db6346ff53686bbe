/*
 * Ends the program in a fixed order: the work forms close first, then the ledger run may take
 * place, then the databases are closed and the event loops left. A form that refuses stops the
 * sequence before anything is posted or closed, so the program can go on as it was. The three ways
 * out differ in what they ask and in whether the ledger run depends on the workstation.
 */
#include "shell/ExitActions.h"

#include "foundation/Dialogs.h"
#include "foundation/Session.h"
#include "foundation/WorkAtHand.h"
#include "foundation/dbAccess.h"
#include "shell/LedgerRun.h"
#include "shell/MenuWorkForms.h"

#include <QApplication>
#include <QDir>
#include <functional>

namespace zv {

ExitActions::ExitActions(Session &session, WorkForms &forms, QWidget *menuWindow)
    : session_(session), forms_(forms), menuWindow_(menuWindow) {}

// With the setting off, every workstation qualifies. With it on, "LEADER" matches but "leader.txt"
// does not, since the whole name is compared.
bool ExitActions::IsLedgerPC() const {
    if (!session_.gLeaderOnlyLedger) return true;
    // Files only (no folders, no hidden files), in any letter case.
    const QStringList files = QDir(dbAccess::ProgramFolder()).entryList(QDir::Files);
    for (const QString &name : files)
        if (name.toLower() == QLatin1String("leader")) return true;
    return false;
}

// The menu window is always among the kept ones, so asking the forms to close never closes the
// menu.
bool ExitActions::closeWorkForms(QWidget *keep) {
    QList<QWidget *> kept{menuWindow_};
    if (keep) kept << keep;
    return forms_.closeAll(kept);
}

void ExitActions::closeDatabases() {
    session_.MasterDB.reset();
    session_.SlipDB.reset();
    session_.SettingsDB.reset();
}

// Override cursors are stacked in Qt, so they are taken off until none is left.
void ExitActions::endProgram() {
    closeDatabases();
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    // Set before the program end is called: if that closes the menu window, menuClosing sees the
    // flag and does not ask or post again.
    ended_ = true;
    // exit(0) only tells the event loops to return; the callers still run on to their own return.
    if (const std::function<void()> handedIn = Utility::ServicesAtWork().programEnd) handedIn();
    else QCoreApplication::exit(0);
}

// Here the ledger runs without a further question, unlike in menuClosing, which offers it.
bool ExitActions::DoEndingAction() {
    if (!Utility::Confirm(QStringLiteral("終了しますか？"), QStringLiteral("はい"), QStringLiteral("いいえ")))
        return false;
    if (!closeWorkForms()) return false;
    if (IsLedgerPC()) LedgerRun::run(session_);
    endProgram();
    return true;
}

void ExitActions::OfferLedgerRun(const QString &beforeTitle) {
    if (!IsLedgerPC()) return;
    const QString question =
        beforeTitle.isEmpty()
            ? QStringLiteral("台帳処理を実行しますか?")
            : QStringLiteral("「%1」を開く前に、台帳処理（伝票の台帳への転記）を実行しますか?").arg(beforeTitle);
    if (!Utility::Confirm(question, QStringLiteral("はい"), QStringLiteral("いいえ"))) return;
    LedgerRun::run(session_);
}

// IsLedgerPC is left out on purpose of the command: the question itself announces the ledger run.
bool ExitActions::LedgerRunAndExit() {
    if (!Utility::Confirm(QStringLiteral("台帳処理を行い、Zorvekを終了しますか？"), QStringLiteral("はい"),
                                 QStringLiteral("いいえ")))
        return false;
    if (!closeWorkForms()) return false;
    LedgerRun::run(session_);
    endProgram();
    return true;
}

// Returns true at once when another way out has already ended the program.
bool ExitActions::menuClosing() {
    if (ended_) return true;
    if (!closeWorkForms()) return false;
    OfferLedgerRun();
    endProgram();
    return true;
}

}  // namespace zv
