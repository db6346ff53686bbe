#pragma once
// A fiscal year's databases in a temporary folder, opened as MasterDB, with
// the company values of a year from April 2024 to March 2025.

#include "foundation/Global.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace zv::test {

class YearFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsToDefaults();
        data.makeYear(2024);
        MasterDB = data.openYear(2024);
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

    // Runs trusted SQL of the test's own rows.
    void exec(const QString &sql, const QVariantList &params = {}) { MasterDB->execute(sql, params); }
    QVariant scalar(const QString &sql, const QVariantList &params = {}) { return MasterDB->scalar(sql, params); }

    TestData data;
};

}  // namespace zv::test
