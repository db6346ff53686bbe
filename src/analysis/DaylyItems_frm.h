#pragma once
// The item totals window ("商品別集計") for "商品別売上集計" (kind "Uri")
// and "商品別仕入集計" (any other kind, purchases): one line per product
// and size, ten a page, with the totals line; the print and the book
// "商品別日報" (18 columns).

#include "analysis/TotalsWindow.h"

namespace zv {

class DaylyItems_frm : public analysis::TotalsWindow {
    Q_OBJECT
public:
    explicit DaylyItems_frm(const ScreenOpening &opening);

    static constexpr int PageRows = 10;
    static constexpr int Columns = analysis::ItemTotalsModel::Columns;
    QLabel *cell(int row, int column) const { return rows_[row][column]; }
    // The result shown.
    const analysis::ItemTotalsModel &result() const { return *result_; }

protected:
    int compute(const analysis::ItemTotalsRequest &request) override;
    QStringList totalsLine() const override;
    void printResult() override;
    void exportResult() override;

private:
    analysis::ItemTotalsModel *result_;
    QLabel *rows_[PageRows][Columns] = {};
};

}  // namespace zv
