#pragma once
// Product totals: the sales or purchase lines of an office over a date
// range, optionally of one partner, per product code (sizes together):
// quantity and amount of the sale lines (kind 0), of the return lines
// (kind 1), the average unit price, the plain average of the lines'
// assumed prices and the gross profit over lines of every kind; and the
// totals row. A range with returns only still lists its products.

#include "analysis/ItemTotals.h"

#include <QVector>
#include <array>

namespace zv::analysis {

struct ProductRow {
    QString hinCode;  // stored form
    QString hinNamae;  // the name on the product's first line by date, slip and line
    Currency suu, amount;              // kind 0
    Currency returnSuu, returnAmount;  // kind 1
    Currency assumedPrice;             // plain average of the lines' assumed prices
    Currency grossProfit;              // amount − assumed amount, every kind
    Currency assumedAmount;            // assumed amount of the kind-0 lines
    long bgr = 0, bum = 0, dai = 0, chu = 0, sho = 0;

    // The amount over the quantity; 0 for a quantity of 0.
    Currency unitPrice() const;
};

// Quantity, amount, return quantity, return amount, average unit price,
// quantity-weighted assumed price (0 when the quantities sum to 0), gross
// profit.
enum ProductSlot { PQuantity, PAmount, PReturnQuantity, PReturnAmount, PUnitPrice, PAssumedPrice, PGrossProfit, PSlots };

struct ProductTotals {
    QVector<ProductRow> rows;  // by product code
    std::array<Currency, PSlots> totals{};
    bool hasResult() const { return !rows.isEmpty(); }
};

ProductTotals buildProductTotals(db::Database &db, const ItemTotalsRequest &request);

}  // namespace zv::analysis
