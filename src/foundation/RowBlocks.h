#pragma once
// The rows of a list that its query reads by position (a count first,
// then LIMIT and OFFSET), held a block at a time for the model over them:
// a row not held brings in the block around it (the row just after the
// block held, the block from it on, which may be read longer), so the
// pages shown near one another cost one read and a list of any length
// holds one block.

#include <QVector>
#include <algorithm>
#include <functional>
#include <utility>

namespace zv {

template <class Row>
class RowBlocks {
public:
    // Reads up to `count` rows from row `first` (from 0) on.
    using Reader = std::function<QVector<Row>(int first, int count)>;

    // Blocks of `blockRows` rows: a list shown a page at a time reads at
    // least a page. A list read on forwards reads `readOnRows` at a time
    // (several pages, say, so that paging on reads for few of them).
    explicit RowBlocks(int blockRows = 64) : RowBlocks(blockRows, blockRows) {}
    RowBlocks(int blockRows, int readOnRows) : blockRows_(blockRows), readOnRows_(readOnRows) {}

    // A new list read by `read`; nothing held yet.
    void reset(Reader read) {
        read_ = std::move(read);
        rows_.clear();
        first_ = 0;
    }
    // Row `row`; nullptr when the query gives no such row.
    const Row *at(int row) const {
        if (row < first_ || row >= first_ + rows_.size()) {
            if (!read_ || row < 0) return nullptr;
            // A list read on forwards reads each row once.
            const bool next = !rows_.isEmpty() && row == first_ + rows_.size();
            first_ = next ? row : std::max(0, row - blockRows_ / 2);
            rows_ = read_(first_, next ? readOnRows_ : blockRows_);
        }
        const int index = row - first_;
        return index < rows_.size() ? &rows_[index] : nullptr;
    }

private:
    int blockRows_, readOnRows_;
    Reader read_;
    mutable int first_ = 0;
    mutable QVector<Row> rows_;
};

}  // namespace zv
