/*
 * Draws a form's line table as empty, formatted cells, and writes single texts at addresses. Both
 * paths turn an address into zero-based bounds, shift them by the copy's offset and then write one
 * cell or a merged block. The table drawing also works out which cells lie on a line's outer edge,
 * and takes their formats from a cache that lasts as long as the object, so repeated lines and
 * later draws share them.
 */
#include "RuledLines.h"

#include "TemplateKit.h"

#include <algorithm>
#include <cstring>

namespace zv::templates {

namespace {

constexpr double DigitPoints = 10;

struct LineArea {
    lxw_row_t row, lastRow;
    lxw_col_t col, lastCol;
};

LineArea lineAreaOf(const char *at, Offset by) {
    const bool range = std::strchr(at, ':') != nullptr;
    // Rows and columns come out zero-based: "A17:A18" gives rows 16 to 17 in column 0.
    const lxw_row_t row = lxw_name_to_row(at), lastRow = range ? lxw_name_to_row_2(at) : row;
    const lxw_col_t col = lxw_name_to_col(at), lastCol = range ? lxw_name_to_col_2(at) : col;
    return {lxw_row_t(row + by.rows), lxw_row_t(lastRow + by.rows), lxw_col_t(col + by.columns),
            lxw_col_t(lastCol + by.columns)};
}

void writeArea(lxw_worksheet *sheet, const LineArea &a, const char *text, lxw_format *format) {
    // The library refuses to merge a single cell, so that case is written plainly.
    if (a.row == a.lastRow && a.col == a.lastCol)
        worksheet_write_string(sheet, a.row, a.col, text, format);
    else
        worksheet_merge_range(sheet, a.row, a.col, a.lastRow, a.lastCol, text, format);
}

}  // namespace

void writeAt(lxw_worksheet *sheet, const char *at, const char *text, lxw_format *format, Offset by) {
    writeArea(sheet, lineAreaOf(at, by), text, format);
}

lxw_format *RuledLines::format(const Look &look) {
    // A reference into the map: a new look starts as null, and the assignment below fills its
    // entry.
    lxw_format *&f = formats_[look];
    if (f) return f;
    const auto [kind, points, ruledAbove, ruledBelow] = look;
    f = addFormat(book_);
    format_set_left(f, LXW_BORDER_THIN);
    format_set_right(f, LXW_BORDER_THIN);
    if (ruledAbove) format_set_top(f, LXW_BORDER_THIN);
    if (ruledBelow) format_set_bottom(f, LXW_BORDER_THIN);
    switch (kind) {
    case LineCell::Text: break;
    case LineCell::Figure:
        format_set_align(f, LXW_ALIGN_RIGHT);
        format_set_num_format(f, FigureFormat);
        format_set_shrink(f);
        break;
    case LineCell::Centre: format_set_align(f, LXW_ALIGN_CENTER); break;
    case LineCell::Digit:
        format_set_align(f, LXW_ALIGN_CENTER);
        format_set_font_size(f, DigitPoints);
        break;
    }
    // Comes after the switch so that a given size overrides the Digit size; 0 keeps what is
    // already set.
    if (points > 0) format_set_font_size(f, points);
    return f;
}

void RuledLines::draw(lxw_worksheet *sheet, int step, int count, std::initializer_list<LineCellAt> cells, Offset by) {
    // The outer rows of the first line, over all its cells; cells stacked between them get no rule
    // across.
    lxw_row_t top = LXW_ROW_MAX, bottom = 0;
    for (const LineCellAt &c : cells) {
        const LineArea a = lineAreaOf(c.at, by);
        top = std::min(top, a.row);
        bottom = std::max(bottom, a.lastRow);
    }
    for (int line = 0; line < count; ++line) {
        const lxw_row_t lower = lxw_row_t(line * step);
        for (const LineCellAt &c : cells) {
            LineArea a = lineAreaOf(c.at, by);
            const bool everyLine = across_ == Across::EveryLine;
            const bool above = a.row == top && (everyLine || line == 0);
            const bool below = a.lastRow == bottom && (everyLine || line == count - 1);
            // The edges are tested before the area is lowered, as top and bottom belong to the
            // first line. With step 3 and count 20, "A44:B46" ends at zero-based rows 100 to 102.
            lxw_format *f = format({c.kind, c.points, above, below});
            a.row += lower;
            a.lastRow += lower;
            writeArea(sheet, a, "", f);
        }
    }
}

}  // namespace zv::templates
