// "酒税報告書": the liquor-tax report of a period on an A4 page. The
// program fills on Sheet1, rows 20 to 39 (one per liquor class, subtotal
// and total, 粉末酒 last): V the volume sold (to AD), AE the counted
// stock.

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

bool makeLiquorTaxForm(lxw_workbook *book) {
    return makeForm(book, {
        .columns = 31,
        // The class names, a narrow gap (D to U), the two figures.
        .width = 1,
        .widths = {{"A", 50}, {"B", 50}, {"C", 50}, {"V", 20}, {"W", 20}, {"X", 20}, {"Y", 20}, {"Z", 20}, {"AA", 20},
                   {"AB", 20}, {"AC", 20}, {"AD", 20}, {"AE", 150}},
        .rowHeight = 4,
        .heights = {{2, 34}, {18, 16}, {20, 16, 1, 20}},
        .title = {"A2:AE2", "酒 税 報 告 書"},
        .headings = {{"A18:C18", "品目"}, {"V18:AD18", "今期売上数量"}, {"AE18", "棚卸数量"},
                     {"A20:C20", "清酒"}, {"A21:C21", "合成清酒"}, {"A22:C22", "焼酎 甲類"}, {"A23:C23", "焼酎 乙類"},
                     {"A24:C24", "焼酎 小計"}, {"A25:C25", "みりん"}, {"A26:C26", "ビール"}, {"A27:C27", "果実酒"},
                     {"A28:C28", "甘味果実酒"}, {"A29:C29", "果実酒類 小計"}, {"A30:C30", "ウィスキー"},
                     {"A31:C31", "ブランデー"}, {"A32:C32", "ウィスキー類 小計"}, {"A33:C33", "スピリッツ類"},
                     {"A34:C34", "リキュール類"}, {"A35:C35", "発泡酒"}, {"A36:C36", "その他雑酒"},
                     {"A37:C37", "雑酒 小計"}, {"A38:C38", "合計"}, {"A39:C39", "粉末酒"}},
        .amounts = {{"AE20:AE20", 1, 20}},
        .amountFields = {{"V20:AD20", 1, 20}},
        .printArea = "A1:AE41",
    });
}

}  // namespace zv::templates
