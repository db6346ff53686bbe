// "共通請求書": the monthly invoice of one customer or delivery place,
// 13 lines of two rows a page. The program fills on Sheet1:
//   B1 B2 B4  postcode and address        U1 V1 V2  number, page, issue date
//   B6 B8 B9  name, contact, code         K4 K8     period, "[内  訳]"
//   row 13    the amounts at A D G J M P T V
//   rows 17 to 42, two a line: A date, B slip, D kind, E code, F name,
//             O maker or list price, Q quantity, S unit, T price, V amount
//   V43 V45 V47 V49  page and running sums
//   O44 O46 N48 O50 A52  the fixed texts

#include "Catalog.h"
#include "TemplateKit.h"

#include <iterator>
#include <utility>

namespace zv::templates {

namespace {

// Widths of the columns A to V, in characters.
// U holds a slip's number of eight figures.
constexpr double Widths[] = {47, 54, 12, 26, 68, 47, 33, 33, 33, 33, 33, 33, 33, 33, 75, 19, 54, 12, 33, 75, 68, 96};
constexpr int Columns = int(std::size(Widths));

struct Block {
    lxw_col_t first, last;
    const char *caption;
};

constexpr Block AmountBlocks[] = {
    {0, 2, "前回御請求額"}, {3, 5, "御入金額"},  {6, 8, "差引繰越額"},  {9, 11, "今回御買上額"},
    {12, 14, "返品・値引"}, {15, 18, "消費税"}, {19, 20, "今回御買上計"}, {21, 21, "今回御請求額"},
};

constexpr Block LineHeadings[] = {
    {0, 0, "日付"}, {1, 1, "伝票No"}, {3, 3, "区"},  {4, 4, "コード"}, {5, 13, "品名・規格"},
    {14, 14, "備考"}, {16, 16, "数量"}, {18, 18, "単位"}, {19, 19, "単価"}, {21, 21, "金額"},
};

constexpr std::pair<lxw_row_t, const char *> SumCaptions[] = {
    {42, "頁合計"}, {44, "頁消費税"}, {46, "累計"}, {48, "累計消費税"},
};

void cells(lxw_worksheet *sheet, lxw_row_t row, const Block &b, lxw_format *f) {
    if (b.first == b.last)
        worksheet_write_string(sheet, row, b.first, b.caption, f);
    else
        worksheet_merge_range(sheet, row, b.first, row, b.last, b.caption, f);
}

}  // namespace

bool makeCommonInvoice(lxw_workbook *book) {
    FormSheet form(book, false);
    lxw_worksheet *sheet = form.sheet();
    form.defaultRow(18);
    const Formats f = addFormats(book);
    for (int c = 0; c < Columns; ++c) form.columns(c, c, Widths[c], f.text);

    form.row(0, 30, nullptr);
    worksheet_merge_range(sheet, 0, 6, 0, 16, "御　請　求　書", f.title);
    worksheet_write_string(sheet, 0, 19, "No.", f.text);
    worksheet_write_string(sheet, 1, 19, "発行日", f.text);
    form.row(5, 22, f.name);  // B6, the addressee

    for (const Block &b : AmountBlocks) {
        cells(sheet, 11, b, f.heading);
        cells(sheet, 12, {b.first, b.last, ""}, f.amount);
    }
    for (const Block &b : LineHeadings) cells(sheet, 15, b, f.heading);
    for (lxw_row_t row = 16; row < 42; ++row) worksheet_merge_range(sheet, row, 5, row, 13, "", f.text);
    for (const auto &[row, caption] : SumCaptions) {
        worksheet_merge_range(sheet, row, 18, row, 20, caption, f.heading);
        worksheet_write_blank(sheet, row, 21, f.amount);
    }
    return form.printArea(0, 0, 51, Columns - 1);
}

}  // namespace zv::templates
