#pragma once
// Reads a recorded document as the paper will show it: every text must
// stand inside the printable area of its page, no two texts may cover
// each other, and no figure may have turned into stars. Any print test
// can ask for the faults of the document it built:
//
//   EXPECT_THAT(test::layoutFaults(PB::LastDocument()), ::testing::IsEmpty());
//
// A text covers the box of its characters in its own font: blanks at
// either end take no ink, the height is the font's line.

#include "platform/print/PrintFont.h"
#include "platform/print/RecordedDocument.h"

#include <QRectF>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <map>
#include <vector>

namespace zv::test {

struct InkedText {
    int page = 0;
    QString text;
    QRectF ink;  // twips, from the top left corner of the printable area
};

namespace detail {

inline const print::PrintFont &fontFor(const QString &name, double points) {
    static std::map<std::pair<QString, double>, print::PrintFont> fonts;
    auto it = fonts.find({name, points});
    if (it == fonts.end()) it = fonts.emplace(std::make_pair(name, points), print::PrintFont(name, points)).first;
    return it->second;
}

inline QString where(const InkedText &t) {
    return QStringLiteral("「%1」(x %2–%3, y %4–%5)")
        .arg(t.text)
        .arg(qRound(t.ink.left()))
        .arg(qRound(t.ink.right()))
        .arg(qRound(t.ink.top()))
        .arg(qRound(t.ink.bottom()));
}

// Two boxes cover each other by more than rounding: a twentieth of a
// point across, a quarter of the lower line's height down.
inline bool cover(const QRectF &a, const QRectF &b) {
    const double across = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    const double down = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return across > 10 && down > 0.25 * std::min(a.height(), b.height());
}

}  // namespace detail

// The texts of a page that put ink on it, with the box they cover.
inline std::vector<InkedText> inkedTexts(const print::RecordedDocument &doc, int page) {
    std::vector<InkedText> out;
    for (const print::RecordedDocument::Text &t : doc.texts(page)) {
        const QString ink = t.text.trimmed();
        if (ink.isEmpty()) continue;
        const print::PrintFont &f = detail::fontFor(t.fontName, t.fontSize);
        const qsizetype lead = t.text.indexOf(ink);
        const double left = t.x + f.width(t.text.left(lead));
        out.push_back(InkedText{page, ink, QRectF(left, t.y, f.width(ink), f.height())});
    }
    return out;
}

// What a reader of the document would find wrong, one line per fault
// ("p.2 …"); empty when every page reads whole.
inline QStringList layoutFaults(const print::RecordedDocument &doc) {
    static const QRegularExpression stars(QStringLiteral("\\*{3,}"));
    QStringList faults;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QString page = QStringLiteral("p.%1 ").arg(p + 1);
        const QRectF area(QPointF(0, 0), doc.page(p).geometry.printableTwips.size());
        const QRectF allowed = area.adjusted(-1, -1, 1, 1);
        std::vector<InkedText> texts = inkedTexts(doc, p);
        for (const InkedText &t : texts) {
            if (!allowed.contains(t.ink))
                faults << page + QStringLiteral("%1 lies outside the printable area (%2 x %3)")
                                     .arg(detail::where(t))
                                     .arg(qRound(area.width()))
                                     .arg(qRound(area.height()));
            if (stars.match(t.text).hasMatch()) faults << page + QStringLiteral("%1 is a figure turned into stars").arg(detail::where(t));
        }
        std::sort(texts.begin(), texts.end(), [](const InkedText &a, const InkedText &b) { return a.ink.top() < b.ink.top(); });
        for (size_t i = 0; i < texts.size(); ++i) {
            for (size_t k = i + 1; k < texts.size() && texts[k].ink.top() < texts[i].ink.bottom(); ++k) {
                const InkedText &a = texts[i], &b = texts[k];
                const bool sameDrawing = a.text == b.text && a.ink == b.ink;
                if (!sameDrawing && detail::cover(a.ink, b.ink))
                    faults << page + QStringLiteral("%1 overlaps %2").arg(detail::where(a), detail::where(b));
            }
        }
    }
    return faults;
}

// The faults as one readable block for a failing expectation, the first
// `most` of them.
inline std::string faultReport(const QStringList &faults, int most = 12) {
    QStringList shown = faults.mid(0, most);
    if (faults.size() > most) shown << QStringLiteral("… and %1 more").arg(faults.size() - most);
    return shown.join(QLatin1Char('\n')).toStdString();
}

}  // namespace zv::test
