// "ガモル納品書": the delivery note of layout 7 on an A4 page. The
// program fills on Sheet1: H1 title (I1 holds the plain title on a kept
// copy), C2 C4 C6 C8 C9 postcode, address, name, contact (C to G, C6
// and the name to M), Q1 number, H4 date (to M), R4 page, I9 staff (to M);
// rows 14 to 43, two a line: A kind, B code, D name, J list price, L
// quantity, N unit, O price, Q amount and tax (D:I, J:K, L:M and O:P merged
// in every row); Q44 Q48 Q52 sums, D45 remark (to N), K46
// courier, K49 parcels (each to N).

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

bool makeType7DeliveryNote(lxw_workbook *book) {
    return makeForm(book, {
        .columns = 18,
        .widths = {{"A", 18}, {"B", 36}, {"C", 8}, {"D", 29}, {"E", 32}, {"F", 32}, {"G", 32}, {"H", 40}, {"I", 36},
                   {"J", 58}, {"K", 6}, {"L", 40}, {"M", 6}, {"N", 30}, {"O", 56}, {"P", 6}, {"Q", 65}, {"R", 6}},
        // Rows for the texts and low ones between them.
        .rowHeight = 3,
        .heights = {{1, 28}, {2, 13}, {4, 13}, {6, 13}, {8, 18}, {9, 13}, {10, 6}, {12, 15}, {13, 14}, {14, 14, 1, 30},
                    {44, 14, 1, 3}, {48, 14, 1, 2}, {52, 14}},
        .title = {"H1", ""},
        .texts = {{"B2", "〒"}, {"H9", "担当"}, {"B12:I12", "下記の通り納品致しました。"}, {"J46", "運送"}, {"J49", "口数"}},
        .headings = {{"A13", "区"}, {"B13:C13", "コード"}, {"D13:I13", "品名・規格"}, {"J13:K13", "定価"},
                     {"L13:M13", "数量"}, {"N13", "単位"}, {"O13:P13", "単価"}, {"Q13", "金額"}, {"A45:C45", "摘要"},
                     {"O44:P44", "合計金額"}, {"O48:P48", "消費税"}, {"O52:P52", "御請求額"}},
        .amounts = {{"Q44:Q44"}, {"Q48:Q48"}, {"Q52:Q52"}},
        .fields = {{"C2:G2"}, {"C4:G4"}, {"C6:M6"}, {"C9:G9"}, {"H4:M4"}, {"I9:M9"}, {"K46:N46"}, {"K49:N49"}},
        .numbers = {{"Q1"}, {"R4"}},
        .remarks = {{"D45:N45"}},
        .names = {{"C8:M8"}},
        // C, empty, keeps the rule before the names at a distance.
        .lines = {{.row = 14, .lines = 15, .rowsPerLine = 2,
                   .blocks = {{"A", LXW_ALIGN_CENTER}, {"B", LXW_ALIGN_CENTER}, {"C", LXW_ALIGN_CENTER},
                              {"D:I", LXW_ALIGN_LEFT}, {"J:K", LXW_ALIGN_RIGHT}, {"L:M", LXW_ALIGN_RIGHT}, {"N", LXW_ALIGN_CENTER},
                              {"O:P", LXW_ALIGN_RIGHT}, {"Q", LXW_ALIGN_RIGHT}}}},
        .printArea = "A1:R53",
    });
}

}  // namespace zv::templates
