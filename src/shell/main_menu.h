#pragma once
// The menu window (caption "メニュー"): the program's start form. It shows
// the company's name followed by " 業務メニュー", the working fiscal year
// and the current office, and holds the menu table that start-up fills.
// Its screen (MenuScreen) shows the table and takes the keys; closing the
// window ends the program (MenuSession).

#include "shell/MenuTable.h"

#include <QWidget>
#include <memory>

class QLabel;

namespace zv {

class MenuScreen;
class MenuSession;
struct Session;

class main_menu : public QWidget {
    Q_OBJECT
public:
    // The menu of `session`: the session start-up made.
    explicit main_menu(zv::Session &session, QWidget *parent = nullptr);
    ~main_menu() override;

    MenuTable &Table() { return table_; }
    const MenuTable &Table() const { return table_; }
    // Both title labels: the company name and " 業務メニュー".
    void SetCompanyName(const QString &name);
    void SetNendo(long year);
    // The current office's name; `shown` false hides it with its label
    // (fewer than two offices).
    void SetOffice(const QString &name, bool shown);
    // Whether a title of the categories on the screen is exactly aMenu.
    bool ExistMenu(const QString &aMenu) const { return table_.ExistMenu(aMenu); }

    MenuScreen &Screen() const { return *screen_; }
    MenuSession &Session() const { return *session_; }

    QLabel *Title[2];
    QLabel *nendoLabel;
    QLabel *nendo;
    QLabel *eigLabel;
    QLabel *EigListBox;

protected:
    void showEvent(QShowEvent *event) override;
    // Form_Unload: the work forms are asked to close, the ledger run is
    // offered and the program ends; a work form that refuses keeps it.
    void closeEvent(QCloseEvent *event) override;

private:
    MenuTable table_;
    MenuScreen *screen_;
    std::unique_ptr<MenuSession> session_;
    bool started_ = false;
};

}  // namespace zv
