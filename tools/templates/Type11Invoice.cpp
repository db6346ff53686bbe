// "ベスカ請求書": the invoice of layout 11, drawn for A4 upright. The
// program fills on Sheet1: A24 name, G29 L29 P29 year, month and closing
// day, K37 amount billed; rows 44 to 98, three a line: A month, C day,
// E text, the amount one character a box in AF and AH to AM; row 101 the
// tax.

#include "Catalog.h"
#include "RuledLines.h"
#include "TemplateKit.h"

#include <initializer_list>
#include <utility>

namespace zv::templates {

namespace {

constexpr int Type11Columns = 46;  // A to AT

// Points down of the rows (1-based) not 4 points high; a line's three
// rows are one ruled block of 20 points.
constexpr std::pair<int, double> Type11Heights[] = {
    {1, 8}, {2, 8}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 8}, {22, 14}, {24, 22}, {29, 14},
    {33, 14}, {37, 22}, {42, 15.5},
};
constexpr double Type11LineRow = 16;  // the first of a line's rows; the other two are 2 points

}  // namespace

bool makeType11Invoice(lxw_workbook *book) {
    FormSheet form(book, false);
    lxw_worksheet *sheet = form.sheet();
    const Formats f = addFormats(book);
    form.columns(0, 3, 12, f.text);    // A to D: month and day
    form.columns(4, 30, 13, f.text);   // E to AE: the text
    form.columns(31, 31, 14, f.text);  // AF: the first figure
    form.columns(32, 32, 4, f.text);   // AG: the gap after the millions
    form.columns(33, 38, 14, f.text);  // AH to AM: six figures
    form.columns(39, Type11Columns - 1, 4, f.text);
    form.defaultRow(4);
    for (const auto &[row, points] : Type11Heights) form.row(row - 1, points);
    for (int line = 0; line < 20; ++line) {
        form.row(43 + 3 * line, Type11LineRow);
        form.row(44 + 3 * line, 2);
        form.row(45 + 3 * line, 2);
    }

    const struct {
        const char *at, *text;
        lxw_format *format;
    } texts[] = {
        {"M3:AH6", "請　求　書", f.title},
        {"A22:H22", "御得意先", f.text},
        {"A24:AA24", "", f.name},
        {"AB24:AD24", "様", f.name},
        {"G29:I29", "", f.text},
        {"J29", "年", f.text},
        {"L29:M29", "", f.text},
        {"N29", "月", f.text},
        {"P29:Q29", "", f.text},
        {"R29:V29", "日締切分", f.text},
        {"A33:AE33", "毎度ありがとうございます。下記の通り御請求申し上げます。", f.text},
        {"A37:J37", "今回御請求額", f.heading},
        {"K37:S37", "", f.amount},
        {"A42:B42", "月", f.heading},
        {"C42:D42", "日", f.heading},
        {"E42:AE42", "摘要", f.heading},
        {"AF42:AM42", "金額", f.heading},
    };
    for (const auto &t : texts) writeAt(sheet, t.at, t.text, t.format);
    RuledLines(book).draw(sheet, 3, 20,
                          {{"A44:B46", LineCell::Centre}, {"C44:D46", LineCell::Centre}, {"E44:AE46"},
                           {"AF44:AF46", LineCell::Digit}, {"AH44:AH46", LineCell::Digit}, {"AI44:AI46", LineCell::Digit},
                           {"AJ44:AJ46", LineCell::Digit}, {"AK44:AK46", LineCell::Digit}, {"AL44:AL46", LineCell::Digit},
                           {"AM44:AM46", LineCell::Digit}});
    return form.printArea(0, 0, 102, Type11Columns - 1);
}

}  // namespace zv::templates
