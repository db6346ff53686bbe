#pragma once
// The ruled table of a form's lines. The cells of the first line are
// given by address ("A17", "F17:N17", "A17:A18": a block merged), and
// the table repeats them `step` rows lower, `count` times. Every cell is
// ruled round, except between the rows of one line: the table is ruled
// down between its cells and across between its lines. Lines set too
// close for a rule between them are ruled across above the first and
// under the last only (Across::TableEnds).
//
//   RuledLines lines(book);
//   lines.draw(sheet, 2, 13, {{"A17:A18", LineCell::Centre}, {"F17:N17"}, {"V17", LineCell::Figure}});

#include <xlsxwriter.h>

#include <initializer_list>
#include <map>
#include <tuple>

namespace zv::templates {

enum class LineCell {
    Text,    // left-aligned
    Figure,  // right-aligned a blank in from its rule, written smaller to fit its cell when wider
    Centre,  // centred
    Digit,   // one figure of an amount written a figure a box, centred at the amounts' size
};

// How far a form printed twice on the sheet moves its second copy.
struct Offset {
    int rows = 0;
    int columns = 0;
};

struct LineCellAt {
    const char *at;
    LineCell kind = LineCell::Text;
    double points = 0;  // the size of its text; 0: the kind's own
};

enum class Across { EveryLine, TableEnds };

class RuledLines {
public:
    explicit RuledLines(lxw_workbook *book, Across across = Across::EveryLine) : book_(book), across_(across) {}
    // Moved `by` from the addresses given, for a form's second copy.
    void draw(lxw_worksheet *sheet, int step, int count, std::initializer_list<LineCellAt> cells, Offset by = {});

private:
    using Look = std::tuple<LineCell, double, bool, bool>;  // the size, ruled above, below
    lxw_format *format(const Look &look);
    lxw_workbook *book_;
    Across across_;
    std::map<Look, lxw_format *> formats_;
};

// The text at the address ("G1", or "G1:Q1" merged) in the format,
// moved `by` from it.
void writeAt(lxw_worksheet *sheet, const char *at, const char *text, lxw_format *format, Offset by = {});

}  // namespace zv::templates
