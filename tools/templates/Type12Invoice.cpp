// "ソルタ請求書": the invoice of layout 12, the same page twice side by
// side (columns A to Y and AC to BA). The program fills in each half:
// A8 name, I4 L4 O4 issue date, V4 page, G12 page total; rows 15 to 29:
// A month, B day, D name, M quantity, O price, the amount one character
// a box in R to Y; row 30 the page total in the boxes.

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

bool makeType12Invoice(lxw_workbook *book) {
    return makeForm(book, {
        .columns = 28,
        .landscape = true,
        .title = {"D1:P2", "請　求　書"},
        .texts = {{"K4", "年"}, {"N4", "月"}, {"Q4", "日"}, {"X4", "頁"}, {"A10", "下記の通り御請求申し上げます。"},
                  {"D30:L30", "合　計"}},
        .headings = {{"A12:F12", "御請求額"}, {"A14", "月"}, {"B14", "日"}, {"D14:L14", "品名"}, {"M14:N14", "数量"},
                     {"O14:Q14", "単価"}, {"R14:Y14", "金額"}},
        .boxes = {{"R15:Y15", 1, 16}},
        .fields = {{"A8:P8"}, {"I4:J4"}, {"L4:M4"}, {"O4:P4"}, {"V4:W4"}, {"D15:L15", 1, 15}},
        .amountFields = {{"G12:L12"}},
        .figureFields = {{"M15:N15", 1, 15}, {"O15:Q15", 1, 15}},
        .copyColumns = 28,
        .printArea = "A1:BA31",
    });
}

}  // namespace zv::templates
