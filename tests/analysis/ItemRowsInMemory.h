#pragma once
// Item totals of rows a test makes, read as the window, the print and the
// book read a stored result's; and every row of a result, read in one
// pass.

#include "analysis/ItemTotals.h"

#include <QVector>
#include <utility>

namespace zv::test {

class ItemRowsInMemory : public analysis::ItemRowSource {
public:
    explicit ItemRowsInMemory(QVector<analysis::ItemRow> rows) : rows_(std::move(rows)) {}
    void read(int first, int count, const analysis::ItemRowVisitor &fn) const override {
        for (int i = first; i < first + count; ++i) fn(rows_.at(i));
    }

private:
    QVector<analysis::ItemRow> rows_;
};

// The result of `rows` with the totals line `totals`.
inline analysis::ItemTotals itemTotalsOf(QVector<analysis::ItemRow> rows, const analysis::TotalsLine &totals = {}) {
    analysis::ItemTotals t;
    t.totals = totals;
    t.rowCount = int(rows.size());
    t.rows = std::make_shared<ItemRowsInMemory>(std::move(rows));
    return t;
}

inline QVector<analysis::ItemRow> allRows(const analysis::ItemTotals &totals) {
    QVector<analysis::ItemRow> rows;
    totals.read(0, totals.rowCount, [&rows](const analysis::ItemRow &r) { rows << r; });
    return rows;
}

}  // namespace zv::test
