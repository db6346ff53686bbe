// "ベスカ納品書": the delivery note of layout 14, two copies, the second
// 93 rows lower. The program fills in each copy: A8 addressee, CG1 slip
// number, N16 V16 AD16 date, AJ24 the slip's total with tax; rows 34 to
// 82, four a line: A name, AH cases, AM pieces and unit, AV price, the
// amount one character a box in BI BK BM BO BQ BS BU, BW remark.

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

bool makeType14DeliveryNote(lxw_workbook *book) {
    return makeForm(book, {
        .columns = 86,
        // Low rows between the texts' own: the two copies shrink to the
        // width of the page, not to its height.
        .rowHeight = 9,
        .heights = {{1, 18}, {7, 18}, {8, 18}, {16, 18}, {23, 24}, {24, 24}, {33, 20}, {34, 20, 4, 13}},
        .title = {"AF2:BB5", "納　品　書"},
        // The slip number ends at CG1 and runs on to the left, towards its caption.
        .texts = {{"BX1:CA1", "伝票"}, {"A7:L7", "お届け先"}, {"R16", "年"}, {"Z16", "月"}, {"AH16", "日"}},
        .headings = {{"AJ23:AZ23", "御買上金額（税込）"}, {"A33:AG33", "品名・規格"}, {"AH33:AL33", "ケース"},
                     {"AM33:AU33", "バラ"}, {"AV33:BH33", "単価"}, {"BI33:BV33", "金額"}, {"BW33:CH33", "備考"}},
        .boxes = {{"BI34:BI34", 4, 13}, {"BK34:BK34", 4, 13}, {"BM34:BM34", 4, 13}, {"BO34:BO34", 4, 13},
                  {"BQ34:BQ34", 4, 13}, {"BS34:BS34", 4, 13}, {"BU34:BU34", 4, 13}},
        .fields = {{"A8:AE8"}, {"N16:Q16"}, {"V16:Y16"}, {"AD16:AG16"}, {"A34:AG34", 4, 13},
                   {"AH34:AL34", 4, 13}, {"AM34:AU34", 4, 13}, {"AV34:BH34", 4, 13}, {"BW34:CH34", 4, 13}},
        .amountFields = {{"AJ24:AZ24"}},
        .numbers = {{"CG1"}},
        .copyRows = 93,
        .printArea = "A1:CH179",
    });
}

}  // namespace zv::templates
