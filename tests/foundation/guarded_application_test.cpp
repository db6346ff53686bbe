/*
 * Passes throwing callables through DeliverGuarded and checks that each exception ends there as a
 * false result and one alert worded for its type, while a success keeps its true result and alerts
 * nothing.
 */
#include "foundation/GuardedApplication.h"

#include "platform/Currency.h"
#include "platform/db/DbError.h"
#include "support/FakeDialogs.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace zv::test {
namespace {

TEST(GuardedApplicationTest, AnErrorNoScreenCaughtIsToldAndGoesNoFurther) {
    FakeDialogs dialogs;
    // The first case overflows: 999999 times a raw 9999999999999 ten-thousandths is about 1.0e19
    // raw, past the signed 64-bit limit near 9.2e18.
    const struct {
        std::function<bool()> deliver;
        QString told;
    } cases[] = {
        {[]() -> bool { return (Currency(999999) * Currency::fromRaw(9999999999999)).isZero(); },
         QStringLiteral("金額が計算できる範囲を超えています。")},
        {[]() -> bool { throw db::DbError(3022, QStringLiteral("重複しています。")); },
         QStringLiteral("データベースのエラーが発生しました。（3022）\n重複しています。")},
        {[]() -> bool { throw std::invalid_argument("bad"); }, QStringLiteral("処理を続けられないエラーが発生しました。\nbad")},
    };
    for (const auto &c : cases) {
        // Emptied per case, since the comparison below expects exactly one alert.
        dialogs.alerts.clear();
        EXPECT_FALSE(DeliverGuarded(c.deliver));
        EXPECT_EQ(dialogs.alerts, QStringList{c.told});
    }
    dialogs.alerts.clear();
    EXPECT_TRUE(DeliverGuarded([] { return true; }));
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

}  // namespace
}  // namespace zv::test
