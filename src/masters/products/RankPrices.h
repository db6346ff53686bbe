#pragma once
// Rank prices from rates and rates from prices. A rate up to 100 is a
// percentage of the list price; a rate above 100 is a mark-up on the
// standard purchase price.

#include "platform/Currency.h"

#include <optional>

namespace zv::products {

// The display masks of the size part's rate and price boxes.
inline constexpr const char *RateMask = "##0.00";
inline constexpr const char *PriceMask = "#,###,##0.00";

// base x rate / 100, with the price-ending rule when receipts are issued.
Currency priceFromRate(const Currency &rate, const Currency &teika, const Currency &stanka, bool receiptIssue);
// price / list price x 100; nothing when the list price is not above 0.
std::optional<Currency> rateFromPrice(const Currency &price, const Currency &teika);

}  // namespace zv::products
