// Saves new sales slips through the slip store in the year of the test
// that started it (support/Workers.h).
#include "slips/entry/SlipFixture.h"
#include "support/Workers.h"

#include "foundation/SlipCounters.h"
#include "slips/entry/SlipRegister.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

class SalesSlipSaver : public test::SlipFixture {};

TEST_F(SalesSlipSaver, SavesNewSalesSlips) {
    ASSERT_TRUE(joined()) << "ZORVEK_JOIN_YEAR names no year";
    for (int i = 0; i < test::workers::SlipsSaved; ++i) {
        const slips::RegisterResult r = store(draft("Dur", Utility::LastSlipNo(session.db(), "Dur", 1), {"1", "2"}));
        ASSERT_TRUE(r.saved) << r.message.toStdString();
    }
}

}  // namespace
