// "ガモル納品書": the delivery note of layout 7. The program fills on
// Sheet1: H1 title (I1 holds the plain title on a kept copy), C2 C4 C6
// C8 C9 postcode, address, name, contact, Q1 number, H4 date, R4 page,
// I9 staff; rows 14 to 43, two a line: A kind, B code, D name, J list
// price, L quantity, N unit, O price, Q amount and tax; Q44 Q48 Q52
// sums, D45 remark, K46 courier, K49 parcels.

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

bool makeType7DeliveryNote(lxw_workbook *book) {
    return makeForm(book, {
        .columns = 18,
        .widths = {{"A", 3}, {"B", 9}, {"C", 2}, {"D", 8}, {"I", 8}, {"J", 8}, {"L", 7}, {"N", 4}, {"O", 10},
                   {"Q", 12}, {"R", 8}},
        .texts = {{"B2", "〒"}, {"H9", "担当"}, {"B12", "下記の通り納品致しました。"}, {"J46", "運送"},
                  {"J49", "口数"}},
        .headings = {{"A13", "区"}, {"B13:C13", "コード"}, {"D13:I13", "品名・規格"}, {"J13:K13", "定価"},
                     {"L13:M13", "数量"}, {"N13", "単位"}, {"O13:P13", "単価"}, {"Q13", "金額"}, {"A45:C45", "摘要"},
                     {"O44:P44", "合計金額"}, {"O48:P48", "消費税"}, {"O52:P52", "御請求額"}},
        .amounts = {{"Q44:Q44"}, {"Q48:Q48"}, {"Q52:Q52"}},
        .remarks = {{"D45:N45"}},
        .printArea = "A1:R53",
    });
}

}  // namespace zv::templates
