#pragma once
// Building blocks of the spreadsheet templates. A form is drawn for its
// paper at full size: its columns and rows are given in points, and a
// print area larger than the page inside its margins is refused, since
// the office suite would shrink the whole form to fit and its texts with
// it. The cell formats forms share print at 9 points or more. A figure's
// box is wide enough for the widest figure it takes at 7 points (a line's
// widest price and amount, the sums of a slip of a hundred and one such
// lines): the program writes a figure wider than its box's own size in
// the largest size that fits it (print::FitSheetTexts).

#include <xlsxwriter.h>

#include <map>

namespace zv::templates {

// The number format of a figure's cell: the text with a blank's width
// before and after it, so that a figure written smaller to fill its box
// still keeps off both its borders. Such a cell shrinks a text that is no
// figure itself.
inline constexpr const char *FigureFormat = "_ @_ ";

struct Formats {
    lxw_format *title;     // large, bold, centred
    lxw_format *text;      // plain
    lxw_format *name;      // a name on a ruled line
    lxw_format *heading;   // a boxed column heading, centred
    lxw_format *amount;    // a boxed amount, right-aligned, shrunk to its box when wider
    lxw_format *remark;    // a text beside a boxed caption, a step in from the box
    lxw_format *figure;    // a figure on an unruled line, right-aligned, shrunk to its cell when wider
    lxw_format *number;    // a figure right-aligned in its cell, running on to the left over empty cells
    lxw_format *box;       // a boxed one-character cell, centred
};
Formats addFormats(lxw_workbook *book);
// A new format in the forms' font at their body size, centred from top to
// bottom, for cells a form rules its own way.
lxw_format *addFormat(lxw_workbook *book);

// The room inside the margins of an A4 page, in points.
struct PageRoom {
    double width, height;
};
PageRoom pageRoom(bool landscape);

// The sheet every template is filled on: "Sheet1", A4, the given way up,
// no grid lines, printed at full size. Column and row sizes are in
// points; columns are 0-based as in the library, rows too.
class FormSheet {
public:
    FormSheet(lxw_workbook *book, bool landscape);
    lxw_worksheet *sheet() const { return sheet_; }
    // Columns first to last, each `points` wide.
    void columns(int first, int last, double points, lxw_format *format = nullptr);
    void row(int row, double points, lxw_format *format = nullptr);
    // The height of every row not given its own.
    void defaultRow(double points);
    // The printed part of the sheet. False (the reason written to the
    // error output) when it is larger than the page's room, or a column of
    // it has no width given.
    bool printArea(int firstRow, int firstColumn, int lastRow, int lastColumn);

private:
    lxw_worksheet *sheet_;
    bool landscape_;
    double defaultRow_;
    std::map<int, double> columns_, rows_;
};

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

// A table of lines `rowsPerLine` rows high: each block of columns merged
// in every row of a line, a rule down between the blocks and at the
// table's sides, and a rule under each line or, where the rows are too low
// for rules between the lines, every other line shaded and a rule under
// the last. The texts keep clear of the rules: a ruled line's first row
// sets them at its foot, its last row at its head, the others in their
// middle; right-aligned texts (figures) end a blank short of their block
// and are written smaller where they are wider than it. The suite sets a
// left-aligned text too near its cell's edge to clear a rule there: no
// rule runs just before such a block, and a narrow empty block before it
// carries the rule at a distance.
struct LineBlock {
    const char *columns;                          // "B:C", or "A" alone
    lxw_format_alignments first;                  // LXW_ALIGN_LEFT, _CENTER or _RIGHT
    lxw_format_alignments rest = LXW_ALIGN_NONE;  // of the line's other rows: as the first when none
};
enum class LineSeparation { Ruled, Shaded };
struct LineTable {
    int row;  // the first line's first row, as the sheet numbers it
    int lines;
    int rowsPerLine = 1;
    LineSeparation separation = LineSeparation::Ruled;
    double points = 9;  // the texts' size
    std::initializer_list<LineBlock> blocks = {};
};

struct FormDesign {
    int columns;                 // A to the last column the form uses
    bool landscape = false;
    double width = 12;           // points, of every column not listed in `widths`
    std::initializer_list<std::pair<const char *, double>> widths = {};  // points
    double rowHeight = 13;       // points, of every row not listed in `heights`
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
    std::initializer_list<Ruled> names = {};    // merged, a partner's name on a ruled line
    std::initializer_list<LineTable> lines = {};
    int copyRows = 0;
    int copyColumns = 0;
    const char *printArea = nullptr;
};

bool makeForm(lxw_workbook *book, const FormDesign &design);

}  // namespace zv::templates
