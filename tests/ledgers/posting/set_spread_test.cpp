/*
 * Checks SpreadSetAmount, which splits a set's amount over its components by weight. Shares are
 * cut to whole yen towards zero, and what is left goes to the first of the largest weights, so the
 * shares add up to the amount exactly. A fixed table pins the rounding, and a random test checks
 * the sum, the sign and the exact mirror image of a negated amount.
 */
#include "ledgers/engine/SetSpread.h"

#include <gtest/gtest.h>

#include <random>

namespace zv::ledgers {
namespace {

// The weights and the expected shares are matched by position, one per component.
struct SpreadCase {
    const char *name;
    Currency amount;
    QVector<Currency> weights;
    QVector<Currency> shares;
};

Currency yen(double v) { return Currency::fromDouble(v); }

TEST(SetSpread, SharesFollowTheWeightsAndAddUpToTheAmount) {
    // With no weights at all, 1,001 is cut to 500 twice and the 1 left over goes to the first.
    const SpreadCase cases[] = {
        {"set of A 2 x 300 and B 400 sold for 2,000", 2000, {600, 400}, {1200, 800}},
        {"three equal weights: the remainder to the first", 1000, {1, 1, 1}, {334, 333, 333}},
        {"the negated copy takes back exactly the same", -1000, {1, 1, 1}, {-334, -333, -333}},
        // 1000 x 1/7 = 142.86, x 3/7 = 428.57: 142 + 428 + 428 leaves 2 for the first largest weight
        {"the remainder goes to the largest weight", 1000, {1, 3, 3}, {142, 430, 428}},
        {"no weights at all: alike", 1001, {0, 0}, {501, 500}},
        {"a negative weight counts as none", 900, {-5, 300, 600}, {0, 300, 600}},
        {"yen fractions go with the remainder", yen(100.5), {1, 1}, {yen(50.5), 50}},
        {"one component takes all", -7, {250}, {-7}},
        {"seventeen components", 17, QVector<Currency>(17, 1), QVector<Currency>(17, 1)},
    };
    for (const SpreadCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QVector<Currency> shares = SpreadSetAmount(c.amount, c.weights);
        Currency total;
        for (const Currency &s : shares) total += s;
        EXPECT_EQ(total, c.amount);
        EXPECT_EQ(shares, c.shares);
    }
}

TEST(SetSpread, NoComponentsNoShares) { EXPECT_TRUE(SpreadSetAmount(500, {}).isEmpty()); }

TEST(SetSpread, RandomAmountsAlwaysAddUpAndNegateExactly) {
    // The fixed seed keeps the sequence the same from run to run.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> amounts(-2000000, 2000000), weights(0, 5000), sizes(1, 20);
    for (int i = 0; i < 500; ++i) {
        QVector<Currency> w(sizes(random));
        for (Currency &x : w) x = Currency(weights(random));
        // Raw units are ten-thousandths, so the factor 100 gives amounts in steps of 0.01 yen, up
        // to 20,000 either way, and the remainder often holds a fraction.
        const Currency amount = Currency::fromRaw(int64_t(amounts(random)) * 100);
        const QVector<Currency> up = SpreadSetAmount(amount, w);
        const QVector<Currency> down = SpreadSetAmount(-amount, w);
        Currency total;
        for (int k = 0; k < up.size(); ++k) {
            total += up[k];
            ASSERT_EQ(down[k], -up[k]);
            // No share may have the opposite sign of the amount, which a remainder rounded the
            // wrong way would cause.
            ASSERT_TRUE(amount.raw() >= 0 ? up[k] >= Currency() : up[k] <= Currency());
        }
        ASSERT_EQ(total, amount);
    }
}

}  // namespace
}  // namespace zv::ledgers
