// "ロデナ請求書": the statement of layout 16, drawn for A4 upright. The
// program fills on Sheet1: A2 to A5 and N5 the customer, X2 AA2 AC2 issue
// date, X3 number, X4 page, E8 period, G11 V12 Z12 the month's amount,
// rate and tax; rows 14 to 73, two a line: A month, B day, C line number,
// D name and remark, N quantity, R price, the amount one character a box
// in W to AD; row 74 the page total in the boxes. Thirty lines a page
// fit the paper ruled down only, as a ledger is (a rule across between
// lines set this close would touch their texts), with the remark a size
// smaller than the name.

#include "Catalog.h"
#include "RuledLines.h"
#include "TemplateKit.h"

#include <utility>

namespace zv::templates {

namespace {

constexpr int Type16Columns = 30;  // A to AD
constexpr double RemarkPoints = 8;

// Points down of the rows (1-based) not 3 points high; the first line
// and the last stand next to a rule.
constexpr std::pair<int, double> Type16Heights[] = {
    {1, 16}, {2, 11.5}, {3, 11.5}, {4, 11.5}, {5, 16}, {8, 11.5}, {11, 16},
    {12, 13}, {13, 16}, {14, 12.5}, {73, 10.5}, {74, 14},
};
constexpr double NameRow = 11, RemarkRow = 9.5;  // a line's two rows

constexpr Caption Type16Texts[] = {
    {"U2:W2", "発行日"}, {"Z2", "年"}, {"AB2", "月"}, {"AD2", "日"}, {"U3:W3", "請求No."}, {"U4:W4", "頁"},
    {"A8:D8", "対象期間"}, {"T12:U12", "税率"}, {"X12", "%"},
};
constexpr const char *Type16Fields[] = {"X2:Y2", "X3:AD3", "X4:Z4", "E8:S8"};
constexpr Caption Type16Headings[] = {
    {"A11:F11", "御請求金額"}, {"Z11:AD11", "消費税"}, {"A13", "月"},        {"B13", "日"},         {"C13", "No"},
    {"D13:M13", "品名・摘要"}, {"N13:Q13", "数量"},    {"R13:V13", "単価"}, {"W13:AD13", "金額"}, {"T74:V74", "頁計"},
};

}  // namespace

bool makeType16Invoice(lxw_workbook *book) {
    FormSheet form(book, false);
    lxw_worksheet *sheet = form.sheet();
    const Formats f = addFormats(book);
    form.columns(0, 1, 17, f.text);    // A, B: month and day
    form.columns(2, 2, 22, f.text);    // C: the line's number
    form.columns(3, 11, 24, f.text);   // D to M: the name
    form.columns(12, 12, 21, f.text);
    form.columns(13, 20, 12, f.text);  // N to Q the quantity, R to V the price (the widest at 7 points)
    form.columns(21, 21, 15, f.text);
    form.columns(22, 29, 16, f.text);  // W to AD: eight figure boxes
    form.defaultRow(3);
    for (int row = 14; row <= 73; row += 2) {
        form.row(row - 1, NameRow);
        form.row(row, RemarkRow);
    }
    for (const auto &[row, points] : Type16Heights) form.row(row - 1, points);

    writeAt(sheet, "H1:T1", "御　請　求　書", f.title);
    for (const Caption &c : Type16Texts) writeAt(sheet, c.at, c.text, f.text);
    for (const char *at : Type16Fields) writeAt(sheet, at, "", f.text);
    writeAt(sheet, "V12:W12", "", f.figure);  // the rate, clear of the headings' rules under it
    writeAt(sheet, "A5:M5", "", f.name);  // the addressee
    writeAt(sheet, "N5:Q5", "", f.name);  // and the honorific
    for (const Caption &c : Type16Headings) writeAt(sheet, c.at, c.text, f.heading);
    writeAt(sheet, "G11:P11", "", f.amount);
    writeAt(sheet, "Z12:AD12", "", f.amount);
    RuledLines(book, Across::TableEnds)
        .draw(sheet, 2, 30,
              {{"A14:A15", LineCell::Centre}, {"B14:B15", LineCell::Centre}, {"C14:C15", LineCell::Centre},
               {"D14:M14"}, {"N14:Q14", LineCell::Figure}, {"R14:V14", LineCell::Figure},
               {"D15:V15", LineCell::Text, RemarkPoints}, {"W14:W15", LineCell::Digit}, {"X14:X15", LineCell::Digit},
               {"Y14:Y15", LineCell::Digit}, {"Z14:Z15", LineCell::Digit}, {"AA14:AA15", LineCell::Digit},
               {"AB14:AB15", LineCell::Digit}, {"AC14:AC15", LineCell::Digit}, {"AD14:AD15", LineCell::Digit}});
    RuledLines(book).draw(sheet, 1, 1,
                          {{"W74", LineCell::Digit}, {"X74", LineCell::Digit}, {"Y74", LineCell::Digit},
                           {"Z74", LineCell::Digit}, {"AA74", LineCell::Digit}, {"AB74", LineCell::Digit},
                           {"AC74", LineCell::Digit}, {"AD74", LineCell::Digit}});
    return form.printArea(0, 0, 74, Type16Columns - 1);
}

}  // namespace zv::templates
