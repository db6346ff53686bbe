// "ベスカ納品書": the delivery note of layout 14, two copies on an A4
// page, the second 93 rows lower. The program fills in each copy: A8
// addressee (to AE), CG1 slip number, N16 V16 AD16 date (each four
// columns), AJ24 the slip's total with tax (to AZ); rows 34 to 82, four
// a line: A name (to AG), AH cases (to AL), AM pieces and unit (to AU),
// AV price (to BH), the amount one character a box in BI BK BM BO BQ BS
// BU, BW remark (to CH).

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

bool makeType14DeliveryNote(lxw_workbook *book) {
    return makeForm(book, {
        .columns = 86,
        .width = 6,
        .widths = {{"A", 4}, {"N", 7}, {"O", 7}, {"P", 7}, {"Q", 7},
                   // the price
                   {"AV", 5}, {"AW", 5}, {"AX", 5}, {"AY", 5}, {"AZ", 5}, {"BA", 5}, {"BB", 5}, {"BC", 5}, {"BD", 5},
                   {"BE", 5}, {"BF", 5}, {"BG", 5}, {"BH", 5},
                   // the amount's boxes and the gaps between them
                   {"BI", 11}, {"BJ", 2}, {"BK", 11}, {"BL", 2}, {"BM", 11}, {"BN", 2}, {"BO", 11}, {"BP", 2},
                   {"BQ", 11}, {"BR", 2}, {"BS", 11}, {"BT", 2}, {"BU", 11}, {"BV", 2},
                   // the remark, under the slip number and its caption
                   {"BW", 3}, {"BX", 6}, {"BY", 6}, {"BZ", 6}, {"CA", 6}, {"CB", 11}, {"CC", 11}, {"CD", 11}, {"CE", 11},
                   {"CF", 11}, {"CG", 11}, {"CH", 2}},
        // Rows for the texts and low ones between them; a line is a row
        // of texts and three low rows; 15 points between the copies.
        .rowHeight = 1,
        .heights = {{1, 13}, {2, 6, 1, 4}, {6, 3}, {7, 12}, {8, 17}, {16, 13}, {23, 14}, {24, 16}, {33, 14},
                    {34, 13, 4, 13}, {35, 1.5, 4, 13}, {36, 1.5, 4, 13}, {37, 1.5, 4, 13}, {87, 2, 1, 7}},
        .title = {"AF2:BB5", "納　品　書"},
        // The slip number ends at CG1 and runs on to the left, towards its caption.
        .texts = {{"BX1:CA1", "伝票"}, {"A7:L7", "お届け先"}, {"R16", "年"}, {"Z16", "月"}, {"AH16", "日"}},
        .headings = {{"AJ23:AZ23", "御買上金額（税込）"}, {"A33:AG33", "品名・規格"}, {"AH33:AL33", "ケース"},
                     {"AM33:AU33", "バラ"}, {"AV33:BH33", "単価"}, {"BI33:BV33", "金額"}, {"BW33:CH33", "備考"}},
        .boxes = {{"BI34:BI34", 4, 13}, {"BK34:BK34", 4, 13}, {"BM34:BM34", 4, 13}, {"BO34:BO34", 4, 13},
                  {"BQ34:BQ34", 4, 13}, {"BS34:BS34", 4, 13}, {"BU34:BU34", 4, 13}},
        .fields = {{"N16:Q16"}, {"V16:Y16"}, {"AD16:AG16"}},
        .amountFields = {{"AJ24:AZ24"}},
        .numbers = {{"CG1"}},
        .names = {{"A8:AE8"}},
        .lines = {{.row = 34, .lines = 13, .rowsPerLine = 4,
                   .blocks = {{"A:AG", LXW_ALIGN_CENTER}, {"AH:AL", LXW_ALIGN_RIGHT}, {"AM:AU", LXW_ALIGN_RIGHT},
                              {"AV:BH", LXW_ALIGN_RIGHT}, {"BW:CH", LXW_ALIGN_CENTER}}}},
        .copyRows = 93,
        .printArea = "A1:CH179",
    });
}

}  // namespace zv::templates
