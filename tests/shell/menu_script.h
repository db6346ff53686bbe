#pragma once
// A stand-in work form for the menu's tests: a screen of a later
// subsystem that records how it was opened and may hold unsaved entries
// that make it refuse to close.

#include "foundation/Global.h"
#include "shell/MenuWorkForms.h"

#include <QWidget>

namespace zv::test {

class StandInForm : public QWidget, public WorkForm {
public:
    explicit StandInForm(QString name) : name(std::move(name)), kindAtLoad(CurrentKind), openedFromAtLoad(OpenedFrom) {}
    bool mayClose() override {
        ++closeQuestions;
        return !unsaved;
    }

    QString name;
    QString kindAtLoad;
    QString openedFromAtLoad;
    bool unsaved = false;
    int closeQuestions = 0;
};

}  // namespace zv::test
