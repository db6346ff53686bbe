#pragma once
// The menu of a run on a fresh year of each engine, as start-up leaves
// it: its session on the year with office 1 (本社), its folder the
// current one, every dialog answered by FakeDialogs. The screens still
// open close when the test ends.

#include "foundation/Session.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "support/CurrentFolder.h"
#include "support/EngineYear.h"
#include "support/FakeDialogs.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace zv::test {

class MenuOnEngine : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped()) return;
        Session opened;
        opened.gNendo = opened.gLatestNendo = year().year();
        opened.gCounterNendo = 0;
        opened.gEigCode = 1;
        opened.MasterDB = open();
        opened.db().execute(QStringLiteral("INSERT INTO Eig (Code, Namae) VALUES (1, '本社')"));
        menu = std::make_unique<main_menu>(program);
        menu->Session().session() = opened;
    }
    void TearDown() override {
        if (!menu) return;
        for (QWidget *w : menu->Session().workForms().openForms()) delete w;
        menu->Session().session() = Session{};
        menu.reset();
    }

    CurrentFolder here{data.root()};
    FakeDialogs dialogs;
    Session program;  // the session the menu works on, as start-up makes it
    std::unique_ptr<main_menu> menu;
};

}  // namespace zv::test
