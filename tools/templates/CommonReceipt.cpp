// "共通領収証": the receipt of one customer's month, printed from the
// invoice screen, drawn for A4 upright. The upper half goes to the
// customer, the lower half, below a dashed line to cut along, is the
// shop's stub. The program fills on Sheet1:
//   C6, C35   the customer's name
//   row 23    the seven amounts, in blocks of seven columns from B:
//             B 前回御請求額, I 御入金額, P 繰越金額, W 今回御買上額,
//             AD 返品・値引, AK 消費税, AR 今回御請求額

#include "Catalog.h"
#include "RuledLines.h"
#include "TemplateKit.h"

#include <iterator>
#include <utility>

namespace zv::templates {

namespace {

constexpr int ReceiptColumns = 51;  // A to AY
constexpr int BlockWidth = 7;
// Points across of a block's seven columns: an amount of ten figures at
// full size.
constexpr double BlockColumnWidths[BlockWidth] = {11, 11, 11, 11, 11, 10, 10};
constexpr double ReceiptMargin = 6;  // A and AY
constexpr const char *AmountHeadings[] = {
    "前回御請求額", "御入金額", "繰越金額", "今回御買上額", "返品・値引", "消費税", "今回御請求額",
};

// Points down of the rows (1-based) not 10 points high; the stub starts
// at row 30, half way down the page.
constexpr std::pair<int, double> ReceiptHeights[] = {
    {2, 30}, {6, 24}, {10, 16}, {22, 16}, {23, 28}, {24, 11.5}, {25, 11.5}, {26, 11.5}, {27, 11.5},
    {28, 11.5}, {29, 11.5}, {30, 20}, {31, 30}, {35, 24}, {36, 14}, {37, 14},
};

// A name line at the row (1-based) from column C, followed by "様".
void receiptNameLine(lxw_worksheet *sheet, lxw_row_t row, const Formats &f) {
    worksheet_merge_range(sheet, row - 1, 2, row - 1, 27, "", f.name);
    worksheet_write_string(sheet, row - 1, 28, "様", f.name);
}

}  // namespace

bool makeCommonReceipt(lxw_workbook *book) {
    FormSheet form(book, false);
    lxw_worksheet *sheet = form.sheet();
    const Formats f = addFormats(book);
    form.columns(0, 0, ReceiptMargin, f.text);
    for (int block = 0; block < int(std::size(AmountHeadings)); ++block)
        for (int c = 0; c < BlockWidth; ++c) form.columns(1 + block * BlockWidth + c, 1 + block * BlockWidth + c, BlockColumnWidths[c], f.text);
    form.columns(ReceiptColumns - 1, ReceiptColumns - 1, ReceiptMargin, f.text);
    form.defaultRow(10);
    for (const auto &[row, points] : ReceiptHeights) form.row(row - 1, points);

    writeAt(sheet, "B2:AX2", "領　収　証", f.title);
    receiptNameLine(sheet, 6, f);
    writeAt(sheet, "C10:AO10", "下記の金額を正に領収いたしました。", f.text);
    lxw_col_t first = 1;  // B
    for (const char *heading : AmountHeadings) {
        const lxw_col_t last = first + BlockWidth - 1;
        worksheet_merge_range(sheet, 21, first, 21, last, heading, f.heading);
        worksheet_merge_range(sheet, 22, first, 22, last, "", f.amount);
        first = last + 1;
    }
    lxw_format *cut = addFormat(book);
    format_set_bottom(cut, LXW_BORDER_DASHED);
    for (lxw_col_t c = 0; c < ReceiptColumns; ++c) worksheet_write_blank(sheet, 28, c, cut);

    writeAt(sheet, "B31:AX31", "領　収　証（控）", f.title);
    receiptNameLine(sheet, 35, f);
    return form.printArea(0, 0, 36, ReceiptColumns - 1);
}

}  // namespace zv::templates
