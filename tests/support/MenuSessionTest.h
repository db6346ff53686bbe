#pragma once
// The menu of a run on a fiscal year's databases, for the tests that
// open screens through the dispatcher: year 2026 open as MasterDB with
// office 1, its folder the current one, every dialog answered by
// FakeDialogs. The work forms still open go when the test ends.

#include "foundation/Global.h"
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
        resetSettingsToDefaults();
        data.makeYear(2026);
        MasterDB = data.openYear(2026);
        MasterDB->execute(QStringLiteral("INSERT INTO Eig (Code, Namae) VALUES (1, '本社')"));
    }
    void TearDown() override {
        for (QWidget *w : session.workForms().openForms()) delete w;
        MasterDB.reset();
    }

    TestData data;
    CurrentFolder here{data.root()};
    FakeDialogs dialogs;
    main_menu menu;
    MenuSession &session = menu.Session();
};

}  // namespace zv::test
