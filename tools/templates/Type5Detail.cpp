// "ガモル請求明細": every line of a layout-5 invoice. The program fills
// on Sheet1: B2 addressee, Y1 page, S4 period; rows 9 to 45: B slip,
// C date, E kind, F code, G name, M size code, O size, S quantity,
// U unit, V price, X amount, Z slip subtotal; Z46 page, Z47 invoice total.

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

bool makeType5Detail(lxw_workbook *book) {
    return makeForm(book, {
        .columns = 26,
        .landscape = true,
        .widths = {{"A", 2}, {"B", 8}, {"C", 10}, {"E", 3}, {"F", 13}, {"G", 4}, {"M", 10}, {"O", 4},
                   {"S", 7}, {"U", 5}, {"V", 11}, {"X", 11}, {"Z", 11}},
        // The sheet is shrunk to a third on the upright paper of the run.
        .rowHeight = 22,
        .title = {"H1:Q1", "御　請　求　明　細　書"},
        .texts = {{"X1", "頁"}, {"B3", "御中"}, {"X46", "頁計"}, {"X47", "合計"}},
        .headings = {{"B8", "伝票No"}, {"C8", "日付"}, {"E8", "区"}, {"F8", "コード"}, {"G8:L8", "品名"},
                     {"M8:N8", "規格コード"}, {"O8:R8", "規格"}, {"S8:T8", "数量"}, {"U8", "単位"}, {"V8:W8", "単価"},
                     {"X8:Y8", "金額"}, {"Z8", "伝票計"}},
        .amounts = {{"Z46:Z47"}},
        .printArea = "A1:Z47",
    });
}

}  // namespace zv::templates
