// "共通納品書": one sales slip in two identical copies, the second 45 rows
// below the first, eight lines a sheet. The program fills on Sheet1, in
// the upper copy (the lower one 45 rows down):
//   C4 C5 C7 C9 C11  postcode, address, name, contact
//   I7 I9 I11        slip number, date, staff        Q4  page
//   rows 17 to 32, two a line: A kind, B code, D name, J maker or list
//             price, L quantity, N unit, O price, Q amount and tax
//   Q33 Q35 Q37 Q39  page and slip sums   D34 remark   K35 courier
//   K38 parcels      A41 the fixed text

#include "Catalog.h"
#include "TemplateKit.h"

#include <iterator>
#include <utility>

namespace zv::templates {

namespace {

// Widths of the columns A to Q, in characters.
constexpr double Widths[] = {26, 68, 19, 61, 33, 33, 33, 33, 47, 75, 33, 54, 12, 33, 75, 12, 89};
constexpr int Columns = int(std::size(Widths));
constexpr lxw_row_t CopyRows = 45;

struct Heading {
    lxw_col_t first, last;
    const char *caption;
};

constexpr Heading LineHeadings[] = {
    {0, 0, "区"},  {1, 1, "コード"}, {3, 8, "品名・規格"}, {9, 9, "備考"},
    {11, 11, "数量"}, {13, 13, "単位"}, {14, 14, "単価"}, {16, 16, "金額"},
};

constexpr std::pair<lxw_row_t, const char *> SumCaptions[] = {
    {32, "頁合計"}, {34, "頁消費税"}, {36, "合計"}, {38, "合計消費税"},
};

void heading(lxw_worksheet *sheet, lxw_row_t row, const Heading &h, lxw_format *f) {
    if (h.first == h.last)
        worksheet_write_string(sheet, row, h.first, h.caption, f);
    else
        worksheet_merge_range(sheet, row, h.first, row, h.last, h.caption, f);
}

// One copy of the note from row `top` (0-based) on.
void noteCopy(FormSheet &form, lxw_row_t top, const Formats &f) {
    lxw_worksheet *sheet = form.sheet();
    form.row(top + 1, 30, nullptr);
    worksheet_merge_range(sheet, top + 1, 8, top + 1, 14, "納　品　書", f.title);
    form.row(top + 8, 22, f.name);  // C9, the addressee
    worksheet_write_string(sheet, top + 12, 1, "下記の通り納品致しました。", f.text);
    for (const Heading &h : LineHeadings) heading(sheet, top + 15, h, f.heading);
    for (lxw_row_t row = top + 16; row < top + 32; ++row) worksheet_merge_range(sheet, row, 3, row, 8, "", f.text);
    for (const auto &[row, caption] : SumCaptions) {
        worksheet_write_string(sheet, top + row, 14, caption, f.heading);
        worksheet_write_blank(sheet, top + row, 16, f.amount);
    }
    worksheet_merge_range(sheet, top + 33, 0, top + 33, 2, "摘要", f.heading);
    worksheet_write_blank(sheet, top + 33, 3, f.remark);  // D34, the remark
    worksheet_write_string(sheet, top + 34, 9, "運送", f.text);
}

}  // namespace

bool makeCommonDeliveryNote(lxw_workbook *book) {
    FormSheet form(book, false);
    lxw_worksheet *sheet = form.sheet();
    form.defaultRow(18);
    const Formats f = addFormats(book);
    for (int c = 0; c < Columns; ++c) form.columns(c, c, Widths[c], f.text);
    noteCopy(form, 0, f);
    noteCopy(form, CopyRows, f);
    return form.printArea(0, 0, CopyRows + 41, Columns - 1);
}

}  // namespace zv::templates
