// "A4会計残高一覧表": the accounting receivable balance list, A4 landscape,
// 36 lines a page. The program fills on Sheet1:
//   A2   the title            O1  "ﾍﾟｰｼﾞ n"        O3  the date of the list
//   A3   year and month of the list
//   A6:P41  the lines: A code, B name, C to P the fourteen amounts

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

namespace {

constexpr int Columns = 16;  // A to P
constexpr lxw_row_t FirstLine = 5;  // row 6
constexpr int Lines = 36;
constexpr const char *Headings[] = {"ｺｰﾄﾞ", "得意先", "前月繰越金", "現金", "小切手", "振込", "手形", "相殺",
                                    "調整", "入金合計", "売上", "返品", "値引", "経費", "消費税", "今回請求額"};

}  // namespace

bool makeAccountingBalanceList(lxw_workbook *book) {
    FormSheet form(book, true);
    lxw_worksheet *sheet = form.sheet();
    form.defaultRow(18);
    const Formats f = addFormats(book);
    form.columns(0, 0, 47, nullptr);
    form.columns(1, 1, 159, nullptr);
    form.columns(2, Columns - 1, 82, nullptr);
    form.row(1, 30, nullptr);
    worksheet_merge_range(sheet, 1, 0, 1, Columns - 1, "", f.title);  // A2
    for (lxw_col_t c = 0; c < Columns; ++c) worksheet_write_string(sheet, FirstLine - 1, c, Headings[c], f.heading);
    for (lxw_row_t r = FirstLine; r < FirstLine + Lines; ++r) {
        worksheet_write_blank(sheet, r, 0, f.text);
        worksheet_write_blank(sheet, r, 1, f.text);
        for (lxw_col_t c = 2; c < Columns; ++c) worksheet_write_blank(sheet, r, c, f.amount);
    }
    return form.printArea(0, 0, FirstLine + Lines - 1, Columns - 1);
}

}  // namespace zv::templates
