#pragma once
// The figures of the product information window for one slip line: the
// size's list and rank prices, the line's purchase and sale prices with
// the gross margin, the average rebate of the other side's partner prices
// and the margin with it, the stock on hand in the office, and whether
// the size is a set. Prices come from the line's numbers, not its boxes.

#include "foundation/Session.h"
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace zv::slips {

struct ProductInfoQuestion {
    QString hinCode;
    QString sizCode;
    bool customerSide = true;  // the rebate then comes from the suppliers' prices
    Currency purchasePrice;
    Currency salePrice;
    bool noStockKept = false;
    int closingDay = 0;  // the partner's; 0 for the company's
    QDate slipDate;
    int office = 0;
};

struct ProductInfoFigures {
    std::optional<Currency> teika;
    std::array<std::optional<Currency>, 5> ranks{};
    std::optional<Currency> rebate;
    std::optional<Currency> profit;
    std::optional<Currency> profitRate;  // percent
    std::optional<Currency> profitWithRebate;
    std::optional<Currency> rateWithRebate;  // percent
    std::optional<Currency> stock;
    bool stockHidden = false;  // the product keeps no stock
    bool setProduct = false;
};

ProductInfoFigures ProductInfoOf(const Session &session, const ProductInfoQuestion &q);

}  // namespace zv::slips
