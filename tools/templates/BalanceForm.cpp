// "A4残高一覧表": one page of the receivable or payable balances, 35 rows
// and the total. The program fills on Sheet1:
//   A2 title, J1 page, J3 date, A3 closing caption
//   B5 C5 D5 F5 J5  supplier headings over the customer ones
//   rows 6 to 40 (then 合計): A code, B name, C to J the eight amounts

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

namespace {

constexpr int Columns = 10;  // A to J
constexpr const char *Headings[] = {"コード", "得意先名", "前回請求額", "入金額", "繰越金額",
                                    "今回売上額", "返品値引等", "消費税", "今回税込売上額", "税込売掛残高"};

}  // namespace

bool makeBalanceForm(lxw_workbook *book) {
    FormSheet form(book, true);
    lxw_worksheet *sheet = form.sheet();
    form.defaultRow(18);
    const Formats f = addFormats(book);
    form.columns(0, 0, 61, nullptr);
    form.columns(1, 1, 201, nullptr);
    form.columns(2, Columns - 1, 96, nullptr);
    worksheet_merge_range(sheet, 1, 0, 1, Columns - 1, "", f.title);  // A2
    worksheet_merge_range(sheet, 2, 0, 2, 4, "", f.text);              // A3
    for (int c = 0; c < Columns; ++c) worksheet_write_string(sheet, 4, lxw_col_t(c), Headings[c], f.heading);
    for (lxw_row_t r = 5; r < 41; ++r)
        for (int c = 2; c < Columns; ++c) worksheet_write_string(sheet, r, lxw_col_t(c), "", f.amount);
    return form.printArea(0, 0, 40, Columns - 1);
}

}  // namespace zv::templates
