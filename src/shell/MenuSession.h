#pragma once
// The menu at work: the menu window with its screen, the program's
// session, the work forms opened from it, the exit procedures and the
// dispatcher, tied together. The menu window makes one when it is built;
// the dispatcher gives it to every screen it opens (ScreenOpening::menu),
// so the screens that talk back to the menu (the fiscal-year switch makes
// its new year the menu's session and shows it) reach it from there.
// While it stands it lends the lookup window its dispatcher ("新規登録")
// and the messages that direct to a title its table.
//
// The session is the one start-up made: the dispatcher opens every
// screen with a copy of it, so changing the office or the year here
// affects the screens opened afterwards, never one already open.

#include <QObject>
#include <memory>

namespace zv {

class Dispatcher;
struct Session;
class ExitActions;
class MenuScreen;
class WorkForms;
class main_menu;

class MenuSession : public QObject {
public:
    MenuSession(main_menu &menu, MenuScreen &screen, Session &session);
    ~MenuSession() override;

    main_menu &menu() const { return menu_; }
    MenuScreen &screen() const { return screen_; }
    Session &session() const { return session_; }
    WorkForms &workForms() { return *forms_; }
    ExitActions &exits() { return *exits_; }
    Dispatcher &dispatcher() { return *dispatcher_; }

    // The Space key: the next office becomes the session's and is shown.
    void nextOffice();

private:
    main_menu &menu_;
    MenuScreen &screen_;
    Session &session_;
    std::unique_ptr<WorkForms> forms_;
    std::unique_ptr<ExitActions> exits_;
    std::unique_ptr<Dispatcher> dispatcher_;
};

}  // namespace zv
