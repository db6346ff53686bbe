// "ガモル請求書": the invoice of layout 5. The program fills on Sheet1:
//   B2 B4 B7 B10 B13  postcode, address, name, contact   P2 page   I4 period
//   row 19  the month's account at B D F H J L N P
//   rows 23 to 42  slips: B number, D date, F amount, H tax (left half),
//                  J L N P the same (right half); a delivery place's line
//                  of the summary has the place's name in B (J)
//   N44 P44 page sums, N45 P45 the slips' amounts and the month's tax,
//   P46 the two together: the month's purchases with their tax

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

bool makeType5Invoice(lxw_workbook *book) {
    return makeForm(book, {
        .columns = 16,
        .widths = {{"A", 2}, {"B", 9}, {"C", 1}, {"D", 11}, {"E", 1}, {"F", 11}, {"G", 1}, {"H", 9},
                   {"I", 2}, {"J", 9}, {"K", 1}, {"L", 11}, {"M", 1}, {"N", 11}, {"O", 1}, {"P", 10}},
        .title = {"D1:M1", "御　請　求　書"},
        .texts = {{"A2", "〒"}, {"O2", "頁"}, {"A16", "毎度ありがとうございます。下記の通り御請求申し上げます。"},
                  {"L44", "頁計"}, {"L45", "合計"}, {"L46", "今回御買上計"}},
        .headings = {{"B18", "前回御請求額"}, {"D18", "御入金額"}, {"F18", "差引繰越額"}, {"H18", "今回御買上額"},
                     {"J18", "返品・値引"}, {"L18", "消費税"}, {"N18", "今回御買上計"}, {"P18", "今回御請求額"},
                     {"B22", "伝票No"}, {"D22", "日付"}, {"F22", "金額"}, {"H22", "消費税"},
                     {"J22", "伝票No"}, {"L22", "日付"}, {"N22", "金額"}, {"P22", "消費税"}},
        .amounts = {{"B19:B19"}, {"D19:D19"}, {"F19:F19"}, {"H19:H19"}, {"J19:J19"}, {"L19:L19"}, {"N19:N19"},
                    {"P19:P19"}, {"N44:N45"}, {"P44:P46"}},
        .printArea = "A1:P47",
    });
}

}  // namespace zv::templates
