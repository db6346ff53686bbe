// "共通請求書": the monthly invoice of one customer or delivery place,
// 13 lines of two rows a page, drawn for A4 upright. The program fills on
// Sheet1:
//   B1 B2 B4  postcode and address        U1 V1 V2  number, page, issue date
//   B6 B8 B9  name, contact, code         K4 K8     period, "[内  訳]"
//   row 13    the amounts at A D G J M P T V
//   rows 17 to 42, two a line: A date, B slip, D kind, E code, F name,
//             O maker or list price, Q quantity, S unit, T price, V amount
//   V43 V45 V47 V49  page and running sums
//   O44 O46 N48 O50 A52  the fixed texts

#include "Catalog.h"
#include "RuledLines.h"
#include "TemplateKit.h"

#include <iterator>
#include <utility>

namespace zv::templates {

namespace {

// Points across, A to V. B and U hold a slip's number of eight figures;
// each block of the amounts of row 13 and the price and amount columns
// hold twelve figures with their separators at 7 points, the sum of a
// slip of a hundred and one lines at their widest.
constexpr double InvoiceWidths[] = {30, 43, 3, 16, 40, 9, 21, 22, 22, 21, 22, 22,
                                    8,  5,  52, 3, 35, 3, 30, 12, 53, 65};
constexpr int InvoiceColumns = int(std::size(InvoiceWidths));

// Points down, of the rows (1-based) not as high as a line's.
constexpr std::pair<int, double> InvoiceHeights[] = {
    {1, 24}, {3, 4}, {5, 6}, {6, 20}, {7, 4}, {10, 8}, {11, 4}, {13, 20}, {14, 6}, {15, 4}, {51, 6},
};
constexpr double InvoiceRow = 16;

constexpr Caption AmountHeadings[] = {
    {"A12:C12", "前回御請求額"}, {"D12:F12", "御入金額"}, {"G12:I12", "差引繰越額"}, {"J12:L12", "今回御買上額"},
    {"M12:O12", "返品・値引"},   {"P12:S12", "消費税"},   {"T12:U12", "今回御買上計"}, {"V12", "今回御請求額"},
};
constexpr const char *AmountCells[] = {"A13:C13", "D13:F13", "G13:I13", "J13:L13", "M13:O13", "P13:S13", "T13:U13", "V13"};

constexpr Caption LineHeadings[] = {
    {"A16", "日付"}, {"B16:C16", "伝票No"}, {"D16", "区"},   {"E16", "コード"}, {"F16:N16", "品名・規格"},
    {"O16:P16", "備考"}, {"Q16:R16", "数量"}, {"S16", "単位"}, {"T16:U16", "単価"}, {"V16", "金額"},
};

constexpr Caption SumCaptions[] = {
    {"S43:U43", "頁合計"}, {"S45:U45", "頁消費税"}, {"S47:U47", "累計"}, {"S49:U49", "累計消費税"},
};

}  // namespace

bool makeCommonInvoice(lxw_workbook *book) {
    FormSheet form(book, false);
    lxw_worksheet *sheet = form.sheet();
    const Formats f = addFormats(book);
    for (int c = 0; c < InvoiceColumns; ++c) form.columns(c, c, InvoiceWidths[c], f.text);
    form.defaultRow(14);
    for (const auto &[row, points] : InvoiceHeights) form.row(row - 1, points);
    for (int row = 17; row <= 50; ++row) form.row(row - 1, InvoiceRow);

    writeAt(sheet, "G1:Q1", "御　請　求　書", f.title);
    writeAt(sheet, "S1:T1", "No.", f.figure);
    writeAt(sheet, "S2:U2", "発行日", f.figure);
    writeAt(sheet, "B6:P6", "", f.name);  // the addressee

    for (const Caption &c : AmountHeadings) writeAt(sheet, c.at, c.text, f.heading);
    for (const char *at : AmountCells) writeAt(sheet, at, "", f.amount);
    for (const Caption &c : LineHeadings) writeAt(sheet, c.at, c.text, f.heading);
    RuledLines(book).draw(sheet, 2, 13,
                          {{"A17:A18", LineCell::Centre}, {"B17:C18", LineCell::Centre}, {"D17:D18", LineCell::Centre},
                           {"E17"}, {"E18"}, {"F17:N17"}, {"F18:N18"}, {"O17:P17", LineCell::Centre}, {"O18:P18", LineCell::Figure},
                           {"Q17:R17", LineCell::Figure}, {"Q18:R18", LineCell::Figure}, {"S17:S18", LineCell::Centre},
                           {"T17:U17", LineCell::Figure}, {"T18:U18", LineCell::Figure}, {"V17", LineCell::Figure},
                           {"V18", LineCell::Figure}});
    for (const Caption &c : SumCaptions) {
        writeAt(sheet, c.at, c.text, f.heading);
        const lxw_row_t row = lxw_name_to_row(c.at);
        worksheet_write_blank(sheet, row, 21, f.amount);
    }
    return form.printArea(0, 0, 51, InvoiceColumns - 1);
}

}  // namespace zv::templates
