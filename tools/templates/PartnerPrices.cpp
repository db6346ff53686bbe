// "得意先別単価": the price list of one partner's fixed prices, A4
// portrait, 67 rows a page. The program fills on Sheet1:
//   C2        partner code ":" partner name
//   F2        page number " ページ"
//   B6:G72    product code, product name, size code, size name, rate, price

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

namespace {

constexpr int FirstRow = 5;  // row 6, 0-based
constexpr int Rows = 67;
constexpr const char *Headings[] = {"商品コード", "商品名", "サイズコード", "サイズ名", "掛率", "単価"};
constexpr double Widths[] = {103, 215, 89, 131, 61, 89};

}  // namespace

bool makePartnerPrices(lxw_workbook *book) {
    FormSheet form(book, false);
    lxw_worksheet *sheet = form.sheet();
    form.defaultRow(18);
    const Formats f = addFormats(book);
    // Column A alone in place of the sheet's range from A, so that the
    // widths of B to G are the only ones given for them.
    form.columns(0, 0, 18, nullptr);
    for (int c = 0; c < 6; ++c) form.columns(c + 1, c + 1, Widths[c]);

    form.row(0, 28, nullptr);
    worksheet_merge_range(sheet, 0, 1, 0, 6, "単　価　表", f.title);
    worksheet_write_string(sheet, 1, 1, "取引先", f.text);
    worksheet_merge_range(sheet, 1, 2, 1, 4, "", f.name);  // C2
    worksheet_write_string(sheet, 1, 5, "", f.text);      // F2
    for (int c = 0; c < 6; ++c) worksheet_write_string(sheet, FirstRow - 1, lxw_col_t(c + 1), Headings[c], f.heading);
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < 4; ++c) worksheet_write_blank(sheet, lxw_row_t(FirstRow + r), lxw_col_t(c + 1), f.text);
        for (int c = 4; c < 6; ++c) worksheet_write_blank(sheet, lxw_row_t(FirstRow + r), lxw_col_t(c + 1), f.amount);
    }
    return form.printArea(0, 0, FirstRow + Rows - 1, 6);
}

}  // namespace zv::templates
