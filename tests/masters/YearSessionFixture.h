#pragma once
// A fiscal year's databases (see YearFixture) with the session value the
// screens, runs and records under test are given: the year fixture's
// year, office and settings, copied when it is set up, so that a test
// sets a value on its own session and passes it on.

#include "foundation/YearFixture.h"
#include "shell/DispatchRegistry.h"

namespace zv::test {

class YearSessionFixture : public YearFixture {
protected:
    void SetUp() override {
        YearFixture::SetUp();
        session = yearSession();
    }
    void TearDown() override {
        session = Session();
        YearFixture::TearDown();
    }
    // What the menu opens a screen of this year with.
    ScreenOpening opening(const QString &kind = {}) const { return {session, kind, {}}; }

    Session session;
};

}  // namespace zv::test
