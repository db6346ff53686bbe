// "ソルタ請求書": the invoice of layout 12, drawn for A4 across: the same
// page twice side by side (columns A to Y and AC to BA). The program
// fills in each half: A8 name, I4 L4 O4 issue date, V4 page, G12 page
// total; rows 15 to 29: A month, B day, D name, M quantity, O price, the
// amount one character a box in R to Y; row 30 the page total in the
// boxes.

#include "Catalog.h"
#include "RuledLines.h"
#include "TemplateKit.h"

#include <initializer_list>
#include <utility>

namespace zv::templates {

namespace {

constexpr int HalfColumns = 28;  // a half and the gap after it
// Points across of a half, A to AB: month, day, the name in D to L, the
// quantity in M:N, the price in O:Q (the widest at 7 points), eight
// figure boxes, the gap.
constexpr double HalfWidths[HalfColumns] = {16, 16, 3,  14, 14, 14, 14, 14, 14, 14, 14, 14, 20, 20,
                                            20, 20, 22, 13, 13, 13, 13, 13, 13, 13, 13, 10, 10, 10};

// Points down of the rows (1-based) not 6 points high.
constexpr std::pair<int, double> Type12Heights[] = {
    {1, 14}, {2, 14}, {4, 14}, {5, 4}, {6, 4}, {7, 4}, {8, 20}, {10, 14}, {12, 20}, {14, 15.5}, {30, 21},
};
constexpr double Type12Line = 21;  // rows 15 to 29

void drawHalf(lxw_workbook *book, lxw_worksheet *sheet, const Formats &f, Offset half) {
    writeAt(sheet, "D1:P2", "請　求　書", f.title, half);
    for (const Caption &c : {Caption{"I4:J4", ""}, Caption{"K4", "年"}, Caption{"L4:M4", ""}, Caption{"N4", "月"},
                             Caption{"O4:P4", ""}, Caption{"Q4", "日"}, Caption{"V4:W4", ""}, Caption{"X4", "頁"},
                             Caption{"A10:P10", "下記の通り御請求申し上げます。"}})
        writeAt(sheet, c.at, c.text, f.text, half);
    writeAt(sheet, "A8:P8", "", f.name, half);
    writeAt(sheet, "A12:F12", "御請求額", f.heading, half);
    writeAt(sheet, "G12:L12", "", f.amount, half);
    for (const Caption &c : {Caption{"A14", "月"}, Caption{"B14:C14", "日"}, Caption{"D14:L14", "品名"},
                             Caption{"M14:N14", "数量"}, Caption{"O14:Q14", "単価"}, Caption{"R14:Y14", "金額"}})
        writeAt(sheet, c.at, c.text, f.heading, half);
    RuledLines lines(book);
    lines.draw(sheet, 1, 15,
               {{"A15", LineCell::Centre}, {"B15:C15", LineCell::Centre}, {"D15:L15"}, {"M15:N15", LineCell::Figure},
                {"O15:Q15", LineCell::Figure}, {"R15", LineCell::Digit}, {"S15", LineCell::Digit}, {"T15", LineCell::Digit},
                {"U15", LineCell::Digit}, {"V15", LineCell::Digit}, {"W15", LineCell::Digit}, {"X15", LineCell::Digit},
                {"Y15", LineCell::Digit}},
               half);
    writeAt(sheet, "D30:Q30", "合　計", f.heading, half);
    lines.draw(sheet, 1, 1,
               {{"R30", LineCell::Digit}, {"S30", LineCell::Digit}, {"T30", LineCell::Digit}, {"U30", LineCell::Digit},
                {"V30", LineCell::Digit}, {"W30", LineCell::Digit}, {"X30", LineCell::Digit}, {"Y30", LineCell::Digit}},
               half);
}

}  // namespace

bool makeType12Invoice(lxw_workbook *book) {
    FormSheet form(book, true);
    const Formats f = addFormats(book);
    for (int half = 0; half < 2; ++half)
        for (int c = 0; c < HalfColumns; ++c) form.columns(half * HalfColumns + c, half * HalfColumns + c, HalfWidths[c], f.text);
    form.defaultRow(6);
    for (const auto &[row, points] : Type12Heights) form.row(row - 1, points);
    for (int row = 15; row <= 29; ++row) form.row(row - 1, Type12Line);
    for (int half = 0; half < 2; ++half) drawHalf(book, form.sheet(), f, {0, half * HalfColumns});
    return form.printArea(0, 0, 30, 2 * HalfColumns - 4);  // A1:BA31
}

}  // namespace zv::templates
