/*
 * Runs the program's start as a fixed chain of steps: Form_Load takes the workstation lock and
 * sets the slip dates, then repeats RunSteps until the menu is shown or the start ends. The steps
 * pass their results through the shared session and the window members, so their order matters:
 * the company, settings and menu steps need the databases opened before them. Damage met on the
 * way unwinds to Form_Load, which offers the repair and begins again from a new menu. A background
 * check of the year's files runs beside the login and later steps, and ShowMenu keeps the menu
 * disabled while the master file's result is outstanding.
 */
#include "shell/StartUp.h"

#include "foundation/DamageCheck.h"
#include "foundation/Dialogs.h"
#include "foundation/Session.h"
#include "foundation/Passwords.h"
#include "foundation/PathFiles.h"
#include "foundation/RepairCompact.h"
#include "foundation/RateUnit.h"
#include "foundation/ResidentForms.h"
#include "foundation/SysFunc.h"
#include "foundation/Values.h"
#include "foundation/dbAccess.h"
#include "foundation/slipAtatch.h"
#include "platform/db/Recordset.h"
#include "shell/Install_frm.h"
#include "foundation/LastOpenedYear.h"
#include "shell/Opening_frm.h"
#include "shell/PasswordRow.h"
#include "shell/StartUpSettings.h"
#include "shell/YearBackup.h"
#include "shell/main_menu.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <exception>

namespace zv {

// The modal form lives on the stack, so its pFlg is still readable after exec() has returned.
int FormsStartUpUi::RunInstall(Session &session) {
    Install_frm form(session.settings());
    Utility::CenterForm(&form);
    form.exec();
    return form.pFlg;
}

// The dialog scale is handed over as an address inside the session; the destructor withdraws it
// with a null pointer.
StartUp::StartUp(StartUpUi &ui, Session &session, const QString &lockFile)
    : ui_(ui), session_(session), lock_(lockFile) {
    setDialogScale(&session_.gScreenScale);
}

// The order matters: the check goes first because its callback reaches into this object and its
// menu, the windows go next, and the databases close after them.
StartUp::~StartUp() {
    check_.reset();
    // Override cursors form a stack, so the busy cursor is popped just when
    // HoldMenuUntilMasterChecked pushed it and ReleaseMenu has not popped it yet.
    if (menuHeld_) QApplication::restoreOverrideCursor();
    ResidentForms::UnloadAll();
    opening_.reset();
    menu_.reset();
    CloseDatabases();
    setDialogScale(nullptr);
}

QString StartUp::DefaultLockFile() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Not every system offers a runtime folder; the lock then lies in the temporary folder.
    if (folder.isEmpty()) folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("zorvek.lock"));
}

int StartUp::ExitCode(Ending ending) {
    switch (ending) {
    case Ending::MenuShown:
    case Ending::SecondInstance:
    case Ending::SetUpLeft: return 0;
    case Ending::WrongPassword:
    case Ending::ErrorBox: return 1;
    }
    // Reached just by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new ending is not handled.
    return 1;
}

// The lock and the slip dates stand outside the loop, so a repeated start neither takes the lock
// again nor changes the dates. Errors that RunSteps throws end here as an ending, except after a
// successful repair.
StartUp::Ending StartUp::Form_Load() {
    if (RefuseSecondInstance()) return Ending::SecondInstance;
    SetSlipDates();
    for (int repairs = 0;; ++repairs) {
        try {
            return RunSteps();
        } catch (const ProgramEnd &) {
            // The open procedure has shown its own error box.
        } catch (const db::DbError &e) {
            // A file found damaged on the way: its repair is offered here,
            // where the operator stands, and the start begins again.
            const DamagedFiles found = e.number() == db::err::UnrecognizedFormat && repairs < dbAccess::MaxRepairs
                                           ? RepairDamagedFiles()
                                           : DamagedFiles::NoneFound;
            // With the master file repaired and the other files sound, the result is Repaired and
            // repairs goes from 0 to 1. Once repairs reaches MaxRepairs no further repair is
            // offered and the error goes to the box below.
            if (found == DamagedFiles::Repaired) continue;
            // Told means the operator has already seen a message about the files, so no second box
            // follows.
            if (found == DamagedFiles::NoneFound)
                SystemErrorBox(dbAccess::ErrorBoxText(e.number(), e.source(), e.description(),
                                                      dbAccess::ErrorTextStyle::StartUp));
        } catch (const std::exception &e) {
            SystemErrorBox(dbAccess::ErrorBoxText(5, QStringLiteral("Zorvek"), QString::fromLocal8Bit(e.what()),
                                                  dbAccess::ErrorTextStyle::StartUp));
        }
        // The endings through an error box, a ProgramEnd and a declined or failed repair meet
        // here; the menu object stays until the destructor.
        opening_.reset();
        CloseDatabases();
        return Ending::ErrorBox;
    }
}

StartUp::Ending StartUp::RunSteps() {
    // Made before the first step that can fail, since ReadCompany and ReadOffices write into it.
    // On a repeated start this replaces the menu of the broken-off one.
    menu_ = std::make_unique<main_menu>(session_);
    if (!RunFirstSetUp()) return Ending::SetUpLeft;
    OpenMasterDatabase();
    ChooseSettingsSource();
    ShowOpeningWindow();
    ReadCompany();
    LinkSlipTables();
    RateUnit::ConvertLearnedRatesToPercent(session_.db());
    ReadOffices();
    ReadSettings();
    SettleCutBackup();
    StartDamageCheckOnceLoginIsUp();
    if (!Login()) return Ending::WrongPassword;
    StartDamageCheck();
    LoadLookupWindows();
    FillMenuTable();
    CloseOpeningWindow();
    ReadTaxRateRows();
    TellAnotherYear();
    ShowMenu();
    return Ending::MenuShown;
}

// Lists the files in question, closes them without further writing, then offers a repair for each
// one found damaged. The paths must be collected first, because they come from the open databases.
StartUp::DamagedFiles StartUp::RepairDamagedFiles() {
    // A server keeps its own storage.
    if (dbAccess::OnServer(session_)) return DamagedFiles::NoneFound;
    QStringList files;
    for (const db::DatabasePtr &open : {session_.MasterDB, session_.SettingsDB}) {
        if (!open) continue;
        files << open->path();
        // Closing writes nothing more into the files.
        dbAccess::LeaveFilesAsTheyAre(*open);
    }
    const bool yearOpen = bool(session_.MasterDB);
    // The check must be gone before the files are repaired. With it gone no result is outstanding,
    // so masterChecked_ returns to true until StartDamageCheck runs again.
    check_.reset();
    masterChecked_ = true;
    opening_.reset();
    CloseDatabases();
    // The settings database is read before any file is open (whether the
    // workstation works on a server): it may be the damaged one.
    if (const QString settings = dbAccess::SettingsDbPath(); !files.contains(settings)) files << settings;
    DamagedFiles found = DamagedFiles::NoneFound;
    try {
        // An open master is the first entry of the list, so index 1 puts the slip file right
        // behind it. Without an open year there is no year whose slip file could be looked up.
        if (yearOpen) files.insert(1, dbAccess::SlipDbPath(session_.gNendo));
        for (const QString &file : files) {
            if (!QFileInfo::exists(file)) continue;
            switch (dbAccess::RepairIfDamaged(file)) {
            case dbAccess::RepairAnswer::Sound: break;
            // The loop goes on after a repair, as a second file may be damaged too. If the
            // operator declines that one, the result is Told and the start ends despite the first
            // repair.
            case dbAccess::RepairAnswer::Repaired: found = DamagedFiles::Repaired; break;
            case dbAccess::RepairAnswer::Declined: Utility::Alert(dbAccess::RepairDeclinedText(file)); return DamagedFiles::Told;
            }
        }
    } catch (const db::DbError &e) {
        SystemErrorBox(dbAccess::ErrorBoxText(e.number(), e.source(), e.description(), dbAccess::ErrorTextStyle::StartUp));
        return DamagedFiles::Told;
    }
    return found;
}

// The lock is a member, so it is kept as long as the StartUp object lives.
bool StartUp::RefuseSecondInstance() { return !lock_.tryLock(); }

void StartUp::SetSlipDates() {
    session_.gSlipDate = QDateTime::currentDateTime();
    // Copied rather than read from the clock again, so both dates agree to the millisecond.
    session_.gCashSlipDate = session_.gSlipDate;
}

bool StartUp::RunFirstSetUp() {
    // A workstation of a server has no year files to set up.
    if (dbAccess::ServerConnection()) return true;
    const QString folder = dbAccess::ProgramFolder();
    // The set-up is needed when both files lie in the program folder; if either is absent there is
    // nothing to set up and the start goes on.
    if (PathFiles::findNoCase(folder, QStringLiteral("MASTER.MDB")).isEmpty() ||
        PathFiles::findNoCase(folder, QStringLiteral("SLIP.MDB")).isEmpty())
        return true;
    return ui_.RunInstall(session_) != 0;
}

void StartUp::OpenMasterDatabase() {
    dbAccess::OpenMasterDB(session_);
    // Kept apart because ReadCompany later sets gNendo from the company row, while TellAnotherYear
    // needs the year opened here.
    openedYear_ = session_.gNendo;
}

void StartUp::ChooseSettingsSource() { StartUpSettings::ChooseSettingsSource(session_); }

void StartUp::ShowOpeningWindow() {
    const QString picture = StartUpSettings::OpeningPicture(session_);
    // A configured picture that is missing or is a folder falls back to the standard opening
    // window.
    if (!picture.isEmpty() && QFileInfo(picture).isFile()) {
        auto proxy = std::make_unique<OpeningProxy_frm>();
        proxy->LoadPicture(picture);
        opening_ = std::move(proxy);
    } else {
        opening_ = std::make_unique<Opening_frm>();
    }
    Utility::CenterForm(opening_.get());
    opening_->show();
    RepaintOpeningWindow();
}

void StartUp::RepaintOpeningWindow() {
    // The steps run without returning to the event loop, so a queued update would wait; repaint()
    // draws at once. After a step has closed the window this does nothing.
    if (opening_) opening_->repaint();
}

void StartUp::ReadCompany() {
    StartUpSettings::ReadCompany(session_);
    menu_->SetCompanyName(session_.gCompanyName);
    menu_->SetNendo(session_.gNendo);
}

void StartUp::LinkSlipTables() {
    // A server's year reaches its slip tables through the connection itself.
    if (dbAccess::OnServer(session_)) return;
    dbAccess::OpenSlipDB(session_);
    slipAtatch::AttachSlipTables(session_);
    // The slip database is open by itself just while its tables are being attached.
    session_.SlipDB.reset();
}

void StartUp::ReadOffices() {
    const db::Recordset offices = session_.db().openRecordset(QStringLiteral("SELECT * FROM Eig ORDER BY Code"));
    if (offices.isEmpty()) {
        session_.gEigCode = 0;
        session_.gEigName.clear();
        menu_->SetOffice(QString(), false);
        return;
    }
    // The office with the lowest code becomes the current one. With codes 1 and 3 the session gets
    // 1, and the menu is told that there is more than one office.
    session_.gEigCode = int(offices.integer(QStringLiteral("Code")));
    session_.gEigName = offices.text(QStringLiteral("Namae"));
    menu_->SetOffice(session_.gEigName, offices.recordCount() > 1);
}

void StartUp::ReadSettings() { StartUpSettings::ReadSettings(session_); }

void StartUp::SettleCutBackup() { YearBackup::Settle(YearBackup::Folder(session_.db())); }

bool StartUp::Login() {
    const QString answer = Utility::RequestPassword(QStringLiteral("パスワードを入力してください。"));
    if (!Passwords::Verify(session_.gPassword, answer)) {
        Utility::Alert(QStringLiteral("パスワードが異なります。"));
        // Closing the opening window also drops a check that is still waiting on its timer, before
        // the databases are closed.
        opening_.reset();
        CloseDatabases();
        return false;
    }
    // The typed password is needed here for the renewal; the session keeps what the renewal
    // returns.
    session_.gPassword = PasswordRow::RenewAfterLogin(dbAccess::SettingsSource(session_), session_.gPassword, answer);
    RepaintOpeningWindow();
    return true;
}

void StartUp::LoadLookupWindows() {
    for (const char *name : {"Help_frm", "HinFnd_frm"})
        if (QWidget *form = ResidentForms::Load(QString::fromLatin1(name))) SysFunc::ScaleForm(form, session_.gScreenScale);
    RepaintOpeningWindow();
    SysFunc::ScaleForm(menu_.get(), session_.gScreenScale);
}

void StartUp::FillMenuTable() {
    MenuTable &table = menu_->Table();
    // The groups are emptied first, since the rows and the fixed titles below are appended.
    for (int group = 0; group <= 6; ++group) table.ClearMenuGroup(group);
    // Rows whose first character is no group digit, and titles beyond a
    // group's 31, are left out.
    dbAccess::SettingsSource(session_).forEachRow(
        QStringLiteral("SELECT * FROM zSysFunc WHERE Code>20000 AND Code<21000 ORDER BY Code"), {},
        [&](const db::Recordset &row) {
            // The first character is the group and the rest the title: "3ABC" adds "ABC" to group
            // 3. An empty text gives a null character, which sorts below '0' and is left out.
            const QString text = row.text(QStringLiteral("contents"));
            const QChar first = text.isEmpty() ? QChar() : text.at(0);
            if (first < QLatin1Char('0') || first > QLatin1Char('7')) return;
            table.AddMenuTitle(first.digitValue(), text.mid(1));
        });
    // These titles are added after the stored rows and so stand behind them in their groups.
    if (session_.gHistoryMenus == -1) {
        table.AddMenuTitle(1, QStringLiteral("売上履歴一覧"));
        table.AddMenuTitle(1, QStringLiteral("仕入履歴一覧"));
    }
    if (session_.gSlipLayout == 8) table.AddMenuTitle(3, QStringLiteral("得意先商品ｺｰﾄﾞ設定"));
}

void StartUp::CloseOpeningWindow() { opening_.reset(); }

void StartUp::ReadTaxRateRows() { StartUpSettings::ReadTaxRateRows(session_); }

void StartUp::TellAnotherYear() {
    if (!dbAccess::OnServer(session_)) return;
    // Compares by openedYear_, the year of step 6, and not by gNendo, which has been set again
    // since.
    if (const QString notice = LastOpenedYear::Open(openedYear_); !notice.isEmpty()) Utility::Alert(notice);
}

void StartUp::ShowMenu() {
    // If the master's result came before this point, ReleaseMenu has already set masterChecked_
    // and the menu opens enabled.
    if (!masterChecked_) HoldMenuUntilMasterChecked();
    menu_->show();
}

void StartUp::StartDamageCheckOnceLoginIsUp() {
    // The login window's first turn of events starts the check, so that
    // reading the files does not delay that window; the timer goes with
    // the opening window (a wrong password closes it).
    QTimer::singleShot(0, opening_.get(), [this] { StartDamageCheck(); });
}

void StartUp::StartDamageCheck() {
    // On a server no year file lies on the workstation: the server keeps
    // its own storage.
    if (check_ || dbAccess::OnServer(session_)) return;
    // Set before the check is made, so that its result cannot be overwritten by this line.
    masterChecked_ = false;
    const QString master = session_.db().path();
    check_ = std::make_unique<DamageCheck>(QStringList{master, dbAccess::SlipDbPath(session_.gNendo)},
                                           [this, master](const QString &file, const QString &damage) {
                                               if (!damage.isEmpty()) Utility::Alert(damage);
                                               // The slip file's result is told as well but does
                                               // not touch the menu. The comparison works because
                                               // the list holds the same path string as the
                                               // captured one.
                                               if (file == master) ReleaseMenu();
                                           });
}

void StartUp::HoldMenuUntilMasterChecked() {
    menu_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    menuHeld_ = true;
}

void StartUp::ReleaseMenu() {
    masterChecked_ = true;
    // The result may come before the menu is shown; then there is no cursor to restore, and the
    // flag above is enough for ShowMenu.
    if (!menuHeld_) return;
    menuHeld_ = false;
    QApplication::restoreOverrideCursor();
    if (menu_) menu_->setEnabled(true);
}

void StartUp::CloseDatabases() {
    session_.SlipDB.reset();
    session_.SettingsDB.reset();
    session_.MasterDB.reset();
}

}  // namespace zv
