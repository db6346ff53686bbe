// "ガモル請求明細": every line of a layout-5 invoice, drawn for A4 across.
// The program fills on Sheet1: B2 addressee, B3 its contact, Y1 page,
// S4 period; rows 9 to 45: B slip, C date, E kind, F code, G name, M size
// code, O size, S quantity, U unit, V price, X amount, Z slip subtotal;
// Z46 page, Z47 invoice total. The 37 lines are ruled down only: a rule
// across between them would come too near their texts.

#include "Catalog.h"
#include "RuledLines.h"
#include "TemplateKit.h"

#include <iterator>
#include <utility>

namespace zv::templates {

namespace {

// Points across, A to Z: the codes of thirteen figures whole, the widest
// price at 7 points, the names in the room left.
constexpr double DetailWidths[] = {6,  50, 58, 3,  14, 78, 24, 24, 24, 24, 24, 15, 40,
                                   38, 24, 24, 24, 24, 22, 20, 30, 30, 31, 32, 32, 67};

// Points down of the rows (1-based) not as high as a line's; the first
// and last lines stand next to a rule.
constexpr std::pair<int, double> DetailHeights[] = {
    {1, 16}, {2, 15.5}, {3, 13}, {4, 11.5}, {5, 2}, {6, 2}, {7, 2}, {8, 14}, {9, 12.5}, {45, 12.5}, {46, 13}, {47, 13},
};
constexpr double DetailLine = 11.3;  // rows 10 to 44

constexpr Caption DetailHeadings[] = {
    {"B8", "伝票No"}, {"C8:D8", "日付"}, {"E8", "区"},     {"F8", "コード"}, {"G8:L8", "品名"},   {"M8:N8", "規格コード"},
    {"O8:R8", "規格"}, {"S8:T8", "数量"}, {"U8", "単位"}, {"V8:W8", "単価"}, {"X8:Y8", "金額"}, {"Z8", "伝票計"},
    {"X46:Y46", "頁計"}, {"X47:Y47", "合計"},
};

}  // namespace

bool makeType5Detail(lxw_workbook *book) {
    FormSheet form(book, true);
    lxw_worksheet *sheet = form.sheet();
    const Formats f = addFormats(book);
    for (int c = 0; c < int(std::size(DetailWidths)); ++c) form.columns(c, c, DetailWidths[c], f.text);
    form.defaultRow(DetailLine);
    for (const auto &[row, points] : DetailHeights) form.row(row - 1, points);

    writeAt(sheet, "H1:Q1", "御　請　求　明　細　書", f.title);
    writeAt(sheet, "Y1", "", f.number);  // the page, before "頁"
    writeAt(sheet, "Z1", "頁", f.text);
    writeAt(sheet, "B2:P2", "", f.name);  // the addressee
    writeAt(sheet, "B3:P3", "", f.text);  // and its contact
    for (const Caption &c : DetailHeadings) writeAt(sheet, c.at, c.text, f.heading);
    RuledLines(book, Across::TableEnds).draw(sheet, 1, 37,
                          {{"B9", LineCell::Centre}, {"C9:D9", LineCell::Centre}, {"E9", LineCell::Centre}, {"F9"},
                           {"G9:L9"}, {"M9:N9"}, {"O9:R9"}, {"S9:T9", LineCell::Figure}, {"U9", LineCell::Centre},
                           {"V9:W9", LineCell::Figure}, {"X9:Y9", LineCell::Figure}, {"Z9", LineCell::Figure}});
    writeAt(sheet, "Z46", "", f.amount);
    writeAt(sheet, "Z47", "", f.amount);
    return form.printArea(0, 0, 46, int(std::size(DetailWidths)) - 1);
}

}  // namespace zv::templates
