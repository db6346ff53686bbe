#pragma once
// Keeping printed texts off each other: the room a text at a fixed place
// has before the next thing printed on its row (or the edge of the
// paper), and a text cut to such a room. The print fonts are fixed
// pitch, so a cut text keeps the look of the rest of its column.

#include <QString>
#include <QVariant>
#include <vector>

namespace zv::print {

// The text as far as it fits `room` twips in that font: whole when it
// fits, else cut after its last character that does.
QString CutToWidth(const QString &text, const QString &fontName, double points, double room);

// What a text column prints for a value: a figure in its plain digits,
// Null as nothing.
QString CellText(const QVariant &value);

// A text in the size it prints in.
struct FittedText {
    QString text;
    int points;
};
// The text in the largest size from `points` down to three quarters of
// it (not below 7 points) at which it fits the room; cut in the
// smallest of them when it fits in none.
FittedText ShrinkToWidth(const QString &text, const QString &fontName, int points, double room);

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
    void addRule(const RuleDown &rule) { cells_.push_back({rule.x - RuleGap, rule.top, rule.bottom}); }
    // The twips a text at (x, y) in that size has before the nearest
    // thing to its right whose row meets its own, or before the edge.
    int roomAt(int x, int y, int points) const;

private:
    struct Cell {
        int x, top, bottom;
    };
    int rightEdge_;
    std::vector<Cell> cells_;
};

}  // namespace zv::print
