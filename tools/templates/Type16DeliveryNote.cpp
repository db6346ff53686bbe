// "ロデナ納品書": the delivery note of layout 16, two copies side by side,
// the second 29 columns to the right. The program fills in each copy:
// W2 slip number, A9 addressee, E6 H6 K6 date; rows 14 to 43, two a line:
// C name and remark, L quantity, O price, the amount one character a box
// in S to Z; rows 44 and 45 the page and slip totals in the boxes.

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

bool makeType16DeliveryNote(lxw_workbook *book) {
    return makeForm(book, {
        .columns = 29,
        .landscape = true,
        .heights = {{13, 24}},  // the headings, clear of the figures in the boxes below
        .title = {"H1:P2", "納　品　書"},
        .texts = {{"U2:V2", "No."}, {"G6", "年"}, {"J6", "月"}, {"M6", "日"}, {"A8:F8", "お届け先"},
                  {"A11", "下記の通り納品致しました。"}},
        .headings = {{"C13:K13", "品名・備考"}, {"L13:N13", "数量"}, {"O13:R13", "単価"}, {"S13:Z13", "金額"},
                     {"O44:R44", "頁計"}, {"O45:R45", "合計"}},
        .boxes = {{"S14:Z14", 2, 15}, {"S44:Z45"}},
        .fields = {{"W2:Z2"}, {"A9:R9"}, {"E6:F6"}, {"H6:I6"}, {"K6:L6"}, {"C14:K14", 1, 30}, {"L14:N14", 2, 15},
                   {"O14:R14", 2, 15}},
        .copyColumns = 29,
        .printArea = "A1:BC46",
    });
}

}  // namespace zv::templates
