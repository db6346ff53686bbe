// "ロデナ請求書_鏡": the cover of layout 16, drawn for A4 upright: two
// copies, the second 67 rows lower, below a dashed line to cut along.
// The program fills in each copy: G3 postcode, E6 E10 address, E14
// addressee, AH42 AP42 AW42 BB42 issue date, customer code, number and
// slip count; row 49 the amounts at B J R Z AH AP AX.

#include "Catalog.h"
#include "RuledLines.h"
#include "TemplateKit.h"

#include <initializer_list>
#include <utility>

namespace zv::templates {

namespace {

constexpr int CoverColumns = 57;  // A to BE
constexpr int CopyRows = 67;
// Points across of a block's eight columns: an amount of ten figures at
// full size. The last block's are narrow before its four wide ones, which
// take the slip count's heading.
constexpr double CoverBlockWidths[] = {10, 9, 10, 9, 10, 9, 10, 9};
constexpr double LastBlockWidths[] = {8, 8, 8, 8, 11, 11, 11, 11};

// Points down of a copy's rows (1-based) not 3 points high; a copy is
// half the page.
constexpr std::pair<int, double> CoverHeights[] = {
    {1, 14}, {2, 14}, {3, 13}, {6, 13}, {10, 13}, {14, 20}, {18, 13}, {41, 15.5}, {42, 16}, {48, 15.5}, {49, 22},
};
constexpr double CoverGap = 4;    // rows 19 to 40, above the details
constexpr double CoverFoot = 4.4;  // rows 50 to 67, under the amounts

constexpr Caption CoverHeadings[] = {
    {"AH41:AO41", "発行日"},       {"AP41:AV41", "得意先コード"}, {"AW41:BA41", "請求No."},
    {"BB41:BE41", "伝票枚数"},     {"B48:I48", "前回御請求額"},   {"J48:Q48", "御入金額"},
    {"R48:Y48", "返品・値引等"},   {"Z48:AG48", "差引繰越額"},    {"AH48:AO48", "今回御買上額"},
    {"AP48:AW48", "消費税"},       {"AX48:BE48", "今回御請求額"},
};
constexpr const char *CoverValues[] = {"AH42:AO42", "AP42:AV42", "AW42:BA42", "BB42:BE42"};
constexpr const char *CoverAmounts[] = {"B49:I49", "J49:Q49", "R49:Y49", "Z49:AG49", "AH49:AO49", "AP49:AW49", "AX49:BE49"};

void drawCopy(lxw_worksheet *sheet, const Formats &f, lxw_format *centred, Offset copy) {
    writeAt(sheet, "R1:AL2", "御　請　求　書", f.title, copy);
    writeAt(sheet, "E3", "〒", f.text, copy);
    for (const char *field : {"G3:P3", "E6:AF6", "E10:AF10"}) writeAt(sheet, field, "", f.text, copy);
    writeAt(sheet, "E14:AL14", "", f.name, copy);
    writeAt(sheet, "E18:AL18", "下記の通り御請求申し上げます。", f.text, copy);
    for (const Caption &c : CoverHeadings) writeAt(sheet, c.at, c.text, f.heading, copy);
    for (const char *value : CoverValues) writeAt(sheet, value, "", centred, copy);
    for (const char *amount : CoverAmounts) writeAt(sheet, amount, "", f.amount, copy);
}

}  // namespace

bool makeType16Cover(lxw_workbook *book) {
    FormSheet form(book, false);
    lxw_worksheet *sheet = form.sheet();
    const Formats f = addFormats(book);
    form.columns(0, 0, 5, f.text);
    for (int c = 1; c < CoverColumns; ++c)
        form.columns(c, c, (c < CoverColumns - 8 ? CoverBlockWidths : LastBlockWidths)[(c - 1) % 8], f.text);
    form.defaultRow(3);
    for (int copy = 0; copy < 2; ++copy) {
        for (const auto &[row, points] : CoverHeights) form.row(copy * CopyRows + row - 1, points);
        for (int row = 19; row <= 40; ++row) form.row(copy * CopyRows + row - 1, CoverGap);
        for (int row = 50; row <= CopyRows; ++row) form.row(copy * CopyRows + row - 1, CoverFoot);
    }
    lxw_format *centred = addFormat(book);
    format_set_align(centred, LXW_ALIGN_CENTER);
    format_set_border(centred, LXW_BORDER_THIN);
    for (int copy = 0; copy < 2; ++copy) drawCopy(sheet, f, centred, {copy * CopyRows, 0});
    lxw_format *cut = addFormat(book);
    format_set_bottom(cut, LXW_BORDER_DASHED);
    for (lxw_col_t c = 0; c < CoverColumns; ++c) worksheet_write_blank(sheet, CopyRows - 1, c, cut);
    return form.printArea(0, 0, 2 * CopyRows - 1, CoverColumns - 1);
}

}  // namespace zv::templates
