// "ベスカ請求書": the invoice of layout 11. The program fills on Sheet1:
// A24 name, G29 L29 P29 year, month and closing day, K37 amount billed;
// rows 44 to 98, three a line: A month, C day, E text, the amount one
// character a box in AF and AH to AM; row 101 the tax.

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

bool makeType11Invoice(lxw_workbook *book) {
    return makeForm(book, {
        .columns = 46,
        .title = {"M3:AH6", "請　求　書"},
        .texts = {{"A22", "御得意先"}, {"AB24", "様"}, {"J29", "年"}, {"N29", "月"}, {"R29:V29", "日締切分"},
                  {"A33", "毎度ありがとうございます。下記の通り御請求申し上げます。"}},
        .headings = {{"A37:J37", "今回御請求額"}, {"A42:B42", "月"}, {"C42:D42", "日"}, {"E42:AE42", "摘要"},
                     {"AF42:AM42", "金額"}},
        .boxes = {{"AF44:AF44", 3, 20}, {"AH44:AM44", 3, 20}},
        .fields = {{"A24:Z24"}, {"G29:I29"}, {"L29:M29"}, {"P29:Q29"}, {"E44:AE44", 3, 20}, {"A44:B44", 3, 20},
                   {"C44:D44", 3, 20}},
        .amountFields = {{"K37:S37"}},
        .printArea = "A1:AT103",
    });
}

}  // namespace zv::templates
