// "共通納品書": one sales slip in two identical copies on an A4 page, the
// second 45 rows below the first, eight lines a sheet. The program fills
// on Sheet1, in the upper copy (the lower one 45 rows down):
//   C4 C5 C7 C9 C11  postcode, address, name, contact (to J, C5 to Q):
//                    a name and shop name as long as their fields, with
//                    the honorific, on the name's line in full size
//   K7 K9 K11        slip number, date, staff (each to Q)   Q4  page
//   rows 17 to 32, two a line: A kind, B code, D name, J maker or list
//             price, L quantity, N unit, O price, Q amount and tax
//             (D:I, J:K, L:M and O:P merged in every row)
//   Q33 Q35 Q37 Q39  page and slip sums   D34 remark (D34:I35)
//   K35 courier      K38 parcels (K38:N39)   A41 the fixed text (to Q)

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

bool makeCommonDeliveryNote(lxw_workbook *book) {
    return makeForm(book, {
        .columns = 17,
        .widths = {{"A", 16}, {"B", 36}, {"C", 8}, {"D", 30}, {"E", 33}, {"F", 33}, {"G", 33}, {"H", 33}, {"I", 46},
                   {"J", 60}, {"K", 6}, {"L", 40}, {"M", 6}, {"N", 30}, {"O", 56}, {"P", 6}, {"Q", 65}},
        // Rows for the texts and low ones between them, 13 points from
        // the fixed text to the next copy.
        .rowHeight = 1,
        .heights = {{2, 18}, {4, 11}, {5, 11}, {7, 11}, {9, 15}, {11, 11}, {12, 2}, {13, 12}, {14, 1.5, 1, 2}, {16, 13},
                    {17, 12, 1, 16}, {33, 14, 2, 4}, {41, 11}, {42, 4, 1, 3}},
        .title = {"A2:Q2", "納　品　書"},
        .texts = {{"B13:I13", "下記の通り納品致しました。"}, {"J35", "運送"}},
        .headings = {{"A16", "区"}, {"B16:C16", "コード"}, {"D16:I16", "品名・規格"}, {"J16:K16", "備考"},
                     {"L16:M16", "数量"}, {"N16", "単位"}, {"O16:P16", "単価"}, {"Q16", "金額"},
                     {"O33:P33", "頁合計"}, {"O35:P35", "頁消費税"}, {"O37:P37", "合計"}, {"O39:P39", "合計消費税"},
                     {"A34:C35", "摘要"}},
        .amounts = {{"Q33:Q33", 2, 4}},
        .fields = {{"C4:J4"}, {"C5:Q5"}, {"C7:J7"}, {"C11:J11"}, {"K7:Q7"}, {"K9:Q9"}, {"K11:Q11"}, {"K35:N35"},
                   {"K38:N39"}, {"A41:Q41"}},
        .numbers = {{"Q4"}},
        .remarks = {{"D34:I35"}},
        .names = {{"C9:J9"}},
        // C, empty, keeps the rule before the names at a distance.
        .lines = {{.row = 17, .lines = 8, .rowsPerLine = 2,
                   .blocks = {{"A", LXW_ALIGN_CENTER}, {"B", LXW_ALIGN_CENTER}, {"C", LXW_ALIGN_CENTER},
                              {"D:I", LXW_ALIGN_LEFT}, {"J:K", LXW_ALIGN_CENTER, LXW_ALIGN_RIGHT}, {"L:M", LXW_ALIGN_RIGHT},
                              {"N", LXW_ALIGN_CENTER}, {"O:P", LXW_ALIGN_RIGHT}, {"Q", LXW_ALIGN_RIGHT}}}},
        .copyRows = 45,
        .printArea = "A1:Q86",
    });
}

}  // namespace zv::templates
