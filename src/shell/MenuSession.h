#pragma once
// The menu at work: the screen, the work forms opened from it, the exit
// procedures and the dispatcher, tied together. The menu window makes one
// when it is built; the screens that talk back to the menu (the fiscal
// year switch shows the new year on it) reach it through current().

#include <QObject>
#include <memory>

class QWidget;

namespace zv {

class Dispatcher;
class ExitActions;
class MenuScreen;
class WorkForms;

class MenuSession : public QObject {
public:
    // `menuWindow` is the window that holds the screen (the screen
    // itself when it stands alone).
    MenuSession(MenuScreen *screen, QWidget *menuWindow);
    ~MenuSession() override;

    static MenuSession *current();

    MenuScreen *screen() const { return screen_; }
    QWidget *menuWindow() const { return menuWindow_; }
    WorkForms &workForms() { return *forms_; }
    ExitActions &exits() { return *exits_; }
    Dispatcher &dispatcher() { return *dispatcher_; }

    // The Space key: the next office becomes current and is shown.
    void nextOffice();

private:
    MenuScreen *screen_;
    QWidget *menuWindow_;
    std::unique_ptr<WorkForms> forms_;
    std::unique_ptr<ExitActions> exits_;
    std::unique_ptr<Dispatcher> dispatcher_;
};

}  // namespace zv
