#pragma once
// What the product totals window, its print and its book show: a
// product's two lines of values, the totals row, the print of nine
// columns and the book "商品別日報" of fourteen.

#include "analysis/ItemTotalsView.h"
#include "analysis/ProductTotals.h"

namespace zv::analysis {

// Headings of the seven values in the window's order: quantity, amount,
// return quantity, return amount, unit price, assumed price, profit.
QStringList productHeadings(bool sales);
// The seven value texts of a product in the same order.
QStringList productTexts(const ProductRow &row);
// The seven texts of the totals row.
QStringList productTotalsTexts(const ProductTotals &totals);

class ProductTotalsPrint : public PrintOwner {
public:
    ProductTotalsPrint(const Session &session, const ProductTotals &totals, bool sales, const ItemInputs &inputs);
    // Builds a fresh print job (rows, columns, layout).
    void prepare();
    PrintJobState &job() { return job_; }
    QVariant alpha(int index) override;

private:
    Session session_;
    PrintJobState job_;
    const ProductTotals &totals_;
    bool sales_;
    ItemInputs inputs_;
};

bool writeProductBook(const ProductTotals &totals, bool sales);

}  // namespace zv::analysis
