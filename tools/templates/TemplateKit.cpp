#include "TemplateKit.h"

namespace zv::templates {

namespace {

constexpr const char *FontName = "IPAPGothic";
constexpr double FontSize = 10;
constexpr uint8_t PaperA4 = 9;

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

    f.amount = baseFormat(book);
    format_set_font_size(f.amount, 11);
    format_set_align(f.amount, LXW_ALIGN_RIGHT);
    format_set_border(f.amount, LXW_BORDER_THIN);
    return f;
}

}  // namespace zv::templates
