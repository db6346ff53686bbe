#pragma once
// A template book like the ones the system fills, written with the same
// library that makes the real templates: shared texts, number formats,
// a formatted empty cell, a column and a row with their own format, a
// merged heading, a formula, page set-up and a second sheet.
//
//   Sheet1  A1 "請求書" (bold)      B3 1234.5 "#,##0.00"
//           C5 empty, format "0%"   E7:G7 merged "御中"
//           F1 =B3*2                column D format "0.0", row 10 format "@"
//   控え    A1 "控え"

#include <QString>
#include <xlsxwriter.h>

namespace zv::test {

inline bool makeSampleTemplate(const QString &path) {
    lxw_workbook *wb = workbook_new(path.toUtf8().constData());
    if (!wb)
        return false;
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Sheet1");
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format *amount = workbook_add_format(wb);
    format_set_num_format(amount, "#,##0.00");
    lxw_format *percent = workbook_add_format(wb);
    format_set_num_format(percent, "0%");
    lxw_format *oneDecimal = workbook_add_format(wb);
    format_set_num_format(oneDecimal, "0.0");
    lxw_format *textRow = workbook_add_format(wb);
    format_set_num_format(textRow, "@");
    lxw_format *centred = workbook_add_format(wb);
    format_set_align(centred, LXW_ALIGN_CENTER);

    worksheet_set_paper(ws, 9);  // A4
    worksheet_set_landscape(ws);
    worksheet_set_column(ws, 3, 3, 12, oneDecimal);
    worksheet_set_row(ws, 9, 20, textRow);
    worksheet_write_string(ws, 0, 0, "請求書", bold);
    worksheet_write_number(ws, 2, 1, 1234.5, amount);
    worksheet_write_blank(ws, 4, 2, percent);
    worksheet_merge_range(ws, 6, 4, 6, 6, "御中", centred);
    worksheet_write_formula(ws, 0, 5, "=B3*2", nullptr);

    lxw_worksheet *copy = workbook_add_worksheet(wb, "控え");
    worksheet_write_string(copy, 0, 0, "控え", nullptr);
    return workbook_close(wb) == LXW_NO_ERROR;
}

}  // namespace zv::test
