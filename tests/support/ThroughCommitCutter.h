#pragma once
// A fixture on the server whose workstation reaches its year through a
// relay that can cut the connection at a commit (CommitCutter): `Fixture`
// opens the year, this puts the relay between it and the server.

#include "support/CommitCutter.h"
#include "support/EngineYear.h"

#include <memory>

namespace zv::test {

template <class Fixture>
class ThroughCommitCutter : public Fixture {
protected:
    TestEngine engine() const override { return TestEngine::Server; }
    void SetUp() override {
        Fixture::SetUp();
        if (!this->ready()) return;
        cutter = std::make_unique<CommitCutter>(testServer());
        this->session.MasterDB = this->connectVia(cutter->connection());
    }
    void TearDown() override {
        this->session.MasterDB.reset();
        Fixture::TearDown();
        cutter.reset();
    }
    std::unique_ptr<CommitCutter> cutter;
};

}  // namespace zv::test
