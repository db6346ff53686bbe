#pragma once
// A fiscal year's databases opened as MasterDB, with the company values of
// a year from April 2024 to March 2025: files in a temporary folder, or,
// for a fixture run on both engines (OnBothEngines), the year's schemas
// on the test server.

#include "foundation/Global.h"
#include "support/EngineYear.h"
#include "support/TestData.h"

#include <gtest/gtest.h>
#include <memory>

namespace zv::test {

// The product and size the item tests store their rows under, and the
// fiscal year's months in order.
inline const QString Hin = QStringLiteral("0000000001234");
inline const QString Siz = QStringLiteral("0000000000001");
inline constexpr int FiscalMonths[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};

class YearFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsToDefaults();
        if (engine() == TestEngine::Server) ZV_REQUIRE_SERVER();
        if (joined()) {
            MasterDB = openYearAt(qEnvironmentVariable("ZORVEK_JOIN_YEAR"));
        } else {
            year_ = std::make_unique<EngineYear>(engine(), data, 2024);
            MasterDB = year_->open();
        }
        gNendo = 2024;
        gFiscalStartMonth = 4;
        gFiscalEndMonth = 3;
        gFiscalStartDate = QStringLiteral("2024/04/01");
        gFiscalEndDate = QStringLiteral("2025/03/31");
        gCompanySime = 31;
        gCalendarMode = 2;
        gEigCode = 1;
    }
    void TearDown() override { MasterDB.reset(); }

    // The engine the year is on.
    virtual TestEngine engine() const { return TestEngine::File; }
    // False when SetUp stopped short (no server to run on).
    bool ready() const { return MasterDB != nullptr; }
    // Another connection to the year, as another workstation has.
    db::DatabasePtr connectAgain() const { return year_->open(); }
    // Where the year is, for a test program started as another workstation:
    // with this in ZORVEK_JOIN_YEAR its fixtures work in this year instead
    // of making one.
    QString yearAddress() const { return year_->address(); }
    static bool joined() { return qEnvironmentVariableIsSet("ZORVEK_JOIN_YEAR"); }

    // Runs trusted SQL of the test's own rows.
    void exec(const QString &sql, const QVariantList &params = {}) { MasterDB->execute(sql, params); }
    QVariant scalar(const QString &sql, const QVariantList &params = {}) { return MasterDB->scalar(sql, params); }

    TestData data;

private:
    std::unique_ptr<EngineYear> year_;
};

// A year fixture whose TEST_P tests run once on each engine.
template <class Fixture>
class OnBothEngines : public Fixture, public testing::WithParamInterface<TestEngine> {
protected:
    TestEngine engine() const override { return this->GetParam(); }
};

}  // namespace zv::test
