#pragma once
// A fiscal year opened as MasterDB with the tax of the company: 8 % up to
// 30 September 2019, 10 % after it, truncated to the yen.

#include "foundation/Values.h"
#include "foundation/YearFixture.h"

namespace zv::test {

class AnalysisFixture : public YearFixture {
protected:
    void SetUp() override {
        YearFixture::SetUp();
        gTaxRateBefore = Currency(8);
        gTaxRateAfter = Currency(10);
        gTaxChangeDate = QDate(2019, 9, 30);
        gHsuType = 1;
        gHsu = 1;  // truncate
    }
    static QString code(QString typed) { return Utility::PadCode13(typed); }
};

}  // namespace zv::test
