/*
 * Measures texts in the print fonts and fits them to a width in twips. LineText splits a line into
 * a head that may be cut and a tail that may not; ShrinkToWidth tries smaller sizes first and
 * leaves the last one to CutToWidth. FigureInColumn builds on that to right-align a figure.
 * TextRooms works out the width itself from what was added before, so a page must add its texts,
 * rules and underlines before it asks for a room.
 */
#include "print/TextFit.h"

#include "platform/Currency.h"
#include "platform/print/PrintFont.h"
#include "platform/print/PrinterCatalog.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>

namespace zv::print {

namespace {

// Each font and size is made once. A std::map does not move its entries, so a returned reference
// stays good while others are added.
const print::PrintFont &fontOf(const QString &name, double points) {
    static std::map<std::pair<QString, double>, print::PrintFont> made;
    auto it = made.find({name, points});
    if (it == made.end()) it = made.emplace(std::pair{name, points}, print::PrintFont(name, points)).first;
    return it->second;
}

}  // namespace

QString CellText(const QVariant &value) {
    if (value.isNull()) return QString("");
    // QVariant's own toString can write a large double with an exponent.
    if (value.userType() == qMetaTypeId<Currency>() || value.typeId() == QMetaType::Double)
        return Currency::fromVariant(value).toString();
    return value.toString();
}

LineText::LineText(const QString &text) : head(IsFigure(text) ? QString() : text), tail(IsFigure(text) ? text : QString()) {}

LineText TypedAddressee(const QString &text) {
    // Two blanks part a name from its shop name and honorific where the
    // addressing joins them; one blank comes before an honorific.
    static const QRegularExpression after(QStringLiteral("[ \u3000]{2,}\\S|[ \u3000]+(様|御中|殿)[ \u3000]*$"));
    const QRegularExpressionMatch m = after.match(text.trimmed());
    if (!m.hasMatch() || m.capturedStart() == 0) return text;
    // The match counts from the trimmed text, so the leading blanks are added back: in "  山田商店 御中"
    // it starts at 4, and the cut falls at 2 + 4 = 6.
    const qsizetype at = text.indexOf(text.trimmed()) + m.capturedStart();
    return {text.left(at), text.mid(at)};
}

QString CutToWidth(const LineText &text, const QString &fontName, double points, double room) {
    const print::PrintFont &font = fontOf(fontName, points);
    return CutToWidth(text, [&font](const QString &part) { return font.width(part); }, room);
}

QString CutToWidth(const LineText &text, const std::function<double(const QString &)> &width, double room) {
    const QString whole = text.text();
    if (width(whole) <= room) return whole;
    // This is negative when the tail alone is too wide; the head then shrinks to nothing and the
    // tail still prints whole, past the room.
    const double headRoom = room - width(text.tail);
    qsizetype keep = text.head.size();
    while (keep > 0 && width(text.head.left(keep)) > headRoom) --keep;
    // Never half of a pair of surrogates.
    if (keep > 0 && text.head[keep - 1].isHighSurrogate()) --keep;
    return text.head.left(keep) + text.tail;
}

bool IsFigure(const QString &text) {
    static const QString marks = QStringLiteral("〒￥　，．－：／（）");
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit()) digit = true;
        else if (c.unicode() >= 0x7F && !marks.contains(c)) return false;
    }
    return digit;
}

// 12 points give 9, 8 give 7 instead of 6, and 6 stay 6.
double SmallestSize(double points) { return std::min(points, std::max(7.0, points * 3 / 4)); }

int SmallestSize(int points) { return int(SmallestSize(double(points))); }

FittedText ShrinkToWidth(const LineText &text, const QString &fontName, int points, double room) {
    return ShrinkToWidth(text, fontName, points, room, SmallestSize(points));
}

FittedText ShrinkToWidth(const LineText &text, const QString &fontName, int points, double room, int smallest) {
    const QString whole = text.text();
    // The smallest size is not tried here, as CutToWidth returns the text whole if it fits. From
    // 12 points the loop tries 12, 11 and 10 and leaves 9 to it.
    for (int size = points; size > smallest; --size)
        if (fontOf(fontName, size).width(whole) <= room) return {whole, size};
    return {CutToWidth(text, fontName, smallest, room), smallest};
}

PlacedFigure FigureInColumn(int x, const QString &figure, const QString &mask, const QString &fontName, int points) {
    const double room = fontOf(fontName, points).width(mask);
    const FittedText fitted = ShrinkToWidth(figure, fontName, points, room);
    // A figure too wide even in its smallest size makes the difference negative and starts left of
    // x, keeping its right end in line.
    return {fitted.text, fitted.points, x + int(std::floor(room - fontOf(fontName, fitted.points).width(fitted.text)))};
}

int EndingBefore(int rule, const QString &text, const QString &fontName, double points) {
    // Rounding the width up keeps the gap whole: with the rule at 5000 and a width of 812.4, the
    // text starts at 5000 - 40 - 813 = 4147.
    return rule - RuleGap - int(std::ceil(fontOf(fontName, points).width(text)));
}

void TextRooms::add(int x, int y, int points) { cells_.push_back({x, y, y + points * int(TwipsPerPoint), points}); }

int TextRooms::roomAt(int x, int y, int points) const {
    const int em = points * int(TwipsPerPoint);
    const int top = y, bottom = y + em;
    int end = rightEdge_;
    for (const Cell &c : cells_) {
        // Skipping cells at x itself keeps a text already added from blocking itself; rows that
        // only touch do not meet.
        if (c.x <= x || c.top >= bottom || top >= c.bottom) continue;
        // A rule's gap was taken off in addRule. Between texts of 12 and 9 points the blank is 90
        // twips.
        end = std::min(end, c.points == 0 ? c.x : c.x - BlankOf(std::min(points, c.points)));
    }
    const RuleAcross *line = nullptr;
    for (const RuleAcross &u : underlines_) {
        if (u.y < top + em / 2 || u.y > bottom + 2 * em || u.left >= x + em || u.right <= x) continue;
        if (!line || u.y < line->y) line = &u;
    }
    if (line) end = std::min(end, line->right);
    // An underline ending left of the text would otherwise not matter, but a rule's gap or a blank
    // can reach back past x; the room is then 0.
    return std::max(0, end - x);
}

}  // namespace zv::print
