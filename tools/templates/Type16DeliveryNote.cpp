// "ロデナ納品書": the delivery note of layout 16, two copies side by side
// on an A4 page turned landscape, the second 29 columns to the right. The
// program fills in each copy: W2 slip number (to Z), A9 addressee (to
// R), E6 H6 K6 date (each two columns); rows 14 to 43, two a line: C
// name and remark (to K), L quantity (to N), O price (to R), the amount
// one character a box in S to Z; rows 44 and 45 the page and slip
// totals in the boxes.

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

bool makeType16DeliveryNote(lxw_workbook *book) {
    return makeForm(book, {
        .columns = 29,
        .landscape = true,
        .width = 18,
        .widths = {{"A", 4}, {"B", 4}, {"K", 16}, {"L", 12}, {"M", 12}, {"N", 12}, {"O", 15}, {"P", 15}, {"Q", 15}, {"R", 17},
                   {"S", 13}, {"T", 13}, {"U", 13}, {"V", 13}, {"W", 13}, {"X", 13}, {"Y", 13}, {"Z", 13},
                   {"AA", 6}, {"AB", 6}, {"AC", 6}},
        // Rows for the texts and low ones between them.
        .rowHeight = 3,
        .heights = {{1, 13}, {2, 13}, {6, 13}, {7, 4}, {8, 12}, {9, 17}, {10, 4}, {11, 12}, {12, 4}, {13, 16},
                    {14, 12, 1, 30}, {44, 13, 1, 2}},
        .title = {"H1:P2", "納　品　書"},
        .texts = {{"U2:V2", "No."}, {"G6", "年"}, {"J6", "月"}, {"M6", "日"}, {"A8:F8", "お届け先"},
                  {"A11:K11", "下記の通り納品致しました。"}},
        .headings = {{"C13:K13", "品名・備考"}, {"L13:N13", "数量"}, {"O13:R13", "単価"}, {"S13:Z13", "金額"},
                     {"O44:R44", "頁計"}, {"O45:R45", "合計"}},
        .boxes = {{"S14:Z14", 2, 15}, {"S44:Z45"}},
        .fields = {{"W2:Z2"}, {"E6:F6"}, {"H6:I6"}, {"K6:L6"}},
        .names = {{"A9:R9"}},
        // B, empty, keeps the rule before the names at a distance.
        .lines = {{.row = 14, .lines = 15, .rowsPerLine = 2,
                   .blocks = {{"B", LXW_ALIGN_CENTER}, {"C:K", LXW_ALIGN_LEFT}, {"L:N", LXW_ALIGN_RIGHT}, {"O:R", LXW_ALIGN_RIGHT}}}},
        .copyColumns = 29,
        .printArea = "A1:BC46",
    });
}

}  // namespace zv::templates
