// "A4残高一覧表": one page of the receivable or payable balances, 35 rows
// (the total among them), on an A4 page turned landscape. The program
// fills on Sheet1:
//   A2 title (to J), J1 page, J3 date, A3 closing caption (to E)
//   B5 C5 D5 F5 J5  supplier headings over the customer ones
//   rows 6 to 40: A code, B name, C to J the eight amounts

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

bool makeBalanceForm(lxw_workbook *book) {
    return makeForm(book, {
        .columns = 10,
        .landscape = true,
        .width = 68,
        .widths = {{"A", 40}, {"B", 194}},
        .heights = {{1, 12}, {2, 20}, {3, 13}, {4, 4}, {5, 14}, {6, 12.8, 1, 35}},
        .title = {"A2:J2", ""},
        .headings = {{"A5", "コード"}, {"B5", "得意先名"}, {"C5", "前回請求額"}, {"D5", "入金額"}, {"E5", "繰越金額"},
                     {"F5", "今回売上額"}, {"G5", "返品値引等"}, {"H5", "消費税"}, {"I5", "今回税込売上額"},
                     {"J5", "税込売掛残高"}},
        .fields = {{"A3:E3"}},
        .numbers = {{"J1"}, {"J3"}},
        .lines = {{.row = 6, .lines = 35,
                   .blocks = {{"A", LXW_ALIGN_RIGHT}, {"B", LXW_ALIGN_LEFT}, {"C", LXW_ALIGN_RIGHT}, {"D", LXW_ALIGN_RIGHT},
                              {"E", LXW_ALIGN_RIGHT}, {"F", LXW_ALIGN_RIGHT}, {"G", LXW_ALIGN_RIGHT}, {"H", LXW_ALIGN_RIGHT},
                              {"I", LXW_ALIGN_RIGHT}, {"J", LXW_ALIGN_RIGHT}}}},
        .printArea = "A1:J40",
    });
}

}  // namespace zv::templates
