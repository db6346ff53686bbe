#pragma once
// Leaving the program from the menu, and the ledger run offered before
// the functions that read posted totals. With LeaderOnlyLedger on, only
// the workstation with a file named "leader" in its current folder runs
// the ledger at exit and is offered it.
//
// Before the program ends, every open work form is asked whether it may
// close (its own rule for unsaved entries); a form that refuses keeps the
// program running.

#include <QString>

class QWidget;

namespace zv {

class WorkForms;
struct Session;

class ExitActions {
public:
    // The exit procedures of the menu working on `session`.
    ExitActions(Session &session, WorkForms &forms, QWidget *menuWindow);

    // Esc on the menu: "終了しますか？"; on "はい" the work forms are
    // closed, the ledger runs where IsLedgerPC allows, and the program
    // ends. Returns true when the program ended.
    bool DoEndingAction();
    // Where IsLedgerPC allows: "台帳処理を実行しますか?", and on "はい"
    // the ledger run. The caller goes on with its work either way. Before
    // a menu title the question names the title and what the run does, so
    // it is not taken for the title's own work.
    void OfferLedgerRun(const QString &beforeTitle = {});
    bool IsLedgerPC() const;
    // "日次確定": the ledger run on any workstation, then the end.
    // Returns true when the program ended.
    bool LedgerRunAndExit();
    // The menu window is being closed: the work forms are asked to close
    // (false: one refused, the menu stays), the ledger run is offered,
    // and the program ends.
    bool menuClosing();

    // Asks the work forms to close (every one but the menu window and
    // `keep`); false when one refused.
    bool closeWorkForms(QWidget *keep = nullptr);
    // Closes the session's MasterDB, SlipDB and SettingsDB.
    void closeDatabases();
    // Closes the databases, sets the normal pointer and ends the program:
    // the application's event loops are left, or what the services at
    // work do instead (Services::programEnd).
    void endProgram();
    bool ended() const { return ended_; }

private:
    Session &session_;
    WorkForms &forms_;
    QWidget *menuWindow_;
    bool ended_ = false;
};

}  // namespace zv
