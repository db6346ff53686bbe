/*
 * Tracks the first visible row and the highlighted line separately, without touching any widget;
 * the Change returned tells the window what to redraw. Call reset for each new list, as move
 * relies on its total.
 */
#include "foundation/ListCursor.h"

#include <Qt>
#include <algorithm>

namespace zv {

void ListCursor::reset(int total) {
    total_ = total;
    top_ = 0;
    cursor_ = 0;
}

ListCursor::Change ListCursor::move(int key) {
    // The list moves on only while rows lie beyond the last full page.
    const int lastTop = total_ - (lines_ - 1);
    switch (key) {
    case Qt::Key_Up:
        if (cursor_ > 0) {
            --cursor_;
            return Change::Highlight;
        }
        // The highlight is already on the top line and stays there while the rows slide under it.
        if (top_ > 0) {
            --top_;
            return Change::Rows;
        }
        return Change::None;
    case Qt::Key_Down:
        if (cursor_ < lines_ - 1) {
            ++cursor_;
            return Change::Highlight;
        }
        if (top_ < lastTop) {
            ++top_;
            return Change::Rows;
        }
        return Change::None;
    case Qt::Key_PageUp: top_ = std::max(top_ - lines_, 0); return Change::Rows;
    case Qt::Key_PageDown:
        // For a short list lastTop is negative, such as -6 for 3 rows on 10 lines, and the maximum
        // keeps top at 0.
        top_ = top_ < lastTop ? top_ + lines_ : std::max(lastTop, 0);
        return Change::Rows;
    default: return Change::None;
    }
}

bool isLookupKey(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter: return true;
    default: return false;
    }
}

}  // namespace zv
