// "A4元帳": one page of a customer's or supplier's ledger, 26 lines. The
// program fills on Sheet1:
//   A2 title, S1 page, S3 date, A3 partner code, D3 name, M3 period
//   B4 E4 K4 T4  supplier captions over the customer ones
//   B5 E5 H5 K5 N5 Q5 T5  the seven month amounts
//   rows 8 to 59, two a line: A date, D kind, E code (size code below),
//   H name (size name below), M quantity, P unit, Q price, T amount

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

namespace {

constexpr int Columns = 20;  // A to T
constexpr const char *AmountCaptions[] = {"前回請求額", "入金額", "繰越金額", "売上額", "返品値引等", "消費税", "税込売掛残高"};

}  // namespace

bool makeLedgerForm(lxw_workbook *book) {
    FormSheet form(book, true);
    lxw_worksheet *sheet = form.sheet();
    form.defaultRow(18);
    const Formats f = addFormats(book);
    // Each range set once from a first column of its own: ranges that
    // overlap leave the suite with the first of them (the product name
    // came out 5.5 wide).
    form.columns(0, 6, 44, nullptr);
    form.columns(7, 11, 54, nullptr);  // H to L: the product name
    form.columns(12, Columns - 2, 44, nullptr);
    form.columns(Columns - 1, Columns - 1, 82, nullptr);  // T: the balance and the amounts

    form.row(2, 24, nullptr);  // row 3: the partner's name on its line

    worksheet_merge_range(sheet, 1, 0, 1, Columns - 1, "", f.title);  // A2
    worksheet_merge_range(sheet, 2, 3, 2, 10, "", f.name);             // D3
    // Row 4 captions and row 5 amounts in blocks of three columns from B.
    for (int i = 0; i < 7; ++i) {
        const lxw_col_t first = lxw_col_t(1 + 3 * i);
        const lxw_col_t last = i == 6 ? first : lxw_col_t(first + 2);
        if (first == last) {
            worksheet_write_string(sheet, 3, first, AmountCaptions[i], f.heading);
            worksheet_write_string(sheet, 4, first, "", f.amount);
        } else {
            worksheet_merge_range(sheet, 3, first, 3, last, AmountCaptions[i], f.heading);
            worksheet_merge_range(sheet, 4, first, 4, last, "", f.amount);
        }
    }
    const struct {
        lxw_col_t column;
        const char *heading;
    } headings[] = {{0, "日付"}, {3, "区分"}, {4, "コード"}, {12, "数量"}, {15, "単位"}, {16, "単価"}, {19, "金額"}};
    for (const auto &h : headings) worksheet_write_string(sheet, 6, h.column, h.heading, f.heading);
    worksheet_merge_range(sheet, 6, 7, 6, 11, "品名・サイズ", f.heading);  // over the name's columns
    return form.printArea(0, 0, 59, Columns - 1);
}

}  // namespace zv::templates
