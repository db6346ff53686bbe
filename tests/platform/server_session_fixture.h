#pragma once
// A year on the test server with Eig row 1 ('before') and two
// connections to it: `db`, the workstation's, whose server session
// (`backendPid`) a test stops or ends, and `admin`, another session that
// sees what it left.

#include "platform/db/Database.h"
#include "support/EngineYear.h"

#include <gtest/gtest.h>
#include <memory>

namespace zv::test {

class ServerSessionTest : public testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_SERVER();
        year = std::make_unique<EngineYear>(TestEngine::Server, data);
        db = year->open();
        admin = year->open();
        db->execute("INSERT INTO Eig (Code, Namae) VALUES (1, 'before')");
        backendPid = db->scalar("SELECT pg_backend_pid()").toLongLong();
    }

    TestData data;
    std::unique_ptr<EngineYear> year;
    db::DatabasePtr db, admin;
    qlonglong backendPid = 0;
};

}  // namespace zv::test
