#include "print/SheetTextFit.h"

#include "platform/print/PrintFont.h"
#include "platform/xlsx/XlsxBook.h"
#include "platform/xlsx/XlsxSheet.h"
#include "print/TextFit.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <map>
#include <memory>

namespace zv::print {

namespace {

using xlsx::CellFormat;
using xlsx::CellRange;
using xlsx::SheetGeometry;

// Where the suite sets a text in its cell: this far in from the cell's
// left edge, or from its right edge when aligned right (points).
constexpr double LeftInset = 1.3;
constexpr double RightInset = 0.9;

// A font of the sheet measured in points (its family first, then the
// print fonts' fallback for the characters it lacks).
const QFontMetricsF &metricsOf(const QString &family, double points) {
    static std::map<std::pair<QString, double>, std::unique_ptr<QFontMetricsF>> made;
    std::unique_ptr<QFontMetricsF> &m = made[{family, points}];
    if (!m) {
        QFont font;
        font.setFamilies({family, printFallbackFamily()});
        font.setPixelSize(qMax(1, qRound(points * 20)));  // twips: a twentieth of a point
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setKerning(false);
        m = std::make_unique<QFontMetricsF>(font);
    }
    return *m;
}

double widthOf(const QString &text, const QString &family, double points) {
    return metricsOf(family, points).horizontalAdvance(text) / 20;
}
double widthOf(const QString &text, const CellFormat &f) { return widthOf(text, f.fontName, f.fontSize); }

// The width of a digit of the book's own font, the unit of its column
// widths. A family this machine lacks is replaced as the suite replaces
// it, by the system's substitute, never by the print fonts' fallback.
double digitOf(const QString &family, double points) {
    QFont font(family);
    font.setPixelSize(qMax(1, qRound(points * 20)));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return QFontMetricsF(font).horizontalAdvance(QStringLiteral("0")) / 20;
}

// The page's cells and the columns' edges in points.
class Page {
public:
    Page(const xlsx::Book &book, const SheetGeometry &g) : book_(book), g_(g) {
        digit_ = digitOf(g.defaultFontName, g.defaultFontSize);
        for (const xlsx::CellPlace &p : book.cellPlaces()) cells_[{p.row, p.column}] = p.format;
    }
    const std::map<std::pair<int, int>, int> &cells() const { return cells_; }
    CellFormat formatAt(int row, int column) const {
        const auto it = cells_.find({row, column});
        return g_.format(it == cells_.end() ? -1 : it->second);
    }
    bool holds(int row, int column) const { return book_.value(row, column).kind != xlsx::CellValue::Kind::Empty; }
    // The left edge of the column (and the right edge of the one before).
    double edge(int column) {
        while (int(edges_.size()) < column) edges_.push_back(edges_.back() + g_.width(int(edges_.size())) * digit_);
        return edges_[size_t(column - 1)];
    }
    // A border down between the column and the one before it.
    bool ruledBefore(int row, int column) const {
        return formatAt(row, column).leftBorder || (column > 1 && formatAt(row, column - 1).rightBorder);
    }
    // A text running over from a cell of the row stops at a cell that
    // holds something or lies in a merged block.
    bool occupied(int row, int column) const { return holds(row, column) || g_.mergeAt(row, column); }

private:
    const xlsx::Book &book_;
    const SheetGeometry &g_;
    double digit_ = 7;
    std::map<std::pair<int, int>, int> cells_;
    std::vector<double> edges_{0};
};

// The points a text of the cells first to last of the row may take (a
// merged block's text does not run on past the block).
double roomOf(Page &page, const SheetGeometry &g, int row, int first, int last, bool merged, const CellFormat &f,
              double blank) {
    const int leftmost = g.printArea ? g.printArea->first.column : 1;
    const int rightmost = g.printArea ? g.printArea->last.column : std::max(last, xlsx::MaxColumn / 64);
    // The edges where a text running over stops, to the right and left:
    // a border down, an occupied cell, the print area's end.
    int right = last + 1;
    while (!merged && right <= rightmost && !page.ruledBefore(row, right) && !page.occupied(row, right)) ++right;
    right = std::min(right, rightmost + 1);
    int left = first;
    while (!merged && left > leftmost && !page.ruledBefore(row, left) && !page.occupied(row, left - 1)) --left;
    const double leftEdge = page.edge(left), rightEdge = page.edge(right);
    switch (f.align) {
    case CellFormat::Align::Right: return page.edge(last + 1) - RightInset - leftEdge - blank;
    case CellFormat::Align::Center: {
        const double middle = (page.edge(first) + page.edge(last + 1)) / 2;
        return 2 * std::min(middle - leftEdge, rightEdge - middle) - 2 * blank;
    }
    default: return rightEdge - blank - page.edge(first) - LeftInset;
    }
}

// The cell's text as the fitting takes it: its end whole where the
// filler said so, else a figure whole and any other text cut where it must be.
LineText lineOf(const QString &text, const WholeEnds &wholeEnds, int row, int column) {
    const auto whole = wholeEnds.find({row, column});
    if (whole == wholeEnds.end() || whole->second > text.size()) return text;
    return {text.left(text.size() - whole->second), text.right(whole->second)};
}

// The sizes a sheet writes a smaller text in: half points.
constexpr double SizeStep = 0.5;

// The blanks a cell's number format sets before and after a text, in its
// section for texts (the one with "@"): "_ @_ " sets one each.
struct Blanks {
    qsizetype before = 0, after = 0;
};
Blanks blanksOf(const QString &numberFormat) {
    for (const QString &section : numberFormat.split(u';')) {
        const qsizetype at = section.indexOf(u'@');
        if (at >= 0) return {section.left(at).count(u'_'), section.mid(at).count(u'_')};
    }
    return {};
}

}  // namespace

void FitSheetTexts(xlsx::Book &book, const SheetGeometry &g, const WholeEnds &wholeEnds) {
    Page page(book, g);
    for (const auto &[at, format] : page.cells()) {
        const auto [row, column] = at;
        const xlsx::CellValue value = book.value(row, column);
        if (value.kind != xlsx::CellValue::Kind::Text || value.text.trimmed().isEmpty()) continue;
        const CellFormat f = g.format(format);
        // The suite shrinks a text to a cell that says so; a figure is
        // sized here, in the size the form is drawn to give it.
        const bool figure = IsFigure(value.text);
        if ((f.shrink && !figure) || f.wrap || f.align == CellFormat::Align::Other) continue;
        const std::optional<CellRange> merge = g.mergeAt(row, column);
        if (merge && (merge->first.row != row || merge->first.column != column)) continue;  // shown by its block's first cell
        const int first = merge ? merge->first.column : column, last = merge ? merge->last.column : column;
        const CellRange cell{{row, column}, {row, column}};
        if (figure) {
            // Whole, however small it must be. The blanks its format sets
            // about it are its gaps; in a cell that shrinks its text the
            // suite holds it off both sides, and it is written to fit
            // there, so that the suite leaves it in its size.
            const Blanks blanks = blanksOf(f.numberFormat);
            const QString shown = QString(blanks.before, u' ') + value.text + QString(blanks.after, u' ');
            const double gap = (blanks.before + blanks.after > 0 ? 0 : widthOf(QStringLiteral(" "), f)) + (f.shrink ? LeftInset : 0);
            const double room = roomOf(page, g, row, first, last, merge || f.shrink, f, gap);
            if (widthOf(shown, f) <= room) continue;
            double size = f.fontSize - SizeStep;
            while (size > SizeStep && widthOf(shown, f.fontName, size) > room) size -= SizeStep;
            book.setText(cell, value.text, xlsx::TextFont{f.fontName, size});
            continue;
        }
        const double room = roomOf(page, g, row, first, last, merge.has_value(), f, widthOf(QStringLiteral(" "), f));
        if (widthOf(value.text, f) <= room) continue;
        const double smallest = SmallestSize(f.fontSize);
        double size = f.fontSize - SizeStep;
        while (size > smallest && widthOf(value.text, f.fontName, size) > room) size -= SizeStep;
        size = std::max(size, smallest);
        const auto width = [&](const QString &text) { return widthOf(text, f.fontName, size); };
        book.setText(cell, CutToWidth(lineOf(value.text, wholeEnds, row, column), width, room), xlsx::TextFont{f.fontName, size});
    }
}

}  // namespace zv::print
