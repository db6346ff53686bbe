// "ロデナ請求書_鏡": the cover of layout 16, two copies, the second 67 rows
// lower. The program fills in each copy: G3 postcode, E6 E10 address,
// E14 addressee, AH42 AP42 AW42 BB42 issue date, customer code, number
// and slip count; row 49 the amounts at B J R Z AH AP AX.

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

bool makeType16Cover(lxw_workbook *book) {
    return makeForm(book, {
        .columns = 57,
        .title = {"R1:AL2", "御　請　求　書"},
        .texts = {{"E3", "〒"}, {"E18", "下記の通り御請求申し上げます。"}},
        .headings = {{"AH41:AO41", "発行日"}, {"AP41:AV41", "得意先コード"}, {"AW41:BA41", "請求No."},
                     {"BB41:BE41", "伝票枚数"}, {"B48:I48", "前回御請求額"}, {"J48:Q48", "御入金額"},
                     {"R48:Y48", "返品・値引等"}, {"Z48:AG48", "差引繰越額"}, {"AH48:AO48", "今回御買上額"},
                     {"AP48:AW48", "消費税"}, {"AX48:BE48", "今回御請求額"}},
        .fields = {{"G3:P3"}, {"E6:AF6"}, {"E10:AF10"}, {"E14:AL14"}, {"AH42:AO42"}, {"AP42:AV42"}, {"AW42:BA42"},
                   {"BB42:BE42"}},
        .amountFields = {{"B49:I49"}, {"J49:Q49"}, {"R49:Y49"}, {"Z49:AG49"}, {"AH49:AO49"}, {"AP49:AW49"}, {"AX49:BE49"}},
        .copyRows = 67,
        .printArea = "A1:BE120",
    });
}

}  // namespace zv::templates
