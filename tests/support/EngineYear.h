#pragma once
// One fiscal year on either engine, for the tests that run on both: the
// year's files in a temporary folder, or its pair of schemas on the test
// server (named for this process and year, dropped at the end). The
// server is the one scripts/test.sh starts: its connection string is in
// ZORVEK_TEST_SERVER. Without one a server test is skipped, but under CI
// (CI=true) it fails, so the server engine is never left untested there.

#include "platform/db/Database.h"
#include "platform/db/ServerYear.h"
#include "support/TestData.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace zv::test {

enum class TestEngine { File, Server };

// The test server's connection string; empty when none was given.
QString testServer();
// Why a server test cannot run (no server given, or it does not answer);
// empty when it can.
QString serverMissing();

class EngineYear {
public:
    // The year's files go into `data`'s folder (file engine).
    EngineYear(TestEngine engine, const TestData &data, int year = 2026);
    ~EngineYear();
    EngineYear(const EngineYear &) = delete;
    EngineYear &operator=(const EngineYear &) = delete;

    TestEngine engine() const { return engine_; }
    int year() const { return year_; }
    // A new connection reaching the year's master and slip tables, as
    // a session's database does.
    db::DatabasePtr open() const;
    // The same on the server through another connection string (a relay
    // before the test server).
    db::DatabasePtr openVia(const QString &connection) const;
    // Where the year is, for another process to reach it (openYearAt).
    QString address() const;
    // The year's schemas (server).
    const db::ServerSchemas &schemas() const { return schemas_; }

private:
    TestEngine engine_;
    const TestData &data_;
    int year_;
    db::ServerSchemas schemas_;
};

// A connection to the year at an address EngineYear::address() gave.
db::DatabasePtr openYearAt(const QString &address);

// Names the instantiations "File" and "Server".
std::string engineName(const testing::TestParamInfo<TestEngine> &info);

// A fixture whose tests run once per engine, with a fresh year each.
class EngineTest : public testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override;
    EngineYear &year() { return *year_; }
    TestData data;
    db::DatabasePtr open() const { return year_->open(); }
    bool onServer() const { return GetParam() == TestEngine::Server; }

private:
    std::unique_ptr<EngineYear> year_;
};

// Skips (or, under CI, fails) the current test when no server can be
// reached; use at the top of a test that needs the server.
#define ZV_REQUIRE_SERVER()                                                        \
    do {                                                                           \
        const QString why = ::zv::test::serverMissing();                           \
        if (!why.isEmpty()) {                                                      \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))               \
                FAIL() << why.toStdString();                                       \
            GTEST_SKIP() << why.toStdString();                                     \
        }                                                                          \
    } while (0)

// Instantiates a parametrised fixture on both engines.
#define ZV_ON_BOTH_ENGINES(Fixture)                                                                          \
    INSTANTIATE_TEST_SUITE_P(Engines, Fixture,                                                               \
                             testing::Values(::zv::test::TestEngine::File, ::zv::test::TestEngine::Server), \
                             ::zv::test::engineName)

}  // namespace zv::test
