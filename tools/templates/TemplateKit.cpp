#include "TemplateKit.h"

#include <cstring>

namespace zv::templates {

namespace {

constexpr const char *FontName = "IPAPGothic";
constexpr double FontSize = 10;
constexpr uint8_t PaperA4 = 9;
constexpr double DefaultRowHeight = 18;
// A text followed by the width of a blank.
constexpr const char *AmountFormat = "@_ ";

lxw_format *baseFormat(lxw_workbook *book) {
    lxw_format *f = workbook_add_format(book);
    format_set_font_name(f, FontName);
    format_set_font_size(f, FontSize);
    format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    return f;
}

}  // namespace

lxw_worksheet *addFormSheet(lxw_workbook *book, int columns, bool landscape) {
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Sheet1");
    worksheet_set_paper(sheet, PaperA4);
    if (landscape)
        worksheet_set_landscape(sheet);
    else
        worksheet_set_portrait(sheet);
    worksheet_set_margins(sheet, 0.4, 0.4, 0.5, 0.5);
    worksheet_center_horizontally(sheet);
    worksheet_fit_to_pages(sheet, 1, 1);
    worksheet_gridlines(sheet, LXW_HIDE_ALL_GRIDLINES);
    // Rows tall enough for a figure of 11 points to keep clear of the
    // borders above and below it.
    worksheet_set_default_row(sheet, DefaultRowHeight, LXW_FALSE);
    worksheet_set_column(sheet, 0, lxw_col_t(columns - 1), 1.9, nullptr);
    return sheet;
}

Formats addFormats(lxw_workbook *book) {
    Formats f{};
    f.title = baseFormat(book);
    format_set_font_size(f.title, 20);
    format_set_bold(f.title);
    format_set_align(f.title, LXW_ALIGN_CENTER);

    f.text = baseFormat(book);

    f.name = baseFormat(book);
    format_set_font_size(f.name, 14);
    format_set_bottom(f.name, LXW_BORDER_THIN);

    f.heading = baseFormat(book);
    format_set_align(f.heading, LXW_ALIGN_CENTER);
    format_set_border(f.heading, LXW_BORDER_THIN);
    format_set_bg_color(f.heading, 0xEEEEEE);
    format_set_pattern(f.heading, LXW_PATTERN_SOLID);

    // A figure wider than its box is drawn smaller, inside the box; a
    // blank's width after it keeps it off the box's right border.
    f.amount = baseFormat(book);
    format_set_font_size(f.amount, 11);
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

void drawCopy(lxw_worksheet *sheet, const FormDesign &d, const Formats &f, lxw_format *box, int rows, int columns) {
    if (d.title.at) write(sheet, areaOf(d.title.at, rows, columns), d.title.text, f.title);
    for (const Caption &c : d.texts) write(sheet, areaOf(c.at, rows, columns), c.text, f.text);
    for (const Caption &c : d.headings) write(sheet, areaOf(c.at, rows, columns), c.text, f.heading);
    for (const Ruled &r : d.amounts) rule(sheet, r, rows, columns, f.amount);
    for (const Ruled &r : d.boxes) rule(sheet, r, rows, columns, box);
    for (const Ruled &r : d.fields) merge(sheet, r, rows, columns, f.text);
    for (const Ruled &r : d.amountFields) merge(sheet, r, rows, columns, f.amount);
    for (const Ruled &r : d.remarks) merge(sheet, r, rows, columns, f.remark);
    for (const Ruled &r : d.figureFields) merge(sheet, r, rows, columns, f.figure);
    for (const Ruled &r : d.numbers) rule(sheet, r, rows, columns, f.number);
}

}  // namespace

bool makeForm(lxw_workbook *book, const FormDesign &d) {
    lxw_worksheet *sheet = addFormSheet(book, d.columns, d.landscape);
    const Formats f = addFormats(book);
    lxw_format *box = workbook_add_format(book);
    format_set_font_name(box, "IPAPGothic");
    format_set_font_size(box, 11);
    format_set_align(box, LXW_ALIGN_CENTER);
    format_set_align(box, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(box, LXW_BORDER_HAIR);
    const int copies = d.copyRows || d.copyColumns ? 2 : 1;
    worksheet_set_column(sheet, 0, lxw_col_t(d.columns * copies - 1), d.width, f.text);
    if (d.rowHeight > 0) worksheet_set_default_row(sheet, d.rowHeight, LXW_FALSE);
    for (int copy = 0; copy < copies; ++copy) {
        for (const RowHeight &h : d.heights)
            for (int i = 0; i < h.count; ++i)
                worksheet_set_row(sheet, lxw_row_t(h.row - 1 + i * h.step + copy * d.copyRows), h.points, nullptr);
        for (const auto &[column, width] : d.widths) {
            const lxw_col_t c = lxw_col_t(lxw_name_to_col(column) + copy * d.copyColumns);
            worksheet_set_column(sheet, c, c, width, f.text);
        }
        drawCopy(sheet, d, f, box, copy * d.copyRows, copy * d.copyColumns);
    }
    if (d.printArea) {
        const Area a = areaOf(d.printArea, 0, 0);
        worksheet_print_area(sheet, a.row, a.col, a.lastRow, a.lastCol);
    }
    return true;
}

}  // namespace zv::templates
