#pragma once
// The start-up of the program (the menu form's load): each numbered step
// is a method, run strictly in order by Form_Load.
//   1 single instance    2 slip dates        3 (errors caught from here)
//   4 system family      5 first-run set-up  6 master database
//   7 settings source    8 opening window    9 company
//  10 slip tables       11 offices          12 settings, and what a cut
//                                              backup left in its folder
//  13 login             14 lookup windows   15 menu table
//  16 (the menu's selection, shown by the menu itself)
//  17 opening window closed                 18 tax-rate rows
//  19 menu shown, after a word when a server's workstation opens another
//     year than at its last start
// On a server's year (the workstation's row 384) no year file is set up,
// linked or checked: the connection reaches the slip tables itself.
// Once the login window is up the check of the year's files starts in the
// background; the menu takes no work until the master file is found
// sound or its damage has been told, the slip file's check goes on behind
// the menu.
// A file found damaged on the way (the master, the slip or the settings
// file, the last one also when it is read for row 384 before any file is
// open) is not written to: its repair is offered there, and the start
// begins again once it is repaired (at most dbAccess::MaxRepairs times).
// A settings file that cannot be read at all stops the start with what to
// do, never opening a year in its place; so does a workstation whose last
// start was on a server and whose settings file, repaired or not, no
// longer holds the server's row 384 (dbAccess::ServerConnection).
// Any other failure from step 3 on shows the start-up error box and ends
// the start. Form_Load never exits the process: it tells the caller how the
// start ended, and main returns the exit code.

#include "shell/WorkstationLock.h"

#include <QString>
#include <memory>

class QWidget;

namespace zv {

class main_menu;
class DamageCheck;
struct Session;

// What the start-up shows that tests answer by themselves. The dialogs
// (password, alerts, the error box) go through zv::dialogs().
class StartUpUi {
public:
    virtual ~StartUpUi() = default;
    // Shows the first-run set-up modally for the session being made; its
    // pFlg (-1 completed, 0 left).
    virtual int RunInstall(Session &session) = 0;
};

// The real set-up form.
class FormsStartUpUi : public StartUpUi {
public:
    int RunInstall(Session &session) override;
};

class StartUp {
public:
    enum class Ending {
        MenuShown,       // the menu is up; the program runs
        SecondInstance,  // another instance runs on this workstation
        SetUpLeft,       // the first-run set-up was left
        WrongPassword,
        ErrorBox,        // a failure was shown in the error box
    };

    // `session`: the session start-up makes, which the menu then works on;
    // `lockFile`: the single-instance lock of this workstation.
    StartUp(StartUpUi &ui, Session &session, const QString &lockFile = DefaultLockFile());
    // Ends the run: the resident forms, the menu and the databases go.
    ~StartUp();
    StartUp(const StartUp &) = delete;
    StartUp &operator=(const StartUp &) = delete;

    static QString DefaultLockFile();
    static int ExitCode(Ending ending);

    Ending Form_Load();
    main_menu *Menu() const { return menu_.get(); }
    // The check of the year's files, started once the login window is up.
    const DamageCheck *Check() const { return check_.get(); }

private:
    // What became of the files after a read found damage.
    enum class DamagedFiles {
        NoneFound,  // every file is sound: the error goes to the error box
        Repaired,   // the start begins again
        Told,       // a repair declined or failed, the operator told
    };

    Ending RunSteps();             // 5 to 19
    DamagedFiles RepairDamagedFiles();
    bool RefuseSecondInstance();   // 1
    void SetSlipDates();           // 2
    bool RunFirstSetUp();          // 5; false when left
    void OpenMasterDatabase();     // 6
    void ChooseSettingsSource();   // 7
    void ShowOpeningWindow();      // 8
    void ReadCompany();            // 9
    void LinkSlipTables();         // 10
    void ReadOffices();            // 11
    void ReadSettings();           // 12
    void SettleCutBackup();        // 12
    bool Login();                  // 13; false on a wrong password
    void LoadLookupWindows();      // 14
    void FillMenuTable();          // 15
    void CloseOpeningWindow();     // 17
    void ReadTaxRateRows();        // 18
    void TellAnotherYear();        // 19
    void ShowMenu();               // 19
    void StartDamageCheckOnceLoginIsUp();
    // Starts the check of the year's files unless it runs already.
    void StartDamageCheck();
    void HoldMenuUntilMasterChecked();
    void ReleaseMenu();
    void CloseDatabases();
    void RepaintOpeningWindow();

    StartUpUi &ui_;
    Session &session_;
    WorkstationLock lock_;
    std::unique_ptr<main_menu> menu_;
    std::unique_ptr<QWidget> opening_;
    std::unique_ptr<DamageCheck> check_;
    bool masterChecked_ = true;  // no check runs on a server
    bool menuHeld_ = false;
    long openedYear_ = 0;  // the year step 6 opened (on a server, the one NENDO names)
};

}  // namespace zv
