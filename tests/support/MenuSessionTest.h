#pragma once
// The menu of a run on a fiscal year's databases, for the tests that
// open screens through the dispatcher: the menu's session has year 2026
// open as MasterDB with office 1, its folder the current one, every
// dialog answered by FakeDialogs. The work forms still open go when the
// test ends.

#include "foundation/Session.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/TestData.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace zv::test {

class MenuSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.makeYear(2026);
        Session year;  // office 1, every setting at its default
        year.MasterDB = data.openYear(2026);
        year.db().execute(QStringLiteral("INSERT INTO Eig (Code, Namae) VALUES (1, '本社')"));
        session.session() = year;
    }
    void TearDown() override {
        for (QWidget *w : session.workForms().openForms()) delete w;
        session.session().MasterDB.reset();
    }

    TestData data;
    CurrentFolder here{data.root()};
    FakeDialogs dialogs;
    Session program;  // what start-up would have made
    main_menu menu{program};
    MenuSession &session = menu.Session();
    // The menu's session: the year and office the screens open with.
    Session &running() const { return session.session(); }
};

}  // namespace zv::test
