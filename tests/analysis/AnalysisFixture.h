#pragma once
// A fiscal year as the session of the tests, with the tax of the company:
// 8 % up to 30 September 2019, 10 % after it, truncated to the yen.

#include "foundation/Values.h"
#include "foundation/YearFixture.h"
#include "shell/DispatchRegistry.h"

namespace zv::test {

class AnalysisFixture : public YearFixture {
protected:
    void SetUp() override {
        YearFixture::SetUp();
        session = yearSession();  // the year the base fixture opened
        session.gTaxRateBefore = Currency(8);
        session.gTaxRateAfter = Currency(10);
        session.gTaxChangeDate = QDate(2019, 9, 30);
        session.gHsuType = 1;
        session.gHsu = 1;  // truncate
    }
    static QString code(QString typed) { return Utility::PadCode13(typed); }
    // A screen's opening for a kind, with the test's session.
    ScreenOpening opening(const QString &kind = {}) const { return ScreenOpening{session, kind, QStringLiteral("Menu")}; }

    Session session;
};

}  // namespace zv::test
