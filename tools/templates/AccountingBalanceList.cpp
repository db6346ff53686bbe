// "A4会計残高一覧表": the accounting receivable balance list, A4
// landscape, 18 lines a page of two rows each: the fourteen amounts in
// two rows of seven, so that each column holds a figure of ten digits
// at the lines' size. The program fills on Sheet1:
//   A2   the title (to I)     H1  "ﾍﾟｰｼﾞ n"        H3  the date of the list
//   A3   year and month of the list (to E)          (H1 and H3 to I)
//   A7:I42  the lines: A code, B name, C to I the first seven amounts
//           on a line's first row, the other seven on its second

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

bool makeAccountingBalanceList(lxw_workbook *book) {
    return makeForm(book, {
        .columns = 9,
        .landscape = true,
        .width = 94,
        .widths = {{"A", 26}, {"B", 96}},
        // A low row keeps the month's caption off the headings' box.
        .heights = {{1, 12}, {2, 20}, {3, 13}, {4, 4}, {5, 13}, {6, 13}, {7, 12.4, 1, 36}},
        .title = {"A2:I2", ""},
        .headings = {{"A5:A6", "ｺｰﾄﾞ"}, {"B5:B6", "得意先"}, {"C5", "前月繰越金"}, {"D5", "現金"}, {"E5", "小切手"},
                     {"F5", "振込"}, {"G5", "手形"}, {"H5", "相殺"}, {"I5", "調整"}, {"C6", "入金合計"}, {"D6", "売上"},
                     {"E6", "返品"}, {"F6", "値引"}, {"G6", "経費"}, {"H6", "消費税"}, {"I6", "今回請求額"}},
        .fields = {{"A3:E3"}},
        .figureFields = {{"H1:I1"}, {"H3:I3"}},
        .lines = {{.row = 7, .lines = 18, .rowsPerLine = 2,
                   .blocks = {{"A", LXW_ALIGN_RIGHT}, {"B", LXW_ALIGN_LEFT}, {"C", LXW_ALIGN_RIGHT}, {"D", LXW_ALIGN_RIGHT},
                              {"E", LXW_ALIGN_RIGHT}, {"F", LXW_ALIGN_RIGHT}, {"G", LXW_ALIGN_RIGHT}, {"H", LXW_ALIGN_RIGHT},
                              {"I", LXW_ALIGN_RIGHT}}}},
        .printArea = "A1:I42",
    });
}

}  // namespace zv::templates
