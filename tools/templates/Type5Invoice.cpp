// "ガモル請求書": the invoice of layout 5, drawn for A4 upright. The
// program fills on Sheet1:
//   B2 B4 B7 B10 B13  postcode, address, name, contact   P2 page   I4 period
//   row 19  the month's account at B D F H J L N P
//   rows 23 to 42  slips: B number, D date, F amount, H tax (left half),
//                  J L N P the same (right half); a delivery place's line
//                  of the summary has the place's name in B (J)
//   N44 P44 page sums, N45 P45 the slips' amounts and the month's tax,
//   P46 the two together: the month's purchases with their tax

#include "Catalog.h"
#include "RuledLines.h"
#include "TemplateKit.h"

#include <iterator>
#include <utility>

namespace zv::templates {

namespace {

// Points across, A to P: a figure's column (B D F H J L N P) and a narrow
// one after it, each pair a block of the month's account.
constexpr double Type5Widths[] = {13, 60, 4, 62, 4, 62, 4, 60, 6, 60, 4, 62, 4, 62, 4, 62};

// Points down of the rows (1-based) not 4 points high.
constexpr std::pair<int, double> Type5Heights[] = {
    {1, 24}, {2, 14}, {4, 14}, {7, 14}, {10, 20}, {13, 14}, {14, 6}, {16, 14}, {17, 6},
    {18, 15.5}, {19, 22}, {20, 6}, {22, 15.5}, {44, 16}, {45, 16}, {46, 16}, {47, 6},
};
constexpr double Type5SlipRow = 18;  // rows 23 to 42

constexpr Caption Type5Headings[] = {
    {"B18:C18", "前回御請求額"}, {"D18:E18", "御入金額"},    {"F18:G18", "差引繰越額"}, {"H18:I18", "今回御買上額"},
    {"J18:K18", "返品・値引"},   {"L18:M18", "消費税"},      {"N18:O18", "今回御買上計"}, {"P18", "今回御請求額"},
    {"B22:C22", "伝票No"},       {"D22:E22", "日付"},        {"F22:G22", "金額"},       {"H22:I22", "消費税"},
    {"J22:K22", "伝票No"},       {"L22:M22", "日付"},        {"N22:O22", "金額"},       {"P22", "消費税"},
    {"L44:M44", "頁計"},         {"L45:M45", "合計"},        {"L46:O46", "今回御買上計"},
};
constexpr const char *Type5Amounts[] = {"B19:C19", "D19:E19", "F19:G19", "H19:I19", "J19:K19", "L19:M19",
                                        "N19:O19", "P19",     "N44:O44", "P44",     "N45:O45", "P45", "P46"};

}  // namespace

bool makeType5Invoice(lxw_workbook *book) {
    FormSheet form(book, false);
    lxw_worksheet *sheet = form.sheet();
    const Formats f = addFormats(book);
    for (int c = 0; c < int(std::size(Type5Widths)); ++c) form.columns(c, c, Type5Widths[c], f.text);
    form.defaultRow(4);
    for (const auto &[row, points] : Type5Heights) form.row(row - 1, points);
    for (int row = 23; row <= 42; ++row) form.row(row - 1, Type5SlipRow);

    writeAt(sheet, "D1:M1", "御　請　求　書", f.title);
    writeAt(sheet, "A2", "〒", f.text);
    writeAt(sheet, "B10:L10", "", f.name);  // the addressee
    writeAt(sheet, "A16", "毎度ありがとうございます。下記の通り御請求申し上げます。", f.text);
    for (const Caption &c : Type5Headings) writeAt(sheet, c.at, c.text, f.heading);
    for (const char *at : Type5Amounts) writeAt(sheet, at, "", f.amount);
    RuledLines(book).draw(sheet, 1, 20,
                          {{"B23:C23"}, {"D23:E23", LineCell::Centre}, {"F23:G23", LineCell::Figure},
                           {"H23:I23", LineCell::Figure}, {"J23:K23"}, {"L23:M23", LineCell::Centre},
                           {"N23:O23", LineCell::Figure}, {"P23", LineCell::Figure}});
    return form.printArea(0, 0, 46, int(std::size(Type5Widths)) - 1);
}

}  // namespace zv::templates
