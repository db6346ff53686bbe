#pragma once
// The unit price a slip line is offered once its product and size are
// known. The first rule that gives a price wins:
//   1. cost-price rule (setting CostPriceCustomer not 0, the size's
//      standard purchase price not 0): every purchase line gets that price
//      times CostPriceRate; a sale to the cost-price customer gets the
//      standard purchase price itself;
//   2. no partner chosen, or the one-time partner: nothing is offered;
//   3. the partner's remembered price (Tka for customers, Ska for
//      suppliers), also when it is 0;
//   4. supplier without a remembered price: the standard purchase price;
//   5. customer without a remembered price: the rank price Uri1 to Uri5,
//      the rank being the customer's rank for the product's maker (1 when
//      it has none).
// A line that already has a unit price keeps it; the size name and the
// reference price are given on every call. Every price is offered rounded
// to two decimals, as the line shows and keeps it.

#include "foundation/Session.h"
#include "platform/Currency.h"

#include <QString>
#include <optional>

namespace zv::slips {

struct PriceSettings {
    long costPriceCustomer = 0;   // 0: the cost-price rule is off
    Currency costPriceRate;       // 0.85 for 85 percent
    bool extendedProductList = false;
    bool listPriceInRemark = false;  // line remarks with slip layout 12
    static PriceSettings fromSettings(const Settings &settings);
};

struct PriceQuestion {
    bool customerSide = true;
    long partnerCode = 0;       // 0 none chosen, -1 the one-time partner
    QString hinCode;            // as typed or stored
    QString sizCode;
    Currency currentUnitPrice;  // the line's price; any price but 0 is kept
};

enum class PriceSource {
    Kept,              // the line keeps the price it has
    NoPartner,         // nothing offered: no partner, or the one-time partner
    CostPrice,
    Remembered,
    StandardPurchase,
    RankPrice,
};

struct PriceDecision {
    bool found = false;         // product and size exist together
    QString sizNamae;
    Currency referencePrice;    // customer side: standard purchase price; supplier side: list price
    QString hinTip;             // with ExtendedProductList: name, print name, ":" and model
    std::optional<Currency> listPriceRemark;  // list price for the line's remark
    PriceSource source = PriceSource::Kept;
    Currency unitPrice;         // the price offered, when proposes()
    int rank = 0;               // the rank that chose a rank price

    bool proposes() const { return source != PriceSource::Kept && source != PriceSource::NoPartner; }
};

PriceDecision DecideUnitPrice(db::Database &db, const PriceQuestion &question, const PriceSettings &settings);

// What an offered price brings to a line that has no quantity yet: one
// piece (no quantity with invoice layout 12), and the reference amount and
// amount of one piece.
struct FirstQuantity {
    Currency quantity;
    Currency referenceAmount;  // whole yen
    Currency amount;           // whole yen, or two decimals with TwoDecimalAmounts
};
FirstQuantity FirstQuantityFor(const PriceDecision &decision, bool blankQuantity, bool twoDecimalAmounts);

}  // namespace zv::slips
