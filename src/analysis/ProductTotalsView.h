#pragma once
// What the product totals window, its print and its book show: a
// product's two lines of values, the totals row, the print of nine
// columns and the book "商品別日報" of fourteen.

#include "analysis/ItemTotalsView.h"
#include "analysis/ProductTotals.h"

#include <QAbstractTableModel>

namespace zv::analysis {

// Headings of the seven values in the window's order: quantity, amount,
// return quantity, return amount, unit price, assumed price, profit.
QStringList productHeadings(bool sales);
// The product totals as the window lists them: the rows as built, and
// nine columns: product code, name, then the seven values in the order
// above, each text made when its row is shown.
class ProductTotalsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int Columns = 2 + PSlots;

    explicit ProductTotalsModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    // Where slips take decimal quantities (`decimalQuantities`), the
    // quantities show their tenth.
    void setTotals(ProductTotals totals, bool decimalQuantities = false);
    const ProductTotals &totals() const { return totals_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    ProductTotals totals_;
    bool decimals_ = false;
};
// The seven texts of the totals row; quantities with their tenth where
// slips take decimal quantities.
QStringList productTotalsTexts(const ProductTotals &totals, bool decimalQuantities = false);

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

// The book of the product totals; quantities shown with their tenth where
// slips take decimal quantities.
bool writeProductBook(const ProductTotals &totals, bool sales, bool decimalQuantities = false);

}  // namespace zv::analysis
