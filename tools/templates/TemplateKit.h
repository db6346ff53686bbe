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
    lxw_format *amount;    // a boxed amount, right-aligned, shrunk to its box when wider
    lxw_format *remark;    // a text beside a boxed caption, a step in from the box
    lxw_format *figure;    // a figure on an unruled line, right-aligned, shrunk to its cell when wider
    lxw_format *number;    // a figure right-aligned in its cell, running on to the left over empty cells
};

// The sheet every template is filled on: "Sheet1", A4, `columns` columns
// of equal narrow width fitted to the page width, no grid lines.
lxw_worksheet *addFormSheet(lxw_workbook *book, int columns, bool landscape = false);
Formats addFormats(lxw_workbook *book);

}  // namespace zv::templates

#include <initializer_list>
#include <utility>

namespace zv::templates {

// A form drawn from tables: fixed captions, boxed column headings, ruled
// cells for the amounts, all at addresses such as "B18" or "E1:L2"
// (a range is merged). A form printed twice on the sheet repeats
// everything `copyRows` lower or `copyColumns` further right.
struct Caption {
    const char *at;
    const char *text;
};

// Ruled cells: the range, and again `step` rows lower, `count` times.
struct Ruled {
    const char *range;
    int step = 0;
    int count = 1;
};

// Rows of their own height (points): the row as the sheet numbers it, and
// again `step` rows lower, `count` times.
struct RowHeight {
    int row;
    double points;
    int step = 0;
    int count = 1;
};

struct FormDesign {
    int columns;                 // A to the last column the form uses
    bool landscape = false;
    double width = 1.9;          // of every column not listed in `widths`
    std::initializer_list<std::pair<const char *, double>> widths = {};
    // A form the page shrinks keeps its texts clear of their borders by
    // taller rows: 0 leaves every row not listed in `heights` the sheet's
    // default height.
    double rowHeight = 0;
    std::initializer_list<RowHeight> heights = {};
    Caption title = {nullptr, nullptr};
    std::initializer_list<Caption> texts = {};     // plain captions
    std::initializer_list<Caption> headings = {};  // boxed, centred
    std::initializer_list<Ruled> amounts = {};     // boxed, right-aligned
    std::initializer_list<Ruled> boxes = {};       // boxed one-character cells, centred
    // Where the program writes a text longer than a narrow column: the
    // range merged (the program writes its first cell), plain or as a
    // boxed amount.
    std::initializer_list<Ruled> fields = {};
    std::initializer_list<Ruled> amountFields = {};
    std::initializer_list<Ruled> figureFields = {};  // merged, a figure on an unruled line
    std::initializer_list<Ruled> numbers = {};       // one cell, a figure that runs on to the left
    std::initializer_list<Ruled> remarks = {};  // merged, beside a boxed caption
    int copyRows = 0;
    int copyColumns = 0;
    const char *printArea = nullptr;
};

bool makeForm(lxw_workbook *book, const FormDesign &design);

}  // namespace zv::templates
