#pragma once
// Where a lookup window stands in its list: the list's first row on screen
// (top), the highlighted screen line (cursor) and the rows in all, moved by
// the arrow and page keys the way both lookup windows move:
//   Up / Down        the highlight one line; at the edge the list one row
//   PageUp           a page back (to the first row at most)
//   PageDown         a page on; near the end, to the last full page
// The cursor stays on its screen line when the list moves under it.

namespace zv {

class ListCursor {
public:
    explicit ListCursor(int lines) : lines_(lines) {}

    // What a move changed, so the window redraws only that.
    enum class Change { None, Highlight, Rows };

    // A new list of `total` rows, shown from its first row, highlight on top.
    void reset(int total);
    // Moves by Qt::Key_Up, Key_Down, Key_PageUp or Key_PageDown (others: None).
    Change move(int key);

    int top() const { return top_; }
    int cursor() const { return cursor_; }
    int total() const { return total_; }
    int lines() const { return lines_; }

private:
    int lines_;
    int total_ = 0;
    int top_ = 0;
    int cursor_ = 0;
};

// The keys a lookup window's reading box hands to the window rather than
// to its text: the moves above, Esc and Return (Enter).
bool isLookupKey(int key);

}  // namespace zv
