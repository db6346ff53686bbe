#pragma once
// A fixture that starts the real program on a desktop of its own (a
// notebook's screen with a window manager) over a year of today's fiscal
// year, logs in and walks it by keys.

#include "display/ObservedProgram.h"
#include "display/OperatorWalk.h"
#include "display/RealDisplay.h"
#include "platform/db/Database.h"
#include "support/TestData.h"

#include <gtest/gtest.h>
#include <memory>

namespace zv::test {

class ProgramOnTheDesktop : public ::testing::Test {
protected:
    // The year's files, its accounting period set to this fiscal year; the
    // fixture's own rows go in through the connection returned.
    db::DatabasePtr makeYearOfToday() {
        data.makeYear(year);
        db::DatabasePtr db = data.openYear(year);
        db->execute(QStringLiteral("UPDATE Com SET SKai = ?, EKai = ?"),
                    {QString::number(year) + QStringLiteral("0401"), QString::number(year + 1) + QStringLiteral("0331")});
        return db;
    }
    void startProgram() {
        program = std::make_unique<ObservedProgram>(display, data.file(QStringLiteral("home")), data.root());
        ASSERT_EQ(program->start(), QString());
        walker.menu.started();
        ASSERT_NO_FATAL_FAILURE(walk(login));
    }
    void walk(const Walk &steps) { walker.walk(*program, steps); }
    void endProgram() {
        ASSERT_NO_FATAL_FAILURE(walk(programEnded));
        EXPECT_TRUE(program->endedWell()) << program->diagnostics().toStdString();
    }

    const int year = fiscalYearOfToday();
    TestData data;
    RealDisplay display{data.file(QStringLiteral("home"))};
    std::unique_ptr<ObservedProgram> program;
    Walker walker{display};
};

}  // namespace zv::test
