#pragma once
// Stand-ins for the menu's tests: screens of later subsystems that
// record how they were opened and may hold unsaved entries that make
// them refuse to close, registered for one test only.

#include "shell/DispatchRegistry.h"
#include "shell/MenuWorkForms.h"
#include "support/ScopedScreen.h"

#include <QWidget>

namespace zv::test {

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
