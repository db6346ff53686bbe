#pragma once
// The product totals window ("商品毎集計"), opened for the item totals'
// menu titles while DaylyItemsAlt is on: ten products a page, each on two
// lines (quantity, return quantity, unit price, profit above; amount,
// return amount, assumed price below), the totals row, the print and the
// book "商品別日報" (14 columns).

#include "analysis/ProductTotalsView.h"
#include "analysis/TotalsWindow.h"

namespace zv {

class DaylyItems2_frm : public analysis::TotalsWindow {
    Q_OBJECT
public:
    explicit DaylyItems2_frm(const ScreenOpening &opening);

    static constexpr int PageRows = 10;
    // Code and name, then the seven values (the model's columns).
    QLabel *cell(int row, int column) const { return rows_[row][column]; }

protected:
    int compute(const analysis::ItemTotalsRequest &request) override;
    QStringList totalsLine() const override;
    void printResult() override;
    void exportResult() override;

private:
    analysis::ProductTotalsModel *result_;
    QLabel *rows_[PageRows][analysis::ProductTotalsModel::Columns] = {};
};

}  // namespace zv
