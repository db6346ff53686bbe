// The blocks a paged list reads: a page where it opens or jumps to, the
// longer block when it is read on forwards, nothing for a row it holds.

#include "foundation/RowBlocks.h"

#include <gtest/gtest.h>
#include <QVector>
#include <utility>

namespace zv {
namespace {

// A list of 1,000 rows (row n holds n) that notes each read as (first, count).
struct NotedList {
    QVector<std::pair<int, int>> reads;
    RowBlocks<int> blocks{15, 60};
    NotedList() {
        blocks.reset([this](int first, int count) {
            reads.push_back({first, count});
            QVector<int> rows;
            for (int row = first; row < first + count && row < 1000; ++row) rows << row;
            return rows;
        });
    }
};

TEST(RowBlocksTest, ReadingOnForwardsReadsTheLongerBlockAndAJumpReadsAPage) {
    const struct {
        const char *what;
        QVector<int> rowsAsked;
        QVector<std::pair<int, int>> reads;
    } cases[] = {
        {"the first page", {0, 14}, {{0, 15}}},
        {"paging on from the top", {0, 15, 29, 30, 74, 75, 134}, {{0, 15}, {15, 60}, {75, 60}}},
        {"a jump into the list, then on", {500, 507, 508, 567}, {{493, 15}, {508, 60}}},
        {"a jump back before the block held", {0, 15, 5}, {{0, 15}, {15, 60}, {0, 15}}},
        {"the list's end", {990, 998, 999}, {{983, 15}, {998, 60}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        NotedList list;
        for (const int row : c.rowsAsked) {
            const int *held = list.blocks.at(row);
            ASSERT_NE(held, nullptr) << row;
            EXPECT_EQ(*held, row);
        }
        EXPECT_EQ(list.reads, c.reads);
    }
}

TEST(RowBlocksTest, ARowPastTheListsEndIsNone) {
    NotedList list;
    ASSERT_NE(list.blocks.at(999), nullptr);
    EXPECT_EQ(list.blocks.at(1000), nullptr);
}

}  // namespace
}  // namespace zv
