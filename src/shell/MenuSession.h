#pragma once
// The menu at work: the menu window with its screen, the work forms
// opened from it, the exit procedures and the dispatcher, tied together.
// The menu window makes one when it is built; the screens that talk back
// to the menu (the fiscal-year switch shows the new year on it) reach it
// through current().

#include <QObject>
#include <memory>

namespace zv {

class Dispatcher;
class ExitActions;
class MenuScreen;
class WorkForms;
class main_menu;

class MenuSession : public QObject {
public:
    MenuSession(main_menu &menu, MenuScreen &screen);
    ~MenuSession() override;

    static MenuSession *current();

    main_menu &menu() const { return menu_; }
    MenuScreen &screen() const { return screen_; }
    WorkForms &workForms() { return *forms_; }
    ExitActions &exits() { return *exits_; }
    Dispatcher &dispatcher() { return *dispatcher_; }

    // The Space key: the next office becomes current and is shown.
    void nextOffice();

private:
    main_menu &menu_;
    MenuScreen &screen_;
    std::unique_ptr<WorkForms> forms_;
    std::unique_ptr<ExitActions> exits_;
    std::unique_ptr<Dispatcher> dispatcher_;
};

}  // namespace zv
