#pragma once
// Stand-ins for the menu's tests: screens of later subsystems that
// record how they were opened and may hold unsaved entries that make
// them refuse to close, registered for one test only.

#include "shell/DispatchRegistry.h"
#include "shell/MenuWorkForms.h"

#include <QWidget>

namespace zv::test {

// Registers a factory for the life of the object; the screen registered
// before (a real one, when its subsystem is built) comes back afterwards.
class ScopedScreen {
public:
    ScopedScreen(QString name, ScreenFactory factory) : name_(std::move(name)), previous_(ScreenRegistry::find(name_)) {
        ScreenRegistry::add(name_, std::move(factory));
    }
    ScopedScreen(QString name, std::function<QWidget *()> factory)
        : ScopedScreen(std::move(name), [factory = std::move(factory)](const ScreenOpening &) { return factory(); }) {}
    ~ScopedScreen() {
        if (previous_) ScreenRegistry::add(name_, previous_);
        else ScreenRegistry::remove(name_);
    }
    ScopedScreen(const ScopedScreen &) = delete;
    ScopedScreen &operator=(const ScopedScreen &) = delete;

private:
    QString name_;
    ScreenFactory previous_;
};

class StandInForm : public QWidget, public WorkForm {
public:
    explicit StandInForm(QString name, const ScreenOpening &opening = {})
        : name(std::move(name)),
          kindAtLoad(opening.kind),
          openedFromAtLoad(opening.openedFrom),
          officeAtLoad(opening.session.gEigCode),
          menuAtLoad(opening.menu) {}
    bool mayClose() override {
        ++closeQuestions;
        return !unsaved;
    }

    QString name;
    QString kindAtLoad;
    QString openedFromAtLoad;
    int officeAtLoad;
    MenuSession *menuAtLoad;
    bool unsaved = false;
    int closeQuestions = 0;
};

}  // namespace zv::test
