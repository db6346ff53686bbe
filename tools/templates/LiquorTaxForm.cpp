// "酒税報告書": the liquor-tax report of a period. The program fills on
// Sheet1, rows 20 to 39 (one per liquor class, subtotal and total, 粉末酒
// last): V the volume sold, AE the counted stock.

#include "Catalog.h"
#include "TemplateKit.h"

namespace zv::templates {

namespace {

constexpr int Columns = 31;  // A to AE
constexpr const char *Rows[] = {"清酒", "合成清酒", "焼酎 甲類", "焼酎 乙類", "焼酎 小計", "みりん", "ビール",
                                "果実酒", "甘味果実酒", "果実酒類 小計", "ウィスキー", "ブランデー", "ウィスキー類 小計",
                                "スピリッツ類", "リキュール類", "発泡酒", "その他雑酒", "雑酒 小計", "合計", "粉末酒"};

}  // namespace

bool makeLiquorTaxForm(lxw_workbook *book) {
    FormSheet form(book, false);
    lxw_worksheet *sheet = form.sheet();
    form.defaultRow(18);
    const Formats f = addFormats(book);
    form.row(1, 34, nullptr);
    worksheet_merge_range(sheet, 1, 1, 1, Columns - 2, "酒 税 報 告 書", f.title);
    // Each range is set once: a range set again from the same first
    // column replaces the whole earlier one, which left D to AE at the
    // default width and shrank the form to a sliver of its page.
    form.columns(0, 2, 54, nullptr);                // A to C: the class names
    form.columns(3, Columns - 2, 18, nullptr);   // D to AD
    form.columns(Columns - 1, Columns - 1, 61, nullptr);   // AE: the counted stock
    worksheet_merge_range(sheet, 17, 0, 17, 2, "品目", f.heading);
    worksheet_merge_range(sheet, 17, 21, 17, 29, "今期売上数量", f.heading);
    worksheet_write_string(sheet, 17, 30, "棚卸数量", f.heading);
    for (int i = 0; i < 20; ++i) {
        const lxw_row_t row = lxw_row_t(19 + i);
        worksheet_merge_range(sheet, row, 0, row, 2, Rows[i], f.text);
        worksheet_merge_range(sheet, row, 21, row, 29, "", f.amount);  // V
        worksheet_write_string(sheet, row, 30, "", f.amount);           // AE
    }
    return form.printArea(0, 0, 40, Columns - 1);
}

}  // namespace zv::templates
