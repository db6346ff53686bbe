/*
 * Converts between a rank's rate and its price.
 */
#include "masters/products/RankPrices.h"

#include "foundation/Tax.h"

namespace zv::products {

Currency priceFromRate(const Currency &rate, const Currency &teika, const Currency &stanka, bool receiptIssue) {
    // Exactly 100 still uses the list price. Rate 80 on list price 1000 gives 800; rate 120 on
    // purchase price 500 gives 600.
    const Currency base = rate <= Currency(100) ? teika : stanka;
    const Currency price = base * rate / Currency(100);
    return receiptIssue ? Utility2::RoundPrice(price) : price;
}

std::optional<Currency> rateFromPrice(const Currency &price, const Currency &teika) {
    if (teika <= Currency(0)) return std::nullopt;
    return price / teika * Currency(100);
}

}  // namespace zv::products
