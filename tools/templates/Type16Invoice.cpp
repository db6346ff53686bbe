// "ロデナ請求書": the statement of layout 16. The program fills on
// Sheet1: A2 to A5 and N5 the customer, X2 AA2 AC2 issue date, X3 number,
// X4 page, E8 period, G11 V12 Z12 the month's amount, rate and tax;
// rows 14 to 73, two a line: A month, B day, C line number, D name and
// remark, N quantity, R price, the amount one character a box in W to
// AD; row 74 the page total in the boxes.

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

bool makeType16Invoice(lxw_workbook *book) {
    return makeForm(book, {
        .columns = 30,
        .title = {"H1:T1", "御　請　求　書"},
        .texts = {{"U2:W2", "発行日"}, {"Z2", "年"}, {"AB2", "月"}, {"AD2", "日"}, {"U3:W3", "請求No."},
                  {"U4:W4", "頁"}, {"A7:D7", "対象"}, {"T12:U12", "税率"}, {"X12", "%"}, {"X11:Y11", "消費税"},
                  {"T74:V74", "頁計"}},
        .headings = {{"A11:F11", "御請求金額"}, {"A13", "月"}, {"B13", "日"}, {"C13", "No"}, {"D13:M13", "品名・摘要"},
                     {"N13:Q13", "数量"}, {"R13:V13", "単価"}, {"W13:AD13", "金額"}},
        .boxes = {{"W14:AD14", 2, 30}, {"W74:AD74"}},
        .fields = {{"A2:M2"}, {"A3:S3"}, {"A4:S4"}, {"A5:M5"}, {"N5:Q5"}, {"X2:Y2"}, {"X3:AD3"}, {"X4:Z4"},
                   {"E8:S8"}, {"V12:W12"}, {"D14:M14", 2, 30}, {"D15:V15", 2, 30},
                    {"N14:Q14", 2, 30}, {"R14:V14", 2, 30}},
        .amountFields = {{"G11:P11"}, {"Z12:AD12"}},
        .printArea = "A1:AD75",
    });
}

}  // namespace zv::templates
