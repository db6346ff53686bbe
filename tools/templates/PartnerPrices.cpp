// "得意先別単価": the price list of one partner's fixed prices, A4
// portrait, 67 rows a page. The program fills on Sheet1:
//   C2        partner code ":" partner name (to E)
//   F2        page number " ページ" (to G)
//   B6:G72    product code, product name, size code, size name, rate, price

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

bool makePartnerPrices(lxw_workbook *book) {
    return makeForm(book, {
        .columns = 7,
        .widths = {{"A", 4}, {"B", 70}, {"C", 190}, {"D", 60}, {"E", 100}, {"F", 40}, {"G", 66}},
        // 67 rows fill the page: no room for rules between them. The
        // first keeps its texts (a name with a circled figure or a rare
        // kanji of a fallback font reaches higher) off the headings' rule.
        .heights = {{1, 20}, {2, 16}, {3, 2}, {4, 2}, {5, 13}, {6, 14.6}, {7, 10.6, 1, 66}},
        .title = {"B1:G1", "単　価　表"},
        .texts = {{"B2", "取引先"}},
        .headings = {{"B5", "商品コード"}, {"C5", "商品名"}, {"D5", "サイズコード"}, {"E5", "サイズ名"}, {"F5", "掛率"},
                     {"G5", "単価"}},
        .figureFields = {{"F2:G2"}},
        .names = {{"C2:E2"}},
        // A, empty, keeps the table's side at a distance from the codes.
        .lines = {{.row = 6, .lines = 67, .separation = LineSeparation::Shaded,
                   .blocks = {{"A", LXW_ALIGN_CENTER}, {"B", LXW_ALIGN_LEFT}, {"C", LXW_ALIGN_LEFT},
                              {"D", LXW_ALIGN_RIGHT}, {"E", LXW_ALIGN_LEFT}, {"F", LXW_ALIGN_RIGHT},
                              {"G", LXW_ALIGN_RIGHT}}}},
        .printArea = "A1:G72",
    });
}

}  // namespace zv::templates
