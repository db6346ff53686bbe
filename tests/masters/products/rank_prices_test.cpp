/*
 * Checks the arithmetic that turns a percentage rate into a price and a price back into a rate.
 */
#include "masters/products/RankPrices.h"

#include "support/QtPrint.h"
#include "support/CurrencyText.h"

#include <gtest/gtest.h>

using namespace zv;
using namespace zv::products;

namespace {
}  // namespace

TEST(RankPrices, PriceFromRate) {
    // With receipt set, 663 becomes 665 and 668 becomes 670, while 96 stays 96. Without it four
    // decimals are kept: 33.33% of 99.99 is 33.326667, giving 33.3267.
    const struct { const char *rate, *teika, *stanka; bool receipt; const char *price; } cases[] = {
        {"70", "1000", "0", false, "700"},
        {"66.3", "1000", "0", false, "663"},
        {"66.3", "1000", "0", true, "665"},
        {"66.8", "1000", "0", true, "670"},
        {"80", "120", "0", true, "96"},
        {"100", "1000", "500", false, "1000"},      // up to 100: of the list price
        {"100.01", "1000", "500", false, "500.05"},  // above: on the purchase price
        {"120", "1000", "0", false, "0"},
        {"120", "1000", "500", false, "600"},
        {"0", "1000", "500", false, "0"},
        {"33.33", "99.99", "0", false, "33.3267"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(priceFromRate(C(c.rate), C(c.teika), C(c.stanka), c.receipt), C(c.price)) << c.rate << " " << c.teika;
}

TEST(RankPrices, RateFromPrice) {
    EXPECT_EQ(rateFromPrice(C("850"), C("1000")), C("85"));
    // The rate is rounded to two decimals: 1 / 3 * 100 gives 33.33.
    EXPECT_EQ(rateFromPrice(C("1"), C("3")), C("33.33"));
    // A list price of zero or below has no rate, so the result is empty.
    EXPECT_EQ(rateFromPrice(C("850"), C("0")), std::nullopt);
    EXPECT_EQ(rateFromPrice(C("850"), C("-5")), std::nullopt);
    EXPECT_EQ(rateFromPrice(C("15000"), C("10")), C("150000"));  // too wide for the box: the screen refuses it
}
