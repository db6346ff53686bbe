/*
 * Finds the size and product of a slip line, fills in what is shown with them, and picks a unit
 * price from the first rule that applies. The decision records which rule that was, so callers can
 * tell a price of 0 from no offer. FirstQuantityFor then turns a decision into the first quantity
 * and amounts. The only lasting state is in the database, which is only read.
 */
#include "slips/entry/UnitPriceDecision.h"

#include "foundation/Values.h"
#include "masters/products/ProductRecords.h"
#include "platform/db/Recordset.h"
#include "slips/entry/LineProductEntry.h"

namespace zv::slips {

namespace {

// Prices as the line shows and keeps them.
Currency shownPrice(const Currency &c) { return c.rounded(2, RoundMode::HalfAwayZero); }

// An empty result means no row was found; a stored price of 0 is returned as a price and stops the
// search for another.
std::optional<Currency> rememberedPrice(db::Database &db, const PriceQuestion &q, const QString &hin, const QString &siz) {
    const QString sql = q.customerSide
                            ? QStringLiteral("SELECT Tanka FROM Tka WHERE TorCode=? AND HinCode=? AND SizCode=?")
                            : QStringLiteral("SELECT Tanka FROM Ska WHERE SirCode=? AND HinCode=? AND SizCode=?");
    auto rs = db.openRecordset(sql, {qlonglong(q.partnerCode), hin, siz});
    if (rs.eof()) return std::nullopt;
    return rs.currency(QStringLiteral("Tanka"));
}

// The customer's rank for the maker: only the maker's own row counts. A
// rank outside 1 to 5 names no price and is read as rank 1 (A).
int makerRank(db::Database &db, long torCode, qint64 makCode) {
    auto rs = db.openRecordset(QStringLiteral("SELECT Rank FROM Rk1 WHERE TorCode=? AND MakCode=?"),
                                      {qlonglong(torCode), makCode});
    if (rs.eof()) return 1;
    const qint64 rank = rs.integer(QStringLiteral("Rank"));
    return rank >= 1 && rank <= products::Ranks ? int(rank) : 1;
}

}  // namespace

PriceSettings PriceSettings::fromSettings(const Settings &settings) {
    PriceSettings s;
    s.costPriceCustomer = settings.gCostPriceCustomer;
    s.costPriceRate = settings.gCostPriceRate;
    s.extendedProductList = settings.gExtendedProductList != 0;
    // Both settings are needed: line remarks switched on and slip layout 12.
    s.listPriceInRemark = settings.gLineRemarks != 0 && settings.gSlipLayout == 12;
    return s;
}

PriceDecision DecideUnitPrice(db::Database &db, const PriceQuestion &q, const PriceSettings &s) {
    PriceDecision d;
    QString hinCode = q.hinCode;
    QString sizCode = q.sizCode;
    const QString hin = Utility::PadCode13(hinCode);
    const QString siz = Utility::PadCode13(sizCode);

    // The product is looked up only when the size exists. If either is missing, the decision goes
    // back with found false and no price proposed.
    const auto size = products::findSiz(db, hin, siz);
    const auto product = size ? products::findHin(db, hin) : std::nullopt;
    if (!product) return d;

    d.found = true;
    d.sizNamae = size->Namae;
    const Currency standardPurchase = size->STanka;
    const Currency listPrice = size->Teika;
    d.referencePrice = shownPrice(q.customerSide ? standardPurchase : listPrice);
    if (s.extendedProductList) d.hinTip = ProductTipText(product->Namae, product->PNamae, product->Kata);
    if (s.listPriceInRemark) d.listPriceRemark = listPrice;

    // The names, reference price and remark are already filled in at this point, so they are given
    // even when no price is offered.
    if (!q.currentUnitPrice.isZero()) return d;  // the line keeps its price

    Currency price;
    // With a standard purchase price of 1,000 and a rate of 0.85, a purchase line is offered 850,
    // and a sale to the cost-price customer 1,000. This comes before the partner test, so a
    // purchase line gets its price even with no partner chosen.
    if (s.costPriceCustomer != 0 && !standardPurchase.isZero() &&
        (!q.customerSide || q.partnerCode == s.costPriceCustomer)) {
        d.source = PriceSource::CostPrice;
        price = q.customerSide ? standardPurchase : standardPurchase * s.costPriceRate;
    } else if (q.partnerCode <= 0) {
        d.source = PriceSource::NoPartner;
        // Returns before any price is set; the lookups below need a real partner code.
        return d;
    } else if (const auto remembered = rememberedPrice(db, q, hin, siz)) {
        d.source = PriceSource::Remembered;
        price = *remembered;
    } else if (!q.customerSide) {
        d.source = PriceSource::StandardPurchase;
        price = standardPurchase;
    } else {
        d.source = PriceSource::RankPrice;
        d.rank = makerRank(db, q.partnerCode, product->MakCode);
        // Ranks count from 1 and the array from 0: rank 3 reads Uri[2]. makerRank keeps the rank
        // within range.
        price = size->Uri[d.rank - 1];
    }
    d.unitPrice = shownPrice(price);
    return d;
}

// The amounts are those of one piece even when the quantity is left at 0. They start from prices
// already rounded to two decimals: 10.495 is offered as 10.50, which gives 11 in whole yen or
// 10.50 with two decimals.
FirstQuantity FirstQuantityFor(const PriceDecision &d, bool blankQuantity, bool twoDecimalAmounts) {
    FirstQuantity f;
    f.quantity = blankQuantity ? Currency(0) : Currency(1);
    f.referenceAmount = d.referencePrice.rounded(0, RoundMode::HalfAwayZero);
    f.amount = d.unitPrice.rounded(twoDecimalAmounts ? 2 : 0, RoundMode::HalfAwayZero);
    return f;
}

}  // namespace zv::slips
