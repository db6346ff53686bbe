#include "print/TextFit.h"

#include "platform/Currency.h"
#include "platform/print/PrintFont.h"
#include "platform/print/PrinterCatalog.h"

#include <algorithm>
#include <map>

namespace zv::print {

namespace {

const print::PrintFont &fontOf(const QString &name, double points) {
    static std::map<std::pair<QString, double>, print::PrintFont> made;
    auto it = made.find({name, points});
    if (it == made.end()) it = made.emplace(std::pair{name, points}, print::PrintFont(name, points)).first;
    return it->second;
}

}  // namespace

QString CellText(const QVariant &value) {
    if (value.isNull()) return QString("");
    if (value.userType() == qMetaTypeId<Currency>() || value.typeId() == QMetaType::Double)
        return Currency::fromVariant(value).toString();
    return value.toString();
}

QString CutToWidth(const QString &text, const QString &fontName, double points, double room) {
    const print::PrintFont &font = fontOf(fontName, points);
    if (font.width(text) <= room) return text;
    qsizetype keep = text.size();
    while (keep > 0 && font.width(text.left(keep)) > room) --keep;
    // Never half of a pair of surrogates.
    if (keep > 0 && text[keep - 1].isHighSurrogate()) --keep;
    return text.left(keep);
}

FittedText ShrinkToWidth(const QString &text, const QString &fontName, int points, double room) {
    const int smallest = std::min(points, std::max(7, points * 3 / 4));
    for (int size = points; size > smallest; --size)
        if (fontOf(fontName, size).width(text) <= room) return {text, size};
    return {CutToWidth(text, fontName, smallest, room), smallest};
}

void TextRooms::add(int x, int y, int points) { cells_.push_back({x, y, y + points * int(TwipsPerPoint)}); }

int TextRooms::roomAt(int x, int y, int points) const {
    const int top = y, bottom = y + points * int(TwipsPerPoint);
    int end = rightEdge_;
    for (const Cell &c : cells_)
        if (c.x > x && c.top < bottom && top < c.bottom) end = std::min(end, c.x);
    return std::max(0, end - x);
}

}  // namespace zv::print
