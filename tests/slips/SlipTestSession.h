#pragma once
// The session the slip tests hand to the screens, stores and prints they
// drive: a fiscal year from April 2024 to March 2025 in Western years,
// office 1, every setting at its default.

#include "foundation/Session.h"

namespace zv::test {

inline Session slipTestSession(const db::DatabasePtr &year) {
    Session s;
    s.MasterDB = year;
    s.gNendo = 2024;
    s.gLatestNendo = 2024;
    s.gFiscalStartMonth = 4;
    s.gFiscalEndMonth = 3;
    s.gFiscalStartDate = QStringLiteral("2024/04/01");
    s.gFiscalEndDate = QStringLiteral("2025/03/31");
    s.gCompanySime = 31;
    s.gCalendarMode = 2;
    s.gEigCode = 1;
    return s;
}

}  // namespace zv::test
