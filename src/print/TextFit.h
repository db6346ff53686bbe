#pragma once
// Keeping printed texts off each other: the room a text at a fixed place
// has before the next thing printed on its row (a blank before it, or
// the edge of the paper), and a text cut to such a room at a whole
// character. A figure (a postal code, a number, an amount, a phone
// number, a slip number) is never cut: it shrinks as far as a text
// shrinks and stays whole. A partner's name on the line a print
// addresses it with shrinks first and is cut only then, before what
// follows it, which stays whole: the shop name and the honorific. The
// print fonts are fixed pitch, so a cut text keeps the look of the rest
// of its column.

#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

namespace zv::print {

// The room a text keeps before the next text of its row: a blank (half
// an em) of the smaller of the two sizes.
constexpr int BlankOf(int points) { return 10 * points; }

// A text that is a figure: it holds a digit and, besides, only half-width
// characters, full-width digits and the marks figures are written with
// ("〒541-0041", "No.12345678", "Phone: 06-1111-2222", "123,450,527").
bool IsFigure(const QString &text);

// What a text column prints for a value: a figure in its plain digits,
// Null as nothing.
QString CellText(const QVariant &value);

// A text of one line as the fitting treats it: its head may be cut, at a
// whole character, where the line is too wide even in its smallest
// size; its tail follows and always prints whole. A plain text is all
// head and a figure all tail (the one-argument constructor decides which
// by IsFigure); the line a print addresses a partner with is the name as
// its head and what the layout prints after it on that line (the shop
// name, the honorific, their blanks) as its tail.
struct LineText {
    LineText(const QString &text);  // any text converts, as the rule treats it
    LineText(QString head, QString tail) : head(std::move(head)), tail(std::move(tail)) {}
    QString text() const { return head + tail; }
    QString head;
    QString tail;
};

// A line typed as a partner's name with what follows it ("山田商店 御中",
// "丸一商事  駅前店  御中" as the addressing joins them): from the first
// two blanks on, or else the honorific at its end ("様", "御中", "殿")
// with the blanks before it, is its tail; without either it is a plain
// text.
LineText TypedAddressee(const QString &text);

// The text as far as it fits `room` twips in that font: whole when it
// fits, else its head cut after its last character that leaves room for
// the whole tail (nothing of the head where the tail alone fills the
// room; a figure whole).
QString CutToWidth(const LineText &text, const QString &fontName, double points, double room);
// The same measured by `width`, for the texts of another kind of page (a
// spreadsheet's cells).
QString CutToWidth(const LineText &text, const std::function<double(const QString &)> &width, double room);

// A text in the size it prints in.
struct FittedText {
    QString text;
    int points;
};
// The size a text of `points` shrinks to at most: three quarters of it,
// not below 7 points (a text smaller than 7 points does not shrink); in
// whole points on a drawn page.
double SmallestSize(double points);
int SmallestSize(int points);
// The text in the largest size from `points` down to `smallest` at which
// it fits the room; when it fits in none, in the smallest cut as
// CutToWidth cuts it (a figure stays whole, and so does the tail of a
// name's line). A partner's name thus shrinks first and only then loses
// characters, never its honorific or shop name.
FittedText ShrinkToWidth(const LineText &text, const QString &fontName, int points, double room);
FittedText ShrinkToWidth(const LineText &text, const QString &fontName, int points, double room, int smallest);

// A figure in the column its mask gives it from x: in `points` when it
// fits the mask's width, else shrunk as ShrinkToWidth does, and
// right-aligned at the mask's end either way, so that it keeps the gap
// its column keeps from the next one.
struct PlacedFigure {
    QString text;
    int points;
    int x;
};
PlacedFigure FigureInColumn(int x, const QString &figure, const QString &mask, const QString &fontName, int points);

// A rule down a ruled form at x, from y `top` to `bottom` (twips).
struct RuleDown {
    int x, top, bottom;
};
// The room a text keeps from a rule beside it (two points): a figure in
// a box stays clear of the box's sides.
constexpr int RuleGap = 40;
// A rule across a ruled form at y, from x `left` to `right` (twips).
struct RuleAcross {
    int y, left, right;
};

// The x at which the text, in that font and size, ends the rule gap
// before a rule down at `rule`: a figure right-aligned in its box.
int EndingBefore(int rule, const QString &text, const QString &fontName, double points);

// What a page prints at fixed places, as the left ends of cells one em
// high, and how far a text may reach from its own place.
class TextRooms {
public:
    explicit TextRooms(int rightEdge) : rightEdge_(rightEdge) {}
    // Something printed from x on, its top at y, in that size.
    void add(int x, int y, int points);
    // A rule down the form: a text left of it ends the rule gap before it.
    void addRule(const RuleDown &rule) { cells_.push_back({rule.x - RuleGap, rule.top, rule.bottom, 0}); }
    // A line drawn to write on (an address's underline): a text written on
    // it ends where the line ends.
    void addUnderline(const RuleAcross &line) { underlines_.push_back(line); }
    // The twips a text at (x, y) in that size has before the nearest
    // thing to its right whose row meets its own (a blank before a text),
    // before the end of the line it is written on (the nearest underline
    // under the lower half of its cell, no further below the cell than two
    // of its lines, beginning before its first character ends), or before
    // the edge.
    int roomAt(int x, int y, int points) const;

private:
    struct Cell {
        int x, top, bottom;
        int points;  // of a text; 0 for a rule
    };
    int rightEdge_;
    std::vector<Cell> cells_;
    std::vector<RuleAcross> underlines_;
};

}  // namespace zv::print
