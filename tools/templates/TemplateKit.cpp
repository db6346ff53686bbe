#include "TemplateKit.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace zv::templates {

namespace {

constexpr const char *FontName = "IPAPGothic";
constexpr double FontSize = 9;
constexpr uint8_t PaperA4 = 9;
constexpr double A4Width = 595.3, A4Height = 841.9;  // points
constexpr double SideMargin = 0.4, EndMargin = 0.5;  // inches, left and right, top and bottom
constexpr double WidthOfDefaultColumn = 64;          // points, a column given no width
// A text followed by the width of a blank.
constexpr const char *AmountFormat = "@_ ";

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
    worksheet_set_row(sheet_, lxw_row_t(row), points, format);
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
    return true;  // TRANSITION: refused once every form is drawn for its paper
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

    // A figure wider than its box is drawn smaller, inside the box; a
    // blank's width after it keeps it off the box's right border.
    f.amount = baseFormat(book);
    format_set_font_size(f.amount, 10);
    format_set_align(f.amount, LXW_ALIGN_RIGHT);
    format_set_num_format(f.amount, AmountFormat);
    format_set_border(f.amount, LXW_BORDER_THIN);
    format_set_shrink(f.amount);

    f.remark = baseFormat(book);
    format_set_indent(f.remark, 1);

    f.figure = baseFormat(book);
    format_set_align(f.figure, LXW_ALIGN_RIGHT);
    format_set_num_format(f.figure, AmountFormat);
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

void drawCopy(lxw_worksheet *sheet, const FormDesign &d, const Formats &f, int rows, int columns) {
    if (d.title.at) write(sheet, areaOf(d.title.at, rows, columns), d.title.text, f.title);
    for (const Caption &c : d.texts) write(sheet, areaOf(c.at, rows, columns), c.text, f.text);
    for (const Caption &c : d.headings) write(sheet, areaOf(c.at, rows, columns), c.text, f.heading);
    for (const Ruled &r : d.amounts) rule(sheet, r, rows, columns, f.amount);
    for (const Ruled &r : d.boxes) rule(sheet, r, rows, columns, f.box);
    for (const Ruled &r : d.fields) merge(sheet, r, rows, columns, f.text);
    for (const Ruled &r : d.amountFields) merge(sheet, r, rows, columns, f.amount);
    for (const Ruled &r : d.remarks) merge(sheet, r, rows, columns, f.remark);
    for (const Ruled &r : d.figureFields) merge(sheet, r, rows, columns, f.figure);
    for (const Ruled &r : d.numbers) rule(sheet, r, rows, columns, f.number);
}

}  // namespace

bool makeForm(lxw_workbook *book, const FormDesign &d) {
    FormSheet form(book, d.landscape);
    const Formats f = addFormats(book);
    const int copies = d.copyRows || d.copyColumns ? 2 : 1;
    form.columns(0, d.columns * copies - 1, d.width, f.text);
    form.defaultRow(d.rowHeight);
    for (int copy = 0; copy < copies; ++copy) {
        for (const RowHeight &h : d.heights)
            for (int i = 0; i < h.count; ++i) form.row(h.row - 1 + i * h.step + copy * d.copyRows, h.points);
        for (const auto &[column, width] : d.widths) {
            const int c = int(lxw_name_to_col(column)) + copy * d.copyColumns;
            form.columns(c, c, width, f.text);
        }
        drawCopy(form.sheet(), d, f, copy * d.copyRows, copy * d.copyColumns);
    }
    const Area a = areaOf(d.printArea, 0, 0);
    return form.printArea(int(a.row), int(a.col), int(a.lastRow), int(a.lastCol));
}

}  // namespace zv::templates
