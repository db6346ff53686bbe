// "A4会計残高一覧表": the accounting receivable balance list, A4
// landscape, 36 lines a page. The program fills on Sheet1:
//   A2   the title (to P)     O1  "ﾍﾟｰｼﾞ n"        O3  the date of the list
//   A3   year and month of the list (to E)          (O1 and O3 to P)
//   A6:P41  the lines: A code, B name, C to P the fourteen amounts

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

bool makeAccountingBalanceList(lxw_workbook *book) {
    return makeForm(book, {
        .columns = 16,
        .landscape = true,
        .width = 47,
        .widths = {{"A", 26}, {"B", 96}},
        .heights = {{1, 12}, {2, 22}, {3, 13}, {4, 4}, {5, 14}, {6, 12.5, 1, 36}},
        .title = {"A2:P2", ""},
        .headings = {{"A5", "ｺｰﾄﾞ"}, {"B5", "得意先"}, {"C5", "前月繰越金"}, {"D5", "現金"}, {"E5", "小切手"},
                     {"F5", "振込"}, {"G5", "手形"}, {"H5", "相殺"}, {"I5", "調整"}, {"J5", "入金合計"}, {"K5", "売上"},
                     {"L5", "返品"}, {"M5", "値引"}, {"N5", "経費"}, {"O5", "消費税"}, {"P5", "今回請求額"}},
        .fields = {{"A3:E3"}},
        .figureFields = {{"O1:P1"}, {"O3:P3"}},
        .lines = {{.row = 6, .lines = 36,
                   .blocks = {{"A", LXW_ALIGN_RIGHT}, {"B", LXW_ALIGN_LEFT}, {"C", LXW_ALIGN_RIGHT}, {"D", LXW_ALIGN_RIGHT},
                              {"E", LXW_ALIGN_RIGHT}, {"F", LXW_ALIGN_RIGHT}, {"G", LXW_ALIGN_RIGHT}, {"H", LXW_ALIGN_RIGHT},
                              {"I", LXW_ALIGN_RIGHT}, {"J", LXW_ALIGN_RIGHT}, {"K", LXW_ALIGN_RIGHT}, {"L", LXW_ALIGN_RIGHT},
                              {"M", LXW_ALIGN_RIGHT}, {"N", LXW_ALIGN_RIGHT}, {"O", LXW_ALIGN_RIGHT},
                              {"P", LXW_ALIGN_RIGHT}}}},
        .printArea = "A1:P41",
    });
}

}  // namespace zv::templates
