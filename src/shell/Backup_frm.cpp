/*
 * Offers the data backup as a window with one button, and ends the program once it has run.
 * Loading the program registers the window by name; the button leads to start(), which closes the
 * other work forms, backs up by one of two routes and turns success or failure into one message.
 */
#include "shell/Backup_frm.h"

#include "foundation/Dialogs.h"
#include "platform/db/DbError.h"
#include "shell/DispatchRegistry.h"
#include "shell/ExitActions.h"
#include "shell/MenuSession.h"
#include "shell/ServerCalls.h"
#include "shell/YearBackup.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <exception>

namespace zv {

namespace {
// The flag exists for its initializer, which registers the window during static initialization.
const bool backupRegistered = ScreenRegistry::add(QStringLiteral("Backup_frm"),
                                                    [](const ScreenOpening &o) { return new Backup_frm(o); });
}  // namespace

Backup_frm::Backup_frm(const ScreenOpening &opening, QWidget *parent)
    : OneButtonWindow(QStringLiteral(" データのバックアップを行います。"), QStringLiteral("開始"), parent),
      session_(opening.session),
      menu_(opening.menu) {
    setWindowTitle(QStringLiteral("BackUp"));
    Heading->setStyleSheet(QStringLiteral("color: white; background: blue; border: 1px solid black;"));
    connect(Command, &QPushButton::clicked, this, &Backup_frm::start);
}

void Backup_frm::start() {
    // A slip still open elsewhere is saved or given up before the end.
    if (menu_ && !menu_->exits().closeWorkForms(this)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString message;
    try {
        // Finding the folder is inside the try as well, so its failure is reported like that of
        // the copy.
        const QString folder = YearBackup::Folder(session_.db());
        if (session_.gSqlServerMode) ServerCalls::tableBackup(folder, session_);  // the server copies its tables
        else YearBackup::Run(folder, session_);
        message = YearBackup::DoneMessage(YearBackup::Copies(folder, session_.gNendo));
    } catch (const db::DbError &e) {
        message = YearBackup::FailureMessage(e.description());
    } catch (const std::exception &e) {
        message = YearBackup::FailureMessage(QString::fromLocal8Bit(e.what()));
    }
    QApplication::restoreOverrideCursor();
    Utility::Alert(message);
    // The program ends after a failed backup too; opened without a menu, only this window closes.
    if (menu_) menu_->exits().endProgram();
    else close();
}

}  // namespace zv
