#include "TemplateKit.h"

#include <cmath>
#include <compare>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace zv::templates {

namespace {

constexpr const char *FontName = "IPAPGothic";
constexpr double FontSize = 9;
constexpr uint8_t PaperA4 = 9;
constexpr double A4Width = 595.3, A4Height = 841.9;  // points
constexpr double SideMargin = 0.4, EndMargin = 0.5;  // inches, left and right, top and bottom
constexpr double WidthOfDefaultColumn = 64;          // points, a column given no width

lxw_format *baseFormat(lxw_workbook *book) {
    lxw_format *f = workbook_add_format(book);
    format_set_font_name(f, FontName);
    format_set_font_size(f, FontSize);
    format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    return f;
}

// A column's width in the sheet's unit, the digit of the book's own font,
// for a column `points` wide. The library keeps a width as a whole number
// of pixels of a seven-pixel digit with five pixels of padding above one
// digit, and the office suite prints a pixel as a point (the book's font
// is drawn at eleven points, whose digit is seven points wide).
double widthFor(double points) {
    const double pixels = std::round(points);
    return pixels >= 12 ? (pixels - 5) / 7 : pixels / 12;
}

}  // namespace

PageRoom pageRoom(bool landscape) {
    const double across = (landscape ? A4Height : A4Width) - 2 * 72 * SideMargin;
    const double down = (landscape ? A4Width : A4Height) - 2 * 72 * EndMargin;
    return {across, down};
}

FormSheet::FormSheet(lxw_workbook *book, bool landscape)
    : sheet_(workbook_add_worksheet(book, "Sheet1")), landscape_(landscape), defaultRow_(15) {
    worksheet_set_paper(sheet_, PaperA4);
    if (landscape)
        worksheet_set_landscape(sheet_);
    else
        worksheet_set_portrait(sheet_);
    worksheet_set_margins(sheet_, SideMargin, SideMargin, EndMargin, EndMargin);
    worksheet_center_horizontally(sheet_);
    // A page of the right size is printed as it is; the fitting only
    // guards the paper's edge should the operator choose a smaller paper.
    worksheet_fit_to_pages(sheet_, 1, 1);
    worksheet_gridlines(sheet_, LXW_HIDE_ALL_GRIDLINES);
}

void FormSheet::columns(int first, int last, double points, lxw_format *format) {
    worksheet_set_column(sheet_, lxw_col_t(first), lxw_col_t(last), widthFor(points), format);
    for (int c = first; c <= last; ++c) columns_[c] = std::round(points);
}

void FormSheet::row(int row, double points, lxw_format *format) {
    // The library leaves out the height of a row as high as its own
    // default, and the suite gives such a row the sheet's default height.
    const double written = points == LXW_DEF_ROW_HEIGHT ? points + 0.01 : points;
    worksheet_set_row(sheet_, lxw_row_t(row), written, format);
    rows_[row] = points;
}

void FormSheet::defaultRow(double points) {
    worksheet_set_default_row(sheet_, points, LXW_FALSE);
    defaultRow_ = points;
}

bool FormSheet::printArea(int firstRow, int firstColumn, int lastRow, int lastColumn) {
    worksheet_print_area(sheet_, lxw_row_t(firstRow), lxw_col_t(firstColumn), lxw_row_t(lastRow), lxw_col_t(lastColumn));
    double width = 0, height = 0;
    for (int c = firstColumn; c <= lastColumn; ++c) {
        const auto it = columns_.find(c);
        width += it == columns_.end() ? WidthOfDefaultColumn : it->second;
    }
    for (int r = firstRow; r <= lastRow; ++r) {
        const auto it = rows_.find(r);
        height += it == rows_.end() ? defaultRow_ : it->second;
    }
    const PageRoom room = pageRoom(landscape_);
    if (width <= room.width && height <= room.height) return true;
    std::fprintf(stderr, "the print area is %.0f x %.0f points, the page has room for %.0f x %.0f\n", width, height,
                 room.width, room.height);
    return false;
}

lxw_format *addFormat(lxw_workbook *book) { return baseFormat(book); }

Formats addFormats(lxw_workbook *book) {
    Formats f{};
    f.title = baseFormat(book);
    format_set_font_size(f.title, 16);
    format_set_bold(f.title);
    format_set_align(f.title, LXW_ALIGN_CENTER);

    f.text = baseFormat(book);

    f.name = baseFormat(book);
    format_set_font_size(f.name, 12);
    format_set_bottom(f.name, LXW_BORDER_THIN);

    f.heading = baseFormat(book);
    format_set_align(f.heading, LXW_ALIGN_CENTER);
    format_set_border(f.heading, LXW_BORDER_THIN);
    format_set_bg_color(f.heading, 0xEEEEEE);
    format_set_pattern(f.heading, LXW_PATTERN_SOLID);

    // A figure wider than its box is written smaller, inside the box; a
    // blank's width either side keeps it off the box's borders.
    f.amount = baseFormat(book);
    format_set_font_size(f.amount, 10);
    format_set_align(f.amount, LXW_ALIGN_RIGHT);
    format_set_num_format(f.amount, FigureFormat);
    format_set_border(f.amount, LXW_BORDER_THIN);
    format_set_shrink(f.amount);

    f.remark = baseFormat(book);
    format_set_indent(f.remark, 1);

    f.figure = baseFormat(book);
    format_set_align(f.figure, LXW_ALIGN_RIGHT);
    format_set_num_format(f.figure, FigureFormat);
    format_set_shrink(f.figure);

    f.number = baseFormat(book);
    format_set_align(f.number, LXW_ALIGN_RIGHT);

    f.box = baseFormat(book);
    format_set_font_size(f.box, 10);
    format_set_align(f.box, LXW_ALIGN_CENTER);
    format_set_border(f.box, LXW_BORDER_HAIR);
    return f;
}

}  // namespace zv::templates

namespace zv::templates {

namespace {

struct Area {
    lxw_row_t row, lastRow;
    lxw_col_t col, lastCol;
};

Area areaOf(const char *at, int rows, int columns) {
    const bool range = std::strchr(at, ':') != nullptr;
    Area a{lxw_name_to_row(at), range ? lxw_name_to_row_2(at) : lxw_name_to_row(at), lxw_name_to_col(at),
           range ? lxw_name_to_col_2(at) : lxw_name_to_col(at)};
    a.row += lxw_row_t(rows);
    a.lastRow += lxw_row_t(rows);
    a.col += lxw_col_t(columns);
    a.lastCol += lxw_col_t(columns);
    return a;
}

void write(lxw_worksheet *sheet, const Area &a, const char *text, lxw_format *f) {
    if (a.row == a.lastRow && a.col == a.lastCol)
        worksheet_write_string(sheet, a.row, a.col, text, f);
    else
        worksheet_merge_range(sheet, a.row, a.col, a.lastRow, a.lastCol, text, f);
}

// Every cell of the range ruled, none merged: the program writes them.
void rule(lxw_worksheet *sheet, const Ruled &r, int rows, int columns, lxw_format *f) {
    for (int i = 0; i < r.count; ++i) {
        const Area a = areaOf(r.range, rows + i * r.step, columns);
        for (lxw_row_t row = a.row; row <= a.lastRow; ++row)
            for (lxw_col_t col = a.col; col <= a.lastCol; ++col) worksheet_write_blank(sheet, row, col, f);
    }
}

// The range merged, and again `step` rows lower, `count` times.
void merge(lxw_worksheet *sheet, const Ruled &r, int rows, int columns, lxw_format *f) {
    for (int i = 0; i < r.count; ++i) write(sheet, areaOf(r.range, rows + i * r.step, columns), "", f);
}

// A cell of a line table: its text's size, how it is aligned across and
// down, which rules run beside and under it and whether it is shaded.
struct LineCell {
    double points;
    lxw_format_alignments align;
    lxw_format_alignments vertical;
    bool ruledLeft, ruledRight, ruledUnder;
    bool shaded;
    auto operator<=>(const LineCell &) const = default;
};

constexpr int LineShade = 0xF0F0F0;

lxw_format *lineFormat(lxw_workbook *book, const LineCell &c) {
    lxw_format *f = baseFormat(book);
    format_set_font_size(f, c.points);
    format_set_align(f, c.align);
    format_set_align(f, c.vertical);
    if (c.ruledLeft) format_set_left(f, LXW_BORDER_THIN);
    if (c.ruledRight) format_set_right(f, LXW_BORDER_THIN);
    if (c.ruledUnder) format_set_bottom(f, LXW_BORDER_THIN);
    if (c.shaded) {
        format_set_bg_color(f, LineShade);
        format_set_pattern(f, LXW_PATTERN_SOLID);
    }
    if (c.align == LXW_ALIGN_RIGHT) {
        format_set_num_format(f, FigureFormat);
        format_set_shrink(f);
    }
    return f;
}

bool leftAligned(const LineBlock &b) { return b.first == LXW_ALIGN_LEFT || b.rest == LXW_ALIGN_LEFT; }

lxw_format_alignments verticalOf(const LineTable &t, int rowInLine) {
    if (t.separation == LineSeparation::Shaded || t.rowsPerLine == 1) return LXW_ALIGN_VERTICAL_CENTER;
    if (rowInLine == 0) return LXW_ALIGN_VERTICAL_BOTTOM;
    return rowInLine == t.rowsPerLine - 1 ? LXW_ALIGN_VERTICAL_TOP : LXW_ALIGN_VERTICAL_CENTER;
}

// The table's cells, `rows` lower and `columns` further right.
void drawLines(lxw_workbook *book, lxw_worksheet *sheet, const LineTable &t, int rows, int columns) {
    std::map<LineCell, lxw_format *> formats;
    const auto formatOf = [&](const LineCell &c) {
        lxw_format *&f = formats[c];
        if (!f) f = lineFormat(book, c);
        return f;
    };
    const bool ruled = t.separation == LineSeparation::Ruled;
    const std::vector<LineBlock> blocks(t.blocks);
    for (int line = 0; line < t.lines; ++line) {
        for (int r = 0; r < t.rowsPerLine; ++r) {
            const int row = t.row - 1 + rows + line * t.rowsPerLine + r;
            const bool under = r == t.rowsPerLine - 1 && (ruled || line == t.lines - 1);
            for (size_t i = 0; i < blocks.size(); ++i) {
                const LineBlock &b = blocks[i];
                const bool beforeLeftAligned = i + 1 < blocks.size() && leftAligned(blocks[i + 1]);
                const LineCell cell{t.points,
                                    r == 0 || b.rest == LXW_ALIGN_NONE ? b.first : b.rest,
                                    verticalOf(t, r),
                                    !leftAligned(b),
                                    !beforeLeftAligned,
                                    under,
                                    !ruled && line % 2 == 1};
                const Area a = areaOf(b.columns, 0, columns);
                write(sheet, {lxw_row_t(row), lxw_row_t(row), a.col, a.lastCol}, "", formatOf(cell));
            }
        }
    }
}

void drawCopy(lxw_worksheet *sheet, const FormDesign &d, const Formats &f, int rows, int columns) {
    if (d.title.at) write(sheet, areaOf(d.title.at, rows, columns), d.title.text, f.title);
    for (const Caption &c : d.texts) write(sheet, areaOf(c.at, rows, columns), c.text, f.text);
    for (const Caption &c : d.headings) write(sheet, areaOf(c.at, rows, columns), c.text, f.heading);
    for (const Ruled &r : d.amounts) rule(sheet, r, rows, columns, f.amount);
    for (const Ruled &r : d.boxes) rule(sheet, r, rows, columns, f.box);
    for (const Ruled &r : d.fields) merge(sheet, r, rows, columns, f.text);
    for (const Ruled &r : d.amountFields) merge(sheet, r, rows, columns, f.amount);
    for (const Ruled &r : d.remarks) merge(sheet, r, rows, columns, f.remark);
    for (const Ruled &r : d.names) merge(sheet, r, rows, columns, f.name);
    for (const Ruled &r : d.figureFields) merge(sheet, r, rows, columns, f.figure);
    for (const Ruled &r : d.numbers) rule(sheet, r, rows, columns, f.number);
}

}  // namespace

bool makeForm(lxw_workbook *book, const FormDesign &d) {
    FormSheet form(book, d.landscape);
    const Formats f = addFormats(book);
    const int copies = d.copyRows || d.copyColumns ? 2 : 1;
    // Each column given its width once: the library keeps a width per
    // first column, so a column set again from the first column of a
    // range replaces the whole range, and the suite takes the first of
    // two ranges that overlap.
    std::vector<double> widths(size_t(d.columns * copies), d.width);
    for (int copy = 0; copy < copies; ++copy)
        for (const auto &[column, width] : d.widths) widths[lxw_name_to_col(column) + size_t(copy * d.copyColumns)] = width;
    for (size_t c = 0; c < widths.size(); ++c) form.columns(int(c), int(c), widths[c], f.text);
    form.defaultRow(d.rowHeight);
    for (int copy = 0; copy < copies; ++copy) {
        for (const RowHeight &h : d.heights)
            for (int i = 0; i < h.count; ++i) form.row(h.row - 1 + i * h.step + copy * d.copyRows, h.points);
        drawCopy(form.sheet(), d, f, copy * d.copyRows, copy * d.copyColumns);
        for (const LineTable &t : d.lines) drawLines(book, form.sheet(), t, copy * d.copyRows, copy * d.copyColumns);
    }
    const Area a = areaOf(d.printArea, 0, 0);
    return form.printArea(int(a.row), int(a.col), int(a.lastRow), int(a.lastCol));
}

}  // namespace zv::templates
