// Where the lookup windows stand in their lists, key by key: fifteen lines
// a page over lists shorter and longer than a page.
#include "foundation/ListCursor.h"

#include <Qt>
#include <gtest/gtest.h>

using namespace zv;

namespace {

using Change = ListCursor::Change;

struct Step {
    int key;
    int top, cursor;
    Change change;
};

void walk(int total, std::initializer_list<Step> steps) {
    ListCursor c(15);
    c.reset(total);
    int n = 0;
    for (const Step &s : steps) {
        SCOPED_TRACE(testing::Message() << "rows " << total << ", step " << ++n);
        EXPECT_EQ(c.move(s.key), s.change);
        EXPECT_EQ(c.top(), s.top);
        EXPECT_EQ(c.cursor(), s.cursor);
    }
}

}  // namespace

TEST(ListCursor, ArrowsMoveTheHighlightThenTheList) {
    ListCursor c(15);
    c.reset(20);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(c.move(Qt::Key_Down), Change::Highlight);
    EXPECT_EQ(c.cursor(), 14);
    // At the last line the list moves until its last row shows on line 14.
    for (int top = 1; top <= 6; ++top) {
        EXPECT_EQ(c.move(Qt::Key_Down), Change::Rows);
        EXPECT_EQ(c.top(), top);
    }
    EXPECT_EQ(c.move(Qt::Key_Down), Change::None);
    EXPECT_EQ(c.top(), 6);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(c.move(Qt::Key_Up), Change::Highlight);
    EXPECT_EQ(c.move(Qt::Key_Up), Change::Rows);
    EXPECT_EQ(c.top(), 5);
}

TEST(ListCursor, PagesStopAtTheEnds) {
    walk(40, {{Qt::Key_PageDown, 15, 0, Change::Rows},
              {Qt::Key_PageDown, 30, 0, Change::Rows},
              {Qt::Key_PageDown, 26, 0, Change::Rows},  // past the end: the last full page
              {Qt::Key_PageUp, 11, 0, Change::Rows},
              {Qt::Key_PageUp, 0, 0, Change::Rows},
              {Qt::Key_PageUp, 0, 0, Change::Rows},
              {Qt::Key_Up, 0, 0, Change::None}});
    // A list shorter than a page never moves; the highlight still may.
    walk(3, {{Qt::Key_PageDown, 0, 0, Change::Rows},
             {Qt::Key_Down, 0, 1, Change::Highlight},
             {Qt::Key_Escape, 0, 1, Change::None}});
    walk(0, {{Qt::Key_PageDown, 0, 0, Change::Rows}, {Qt::Key_PageUp, 0, 0, Change::Rows}});
}

TEST(ListCursor, ResetStartsANewListOnItsFirstRow) {
    ListCursor c(15);
    c.reset(100);
    c.move(Qt::Key_PageDown);
    c.move(Qt::Key_Down);
    c.reset(7);
    EXPECT_EQ(c.top(), 0);
    EXPECT_EQ(c.cursor(), 0);
    EXPECT_EQ(c.total(), 7);
}
