#pragma once
// Whether a recorded print keeps to its paper: every text inside the
// printable area of its page and no text drawn over another. A text
// covers the cells of its visible characters (blanks before and after
// are not ink) one em high, as the fixed-pitch print fonts lay them out.

#include "platform/print/PrintFont.h"
#include "platform/print/RecordedDocument.h"

#include <QRectF>
#include <QStringList>
#include <map>
#include <utility>

namespace zv::test {

// The cells of a text's visible characters; empty for a text of blanks.
inline QRectF InkOf(const print::RecordedDocument::Text &t) {
    static std::map<std::pair<QString, double>, print::PrintFont> fonts;
    auto it = fonts.find({t.fontName, t.fontSize});
    if (it == fonts.end()) it = fonts.emplace(std::pair{t.fontName, t.fontSize}, print::PrintFont(t.fontName, t.fontSize)).first;
    const print::PrintFont &font = it->second;
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QChar(0x3000); };
    qsizetype first = 0, end = t.text.size();
    while (first < end && blank(t.text[first])) ++first;
    while (end > first && blank(t.text[end - 1])) --end;
    if (first == end) return {};
    const double left = t.x + font.width(t.text.left(first));
    return QRectF(left, t.y, font.width(t.text.mid(first, end - first)), t.fontSize * 20);
}

// What keeps page `page` off its paper: each text outside the printable
// area, each pair of texts over each other, in words for a test's message.
inline QStringList PageFaults(const print::RecordedDocument &doc, int page) {
    constexpr double Slack = 1.0;  // a twip of rounding
    const QRectF area(QPointF(0, 0), doc.page(page).geometry.printableTwips.size());
    QList<std::pair<QRectF, QString>> inks;
    for (const auto &t : doc.texts(page)) {
        const QRectF ink = InkOf(t);
        if (!ink.isEmpty()) inks << std::pair{ink, t.text.trimmed()};
    }
    QStringList faults;
    const QString where = QStringLiteral("page %1: ").arg(page + 1);
    for (const auto &[ink, text] : inks)
        if (!area.adjusted(-Slack, -Slack, Slack, Slack).contains(ink))
            faults << where + QStringLiteral("\"%1\" outside the printable area").arg(text);
    for (qsizetype i = 0; i < inks.size(); ++i)
        for (qsizetype j = i + 1; j < inks.size(); ++j) {
            const QRectF common = inks[i].first.intersected(inks[j].first);
            if (common.width() > Slack && common.height() > Slack)
                faults << where + QStringLiteral("\"%1\" over \"%2\"").arg(inks[i].second, inks[j].second);
        }
    return faults;
}

inline QStringList DocumentFaults(const print::RecordedDocument &doc) {
    QStringList faults;
    for (int page = 0; page < doc.pageCount(); ++page) faults << PageFaults(doc, page);
    return faults;
}

}  // namespace zv::test
