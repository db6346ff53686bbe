#pragma once
// Building blocks of the spreadsheet templates: an A4 sheet "Sheet1"
// ruled into narrow columns, so that a form can place its fields on a
// fine grid, and the cell formats forms share.

#include <xlsxwriter.h>

namespace zv::templates {

struct Formats {
    lxw_format *title;     // large, bold, centred
    lxw_format *text;      // plain
    lxw_format *name;      // a name on a ruled line
    lxw_format *heading;   // a boxed column heading, centred
    lxw_format *amount;    // a boxed amount, right-aligned
};

// The sheet every template is filled on: "Sheet1", A4, `columns` columns
// of equal narrow width fitted to the page width, no grid lines.
lxw_worksheet *addFormSheet(lxw_workbook *book, int columns, bool landscape = false);
Formats addFormats(lxw_workbook *book);

}  // namespace zv::templates
