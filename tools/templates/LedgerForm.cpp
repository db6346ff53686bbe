// "A4元帳": one page of a customer's or supplier's ledger, 26 lines, on an
// A4 page turned landscape. The program fills on Sheet1:
//   A2 title (to T), S1 page, S3 date (each to T), A3 partner code (to C),
//   D3 name (to K), M3 period (to R)
//   B4 E4 K4 T4  supplier captions over the customer ones
//   B5 E5 H5 K5 N5 Q5 T5  the seven month amounts (each to the next)
//   rows 8 to 59, two a line: A date, D kind, E code (size code below),
//   H name (size name below), M quantity, P unit, Q price, T amount
//   (A:C, H:L, M:O and Q:S merged in every row)

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

bool makeLedgerForm(lxw_workbook *book) {
    return makeForm(book, {
        .columns = 20,
        .landscape = true,
        .widths = {{"A", 14}, {"B", 14}, {"C", 14}, {"D", 44}, {"E", 72}, {"F", 2}, {"G", 8}, {"H", 68}, {"I", 68},
                   {"J", 68}, {"K", 68}, {"L", 68}, {"M", 20}, {"N", 20}, {"O", 20}, {"P", 40}, {"Q", 28}, {"R", 28},
                   {"S", 28}, {"T", 86}},
        // 26 lines of two rows fill the page: their texts are the
        // smallest the forms print, their lines told apart by shading.
        // The first and last rows keep their texts off the rules above
        // and below the lines (a name with a circled figure or a rare
        // kanji of a fallback font reaches higher than the others).
        .heights = {{1, 9}, {2, 16}, {3, 17}, {4, 12.5}, {5, 13}, {6, 1}, {7, 12.5}, {8, 11.9}, {9, 8.4, 1, 50},
                    {59, 9.9}},
        .title = {"A2:T2", ""},
        .headings = {{"B4:D4", "前回請求額"}, {"E4:G4", "入金額"}, {"H4:J4", "繰越金額"}, {"K4:M4", "売上額"},
                     {"N4:P4", "返品値引等"}, {"Q4:S4", "消費税"}, {"T4", "税込売掛残高"}, {"A7:C7", "日付"},
                     {"D7", "区分"}, {"E7:G7", "コード"}, {"H7:L7", "品名・サイズ"}, {"M7:O7", "数量"}, {"P7", "単位"},
                     {"Q7:S7", "単価"}, {"T7", "金額"}},
        .amounts = {{"T5:T5"}},
        .fields = {{"A3:C3"}, {"D3:K3"}, {"M3:R3"}},
        .amountFields = {{"B5:D5"}, {"E5:G5"}, {"H5:J5"}, {"K5:M5"}, {"N5:P5"}, {"Q5:S5"}},
        .figureFields = {{"S1:T1"}, {"S3:T3"}},
        // F:G, empty, keeps the rule before the names at a distance.
        .lines = {{.row = 8, .lines = 26, .rowsPerLine = 2, .separation = LineSeparation::Shaded, .points = 8,
                   .blocks = {{"A:C", LXW_ALIGN_CENTER}, {"D", LXW_ALIGN_CENTER}, {"E", LXW_ALIGN_CENTER},
                              {"F:G", LXW_ALIGN_CENTER}, {"H:L", LXW_ALIGN_LEFT}, {"M:O", LXW_ALIGN_RIGHT}, {"P", LXW_ALIGN_CENTER},
                              {"Q:S", LXW_ALIGN_RIGHT}, {"T", LXW_ALIGN_RIGHT}}}},
        .printArea = "A1:T59",
    });
}

}  // namespace zv::templates
