// "共通領収証": the receipt of one customer's month, printed from the
// invoice screen. The upper half goes to the customer, the lower half is
// the shop's stub. The program fills on Sheet1:
//   C6, C35   the customer's name
//   row 23    the seven amounts, in blocks of seven columns from B:
//             B 前回御請求額, I 御入金額, P 繰越金額, W 今回御買上額,
//             AD 返品・値引, AK 消費税, AR 今回御請求額

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

namespace {

constexpr int Columns = 51;  // A to AY
constexpr int BlockWidth = 7;
constexpr const char *AmountHeadings[] = {
    "前回御請求額", "御入金額", "繰越金額", "今回御買上額", "返品・値引", "消費税", "今回御請求額",
};

// A name line at the row (0-based) from column C, followed by "様".
void nameLine(FormSheet &form, lxw_row_t row, const Formats &f) {
    lxw_worksheet *sheet = form.sheet();
    form.row(row, 24, nullptr);
    worksheet_merge_range(sheet, row, 2, row, 27, "", f.name);
    worksheet_write_string(sheet, row, 28, "様", f.name);
}

// The headings and the amount blocks at the row (0-based) of the amounts.
void amountBlocks(FormSheet &form, lxw_row_t amountRow, const Formats &f) {
    lxw_worksheet *sheet = form.sheet();
    form.row(amountRow - 1, 20, nullptr);
    form.row(amountRow, 30, nullptr);
    lxw_col_t first = 1;  // B
    for (const char *heading : AmountHeadings) {
        const lxw_col_t last = first + BlockWidth - 1;
        worksheet_merge_range(sheet, amountRow - 1, first, amountRow - 1, last, heading, f.heading);
        worksheet_merge_range(sheet, amountRow, first, amountRow, last, "", f.amount);
        first = last + 1;
    }
}

}  // namespace

bool makeCommonReceipt(lxw_workbook *book) {
    FormSheet form(book, false);
    lxw_worksheet *sheet = form.sheet();
    form.defaultRow(18);
    form.columns(0, Columns - 1, 18);
    const Formats f = addFormats(book);

    form.row(1, 34, nullptr);
    worksheet_merge_range(sheet, 1, 1, 1, Columns - 2, "領　収　証", f.title);
    nameLine(form, 5, f);  // C6
    worksheet_merge_range(sheet, 9, 2, 9, 40, "下記の金額を正に領収いたしました。", f.text);
    amountBlocks(form, 22, f);  // row 23

    form.row(30, 34, nullptr);
    worksheet_merge_range(sheet, 30, 1, 30, Columns - 2, "領　収　証（控）", f.title);
    nameLine(form, 34, f);  // C35
    return form.printArea(0, 0, 36, Columns - 1);
}

}  // namespace zv::templates
