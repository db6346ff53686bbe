// "ガモル請求書": the invoice of layout 5, drawn for A4 upright. The
// program fills on Sheet1:
//   B2 B4 B7 B10 B13  postcode, address, name, contact   P2 page   I4 period
//   row 19  the month's account: previous, received, carried, purchases
//           at B F J N; row 21 returns, tax, purchases with tax, billed
//           at B F J N (each of eleven figures in full size)
//   rows 25 to 44  slips: B number, D date, F amount, H tax (left half),
//                  J L N P the same (right half); a delivery place's line
//                  of the summary has the place's name in B (J), of twenty
//                  bytes whole
//   N46 P46 page sums, N47 P47 the slips' amounts and the month's tax,
//   N48 the two together: the month's purchases with their tax

#include "Catalog.h"
#include "RuledLines.h"
#include "TemplateKit.h"

#include <iterator>
#include <utility>

namespace zv::templates {

namespace {

// Points across, A to P: in each half of the slips a block for the number
// (or a place's name), the date, the amount and the tax, each a column
// and a narrow one after it; an amount of twelve figures and a tax of
// eleven, a slip's of a hundred and one lines at their widest, at 7
// points.
constexpr double Type5Widths[] = {13, 72, 4, 54, 4, 62, 4, 58, 4, 72, 4, 54, 4, 62, 4, 62};

// Points down of the rows (1-based) not 4 points high.
constexpr std::pair<int, double> Type5Heights[] = {
    {1, 24},   {2, 14},   {4, 14},   {7, 14},   {10, 20},  {13, 14}, {14, 6},  {16, 14}, {17, 6},
    {18, 15.5}, {19, 22}, {20, 15.5}, {21, 22}, {22, 6},   {24, 15.5}, {46, 16}, {47, 16}, {48, 16}, {49, 6},
};
constexpr double Type5SlipRow = 18;  // rows 25 to 44

constexpr Caption Type5Headings[] = {
    {"B18:E18", "前回御請求額"}, {"F18:I18", "御入金額"},  {"J18:M18", "差引繰越額"},   {"N18:P18", "今回御買上額"},
    {"B20:E20", "返品・値引"},   {"F20:I20", "消費税"},    {"J20:M20", "今回御買上計"}, {"N20:P20", "今回御請求額"},
    {"B24:C24", "伝票No"},       {"D24:E24", "日付"},      {"F24:G24", "金額"},         {"H24:I24", "消費税"},
    {"J24:K24", "伝票No"},       {"L24:M24", "日付"},      {"N24:O24", "金額"},         {"P24", "消費税"},
    {"L46:M46", "頁計"},         {"L47:M47", "合計"},      {"J48:M48", "今回御買上計"},
};
constexpr const char *Type5Amounts[] = {"B19:E19", "F19:I19", "J19:M19", "N19:P19", "B21:E21", "F21:I21", "J21:M21",
                                        "N21:P21", "N46:O46", "P46",     "N47:O47", "P47",     "N48:P48"};

}  // namespace

bool makeType5Invoice(lxw_workbook *book) {
    FormSheet form(book, false);
    lxw_worksheet *sheet = form.sheet();
    const Formats f = addFormats(book);
    for (int c = 0; c < int(std::size(Type5Widths)); ++c) form.columns(c, c, Type5Widths[c], f.text);
    form.defaultRow(4);
    for (const auto &[row, points] : Type5Heights) form.row(row - 1, points);
    for (int row = 25; row <= 44; ++row) form.row(row - 1, Type5SlipRow);

    writeAt(sheet, "D1:M1", "御　請　求　書", f.title);
    writeAt(sheet, "A2", "〒", f.text);
    writeAt(sheet, "B10:L10", "", f.name);  // the addressee
    writeAt(sheet, "A16", "毎度ありがとうございます。下記の通り御請求申し上げます。", f.text);
    for (const Caption &c : Type5Headings) writeAt(sheet, c.at, c.text, f.heading);
    for (const char *at : Type5Amounts) writeAt(sheet, at, "", f.amount);
    RuledLines(book).draw(sheet, 1, 20,
                          {{"B25:C25"}, {"D25:E25", LineCell::Centre}, {"F25:G25", LineCell::Figure},
                           {"H25:I25", LineCell::Figure}, {"J25:K25"}, {"L25:M25", LineCell::Centre},
                           {"N25:O25", LineCell::Figure}, {"P25", LineCell::Figure}});
    return form.printArea(0, 0, 48, int(std::size(Type5Widths)) - 1);
}

}  // namespace zv::templates
