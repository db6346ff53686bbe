#pragma once
// Reads a recorded document as the paper will show it: every text and
// picture must stand inside the printable area of its page, no text may
// stand on a picture (a logo), no two texts may cover
// each other, no figure may have turned into stars, no text may run into
// the next one on its line (a blank at least between them) nor stand on
// the line above it (0.3 mm of clear paper between their characters' ink:
// closer, two lines read as one block, as 9-point lines set solid do; a
// field of its own beginning under the middle of a line keeps 0.4 mm),
// no rule or border, as wide as it is drawn, may pass through any part
// of a text or come nearer to any edge of it than a gap (a figure in a
// box stays inside it, clear of its rules; an addressee stands above its
// underline, not on it), and a text written on a line ends within it.
// Any print test can ask for the faults of the document it built:
//
//   EXPECT_THAT(test::layoutFaults(prints->last()), ::testing::IsEmpty());
//
// A text covers the box of its characters in its own font: blanks at
// either end take no ink, the height is the square its characters are
// drawn in (an em from the top of its cell; the font's line adds room
// for accents under it that Japanese text leaves empty). Its ink is the
// part of that square its characters fill (a kanji leaves a twentieth of
// the em above and below, a comma reaches lower).

#include "PageReading.h"

#include "platform/print/PrintFont.h"
#include "platform/print/RecordedDocument.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <variant>
#include <vector>

namespace zv::test {

struct InkedText {
    int page = 0;
    QString text;
    QRectF ink;  // twips, from the top left corner of the printable area
    double points = 0;
    double inkTop = 0, inkBottom = 0;  // of its characters' ink, twips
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

inline QString wherePicture(const QRectF &r) {
    return QStringLiteral("the picture (x %1–%2, y %3–%4)")
        .arg(qRound(r.left()))
        .arg(qRound(r.right()))
        .arg(qRound(r.top()))
        .arg(qRound(r.bottom()));
}

// A straight rule of a page as the paper shows it: the band its pen
// covers, as wide as the rule, reaching half that past either end.
struct Rule {
    bool across;
    double at, from, to;  // across at y = at from x `from` to `to`, or down at x = at
    double width;         // twips
    QRectF band() const {
        const double half = width / 2;
        return across ? QRectF(QPointF(from - half, at - half), QPointF(to + half, at + half))
                      : QRectF(QPointF(at - half, from - half), QPointF(at + half, to + half));
    }
};

// One step of a rule's width is a dot of a 300 dpi page.
constexpr double TwipsPerRuleStep = 1440.0 / 300;

inline std::vector<Rule> rulesOf(const print::RecordedDocument &doc, int page) {
    std::vector<Rule> rules;
    for (const print::RecordedLine &l : doc.lines(page)) {
        const double width = std::max(1, l.width) * TwipsPerRuleStep;
        if (l.y1 == l.y2 && l.x1 != l.x2) rules.push_back({true, l.y1, std::min(l.x1, l.x2), std::max(l.x1, l.x2), width});
        else if (l.x1 == l.x2 && l.y1 != l.y2) rules.push_back({false, l.x1, std::min(l.y1, l.y2), std::max(l.y1, l.y2), width});
    }
    return rules;
}

// The room a text keeps from a rule or border on every side: a twentieth
// of an inch (0.3 mm).
constexpr double RuleGap = 20;

inline QString whereRule(const Rule &r) {
    return r.across ? QStringLiteral("the rule across at y %1 (x %2–%3)").arg(qRound(r.at)).arg(qRound(r.from)).arg(qRound(r.to))
                    : QStringLiteral("the rule down at x %1 (y %2–%3)").arg(qRound(r.at)).arg(qRound(r.from)).arg(qRound(r.to));
}

// Two boxes share more than rounding (a twentieth of a twip).
inline bool meet(const QRectF &a, const QRectF &b) {
    return std::min(a.right(), b.right()) - std::max(a.left(), b.left()) > 0.05 &&
           std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) > 0.05;
}

// What a rule does to a text: nothing, or a fault's words. The rule's
// band may not pass through any part of the text's box, nor come nearer
// to any of its edges than the gap.
inline QString ruleFault(const QRectF &ink, const Rule &r) {
    const QRectF band = r.band();
    if (meet(band, ink)) return QStringLiteral("is crossed by");
    if (meet(band, ink.adjusted(-RuleGap, -RuleGap, RuleGap, RuleGap))) return QStringLiteral("touches");
    return QString();
}

// A rule across that a rule down leaves from, downwards: the top of a
// box, which a text above it is not written on.
inline bool topOfABox(const Rule &r, const std::vector<Rule> &rules) {
    return std::any_of(rules.begin(), rules.end(), [&r](const Rule &down) {
        return !down.across && std::abs(down.from - r.at) < 1 && down.at > r.from - 1 && down.at < r.to + 1;
    });
}

// The rule across a text is written on: the nearest one under the lower
// half of its box and no further below the box than two of its lines,
// under some part of it (at that height, the one under its start where
// there is one), that is no box's top. None for a text that stands on
// no line.
inline const Rule *lineUnder(const QRectF &ink, const std::vector<Rule> &rules) {
    const Rule *found = nullptr;
    const auto underStart = [&ink](const Rule &r) { return r.from <= ink.left() && ink.left() <= r.to; };
    for (const Rule &r : rules) {
        if (!r.across || r.at < ink.center().y() || r.at > ink.bottom() + 2 * ink.height()) continue;
        if (r.to <= ink.left() || r.from >= ink.right()) continue;
        if (!found || r.at < found->at || (r.at == found->at && underStart(r) && !underStart(*found))) found = &r;
    }
    return found && !topOfABox(*found, rules) ? found : nullptr;
}

// A text ends within the line it is written on, as wide as the rule is
// drawn ("…  御中" hanging past the end of its underline does not).
inline bool endsPast(const QRectF &ink, const Rule &line) { return ink.right() > line.band().right() + 0.05; }

// Two texts on one line closer than a blank of the smaller one's size
// read as one ("…株式PHONE", "…吟醸9,999.5", "12345" against
// "123,450,527").
inline bool runTogether(const InkedText &a, const InkedText &b) {
    const InkedText &left = a.ink.left() <= b.ink.left() ? a : b;
    const InkedText &right = &left == &a ? b : a;
    const double down = std::min(a.ink.bottom(), b.ink.bottom()) - std::max(a.ink.top(), b.ink.top());
    if (down < 0.25 * std::min(a.ink.height(), b.ink.height())) return false;
    const double gap = right.ink.left() - left.ink.right();
    const double blank = 10 * std::min(a.points, b.points);  // half an em, in twips
    return gap > -10 && gap < blank - 1;
}

// The clear paper a line keeps between its ink and the ink of the line
// above it, twips (0.3 mm).
constexpr double LineGap = 17;

// A text standing under another (sharing more than rounding across) whose
// ink comes nearer to the ink above it than the line gap.
inline bool standsOn(const InkedText &upper, const InkedText &lower) {
    const double across = std::min(upper.ink.right(), lower.ink.right()) - std::max(upper.ink.left(), lower.ink.left());
    return across > 10 && lower.ink.top() >= upper.ink.top() && lower.inkTop - upper.inkBottom < LineGap;
}

// The clear paper a field of its own keeps from the ink of the line
// above it, twips (0.4 mm, what lines of 12 points set solid keep).
constexpr double FieldGap = 23;

// A text that begins under another line further along than four ems of
// it (more than the next line of a block is indented) is no line of that
// block but a field of its own (a courier's name under the addressee's
// line, a list price under the product's name): nearer to that line's
// ink than the field gap (the 0.34 mm of a 9-point name right under a
// line of 12 points) it reads as hanging from the line.
inline bool hangsUnder(const InkedText &upper, const InkedText &lower) {
    const double across = std::min(upper.ink.right(), lower.ink.right()) - std::max(upper.ink.left(), lower.ink.left());
    const bool ownField = lower.ink.left() > upper.ink.left() + 4 * 20 * upper.points;
    return across > 10 && ownField && lower.ink.top() >= upper.ink.center().y() && lower.inkTop - upper.inkBottom < FieldGap;
}

// Two boxes cover each other by more than rounding: a twentieth of a
// point across, a quarter of the lower line's height down.
inline bool cover(const QRectF &a, const QRectF &b) {
    const double across = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    const double down = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return across > 10 && down > 0.25 * std::min(a.height(), b.height());
}

}  // namespace detail

// Where the pictures of a page stand (twips, from the top left corner of
// the printable area).
inline std::vector<QRectF> picturesOf(const print::RecordedDocument &doc, int page) {
    std::vector<QRectF> out;
    for (const print::RecordedItem &item : doc.page(page).items)
        if (const auto *picture = std::get_if<print::RecordedPicture>(&item)) out.push_back(picture->rect);
    return out;
}

// The texts of a page that put ink on it, with the box they cover.
inline std::vector<InkedText> inkedTexts(const print::RecordedDocument &doc, int page) {
    std::vector<InkedText> out;
    for (const print::RecordedDocument::Text &t : doc.texts(page)) {
        const QString ink = t.text.trimmed();
        if (ink.isEmpty()) continue;
        const print::PrintFont &f = detail::fontFor(t.fontName, t.fontSize);
        const qsizetype lead = t.text.indexOf(ink);
        const double left = t.x + f.width(t.text.left(lead));
        const QRectF tight = QFontMetricsF(f.font()).tightBoundingRect(ink);
        out.push_back(InkedText{page, ink, QRectF(left, t.y, f.width(ink), 20 * t.fontSize), t.fontSize,
                                t.y + f.ascent() + tight.top(), t.y + f.ascent() + tight.bottom()});
    }
    return out;
}

// The texts of the document's pages with their ink, as a reader takes them.
inline PageTexts pageTexts(const print::RecordedDocument &doc) {
    PageTexts pages(size_t(doc.pageCount()));
    for (int page = 0; page < doc.pageCount(); ++page)
        for (const InkedText &t : inkedTexts(doc, page)) pages[size_t(page)].push_back({t.text, t.ink});
    return pages;
}

// What a reader of the document would find wrong, one line per fault
// ("p.2 …"); empty when every page reads whole.
inline QStringList layoutFaults(const print::RecordedDocument &doc) {
    static const QRegularExpression stars(QStringLiteral("\\*{3,}"));
    // A postal code, phone number or amount that stops at its separator.
    static const QRegularExpression cutShort(QStringLiteral("[0-9０-９][-,.－，．]$"));
    QStringList faults;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QString page = QStringLiteral("p.%1 ").arg(p + 1);
        const QRectF area(QPointF(0, 0), doc.page(p).geometry.printableTwips.size());
        const QRectF allowed = area.adjusted(-1, -1, 1, 1);
        std::vector<InkedText> texts = inkedTexts(doc, p);
        const std::vector<detail::Rule> rules = detail::rulesOf(doc, p);
        const std::vector<QRectF> pictures = picturesOf(doc, p);
        for (const QRectF &picture : pictures)
            if (!allowed.contains(picture))
                faults << page + QStringLiteral("%1 lies outside the printable area (%2 x %3)")
                                     .arg(detail::wherePicture(picture))
                                     .arg(qRound(area.width()))
                                     .arg(qRound(area.height()));
        for (const InkedText &t : texts) {
            for (const QRectF &picture : pictures)
                if (detail::meet(picture, t.ink))
                    faults << page + QStringLiteral("%1 stands on %2").arg(detail::where(t), detail::wherePicture(picture));
            if (!allowed.contains(t.ink))
                faults << page + QStringLiteral("%1 lies outside the printable area (%2 x %3)")
                                     .arg(detail::where(t))
                                     .arg(qRound(area.width()))
                                     .arg(qRound(area.height()));
            if (stars.match(t.text).hasMatch()) faults << page + QStringLiteral("%1 is a figure turned into stars").arg(detail::where(t));
            if (cutShort.match(t.text).hasMatch()) faults << page + QStringLiteral("%1 is a figure cut short").arg(detail::where(t));
            for (const detail::Rule &r : rules) {
                const QString fault = detail::ruleFault(t.ink, r);
                if (!fault.isEmpty()) faults << page + QStringLiteral("%1 %2 %3").arg(detail::where(t), fault, detail::whereRule(r));
            }
            const detail::Rule *line = detail::lineUnder(t.ink, rules);
            if (line && detail::endsPast(t.ink, *line))
                faults << page + QStringLiteral("%1 reaches past the end of its line, %2").arg(detail::where(t), detail::whereRule(*line));
        }
        std::sort(texts.begin(), texts.end(), [](const InkedText &a, const InkedText &b) { return a.ink.top() < b.ink.top(); });
        for (size_t i = 0; i < texts.size(); ++i) {
            const double reach = texts[i].inkBottom + std::max(detail::LineGap, detail::FieldGap);
            for (size_t k = i + 1; k < texts.size() && texts[k].ink.top() < reach; ++k) {
                const InkedText &a = texts[i], &b = texts[k];
                const bool sameDrawing = a.text == b.text && a.ink == b.ink;
                if (sameDrawing) continue;
                if (detail::cover(a.ink, b.ink))
                    faults << page + QStringLiteral("%1 overlaps %2").arg(detail::where(a), detail::where(b));
                else if (detail::runTogether(a, b))
                    faults << page + QStringLiteral("%1 runs into %2").arg(detail::where(a), detail::where(b));
                else if (detail::standsOn(a, b))
                    faults << page + QStringLiteral("%1 stands on %2").arg(detail::where(b), detail::where(a));
                else if (detail::hangsUnder(a, b))
                    faults << page + QStringLiteral("%1 hangs under %2").arg(detail::where(b), detail::where(a));
            }
        }
    }
    return faults;
}

// The figures (digits with their commas and decimal point, a sign or a
// yen mark before them) printed smaller than a reader takes them at
// 100 %: under 7 points, or, for an everyday figure of five digits at most
// (9,999.5), under 8 points. A box too narrow for the figures its screen
// takes shrinks them below that.
inline QStringList smallFigures(const print::RecordedDocument &doc) {
    static const QRegularExpression figure(QStringLiteral("^[-−▲△¥￥\\\\]?[0-9][0-9,.]*$"));
    QStringList faults;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const print::RecordedDocument::Text &t : doc.texts(p)) {
            const QString text = t.text.trimmed();
            if (!figure.match(text).hasMatch()) continue;
            const qsizetype digits = std::count_if(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
            const double floor = digits <= 5 ? 8 : 7;
            if (t.fontSize < floor - 0.005)
                faults << QStringLiteral("p.%1 「%2」 (x %3, y %4) %5 pt, under %6")
                              .arg(p + 1)
                              .arg(text)
                              .arg(qRound(t.x))
                              .arg(qRound(t.y))
                              .arg(t.fontSize, 0, 'f', 2)
                              .arg(floor);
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
