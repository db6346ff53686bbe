#pragma once
// The print check for the pages the office suite makes of a filled
// spreadsheet form, on the page drawn at 144 dots an inch. A word of the
// page (its box across as the PDF reader gives it, its ink down as the
// drawing shows it: the reader's box is the font's, taller than any
// glyph) must stand clear of the ruled borders of the form's cells: no
// rule may pass through any part of it nor come nearer to any edge of it
// than a gap, every dot of a rule's width counted. A rule is a straight
// run of dark dots across the whole of the word grown by the gap, and on
// past one of its ends, where none of its glyphs reaches. Nor may a word
// run into the word after it on its line: a blank at least between them.
// Texts closer than that the reader joins into one word, stretching or
// cutting the box of the last character before the second text to meet
// it; in the forms' fonts every digit is as wide as every other, and so
// is every kanji, so a character whose box is wider or narrower than the
// others of its kind in the word ends a first text (a name clipped by the
// next cell's border overlaps that cell's text).
//
//   EXPECT_THAT(test::pdfLayoutFaults(pdf), ::testing::IsEmpty());

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#ifdef ZORVEK_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

namespace zv::test {

namespace pdfcheck {

constexpr double Dpi = 144;
constexpr int Overhang = 2;  // dots a rule reaches past the word it meets, more than a glyph ever does
constexpr int Gap = 2;       // dots a word keeps from a rule on every side: a point (0.35 mm)
// The blank between two words of a line, as a part of the reader's box
// height: a blank of the forms' fonts, whose box is 1.2 em, is a quarter em.
constexpr double Blank = 0.18;

class Dots {
public:
    explicit Dots(const QImage &image) : image_(image.convertToFormat(QImage::Format_Grayscale8)) {}
    bool dark(int x, int y) const {
        if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return false;
        return image_.constScanLine(y)[x] < 160;
    }
    // Dark all the way down at x from y0 to y1, or across at y from x0 to x1.
    bool down(int x, int y0, int y1) const {
        for (int y = y0; y <= y1; ++y)
            if (!dark(x, y)) return false;
        return true;
    }
    bool across(int y, int x0, int x1) const {
        for (int x = x0; x <= x1; ++x)
            if (!dark(x, y)) return false;
        return true;
    }
    bool anyAcross(int y, int x0, int x1) const {
        for (int x = x0; x <= x1; ++x)
            if (dark(x, y)) return true;
        return false;
    }

private:
    QImage image_;
};

// A word on the page in dots: across as the reader's box, down as its ink.
struct Word {
    QString text;
    QRectF box;  // points, as the reader gives it
    int left = 0, right = 0, top = 0, bottom = 0;
};

// The word's dots: its box across, and down the rows of its box that hold
// ink of it (a row dark across the whole word and past it is a rule, no
// ink); none for a word that puts no ink on the page.
inline std::optional<Word> wordOn(const Dots &dots, const QString &text, const QRectF &box) {
    const double scale = Dpi / 72;
    Word w{text, box, int(std::ceil(box.left() * scale)), int(std::floor(box.right() * scale)), 0, 0};
    const int top = int(std::floor(box.top() * scale)), bottom = int(std::ceil(box.bottom() * scale));
    std::vector<int> ink;
    for (int y = top; y <= bottom; ++y)
        if (dots.anyAcross(y, w.left, w.right) && !dots.across(y, w.left - Overhang, w.right + Overhang)) ink.push_back(y);
    if (ink.empty()) return std::nullopt;
    w.top = ink.front();
    w.bottom = ink.back();
    return w;
}

inline QString named(const Word &w) {
    return QStringLiteral("「%1」(x %2–%3, y %4–%5 pt)")
        .arg(w.text)
        .arg(qRound(w.box.left()))
        .arg(qRound(w.box.right()))
        .arg(qRound(w.top / (Dpi / 72)))
        .arg(qRound(w.bottom / (Dpi / 72)));
}

// What the rules do to the word: nothing, or the fault's words.
inline QStringList ruleFaults(const Dots &dots, const Word &w) {
    QStringList faults;
    // A rule down at any x of the word grown by the gap: dark over the
    // whole height of that and on past one end.
    const int outerTop = w.top - Gap, outerBottom = w.bottom + Gap;
    for (int x = w.left - Gap; x <= w.right + Gap; ++x) {
        if (!dots.down(x, outerTop - Overhang, outerBottom) && !dots.down(x, outerTop, outerBottom + Overhang)) continue;
        faults << (x >= w.left && x <= w.right ? QStringLiteral("is crossed by a rule down")
                                               : QStringLiteral("touches a rule down"));
        break;
    }
    const int outerLeft = w.left - Gap, outerRight = w.right + Gap;
    for (int y = outerTop; y <= outerBottom; ++y) {
        if (!dots.across(y, outerLeft - Overhang, outerRight) && !dots.across(y, outerLeft, outerRight + Overhang)) continue;
        faults << (y >= w.top && y <= w.bottom ? QStringLiteral("is crossed by a rule across")
                                               : QStringLiteral("touches a rule across"));
        break;
    }
    return faults;
}

#ifdef ZORVEK_HAVE_POPPLER
// Where a second text begins inside a word the reader joined (its index
// in the word's text), or none: after a digit or kanji whose box is not
// as wide as the others of its kind, by more than rounding.
inline std::optional<qsizetype> secondTextIn(const Poppler::TextBox &word) {
    const QString text = word.text();
    double digit = 0, wide = 0;  // the width of the first of each kind
    int box = 0;                 // the boxes count a surrogate pair as one character
    for (qsizetype i = 0; i < text.size(); ++i, ++box) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        const bool kanji = (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || c >= 0x20000;
        double *kind = c >= u'0' && c <= u'9' ? &digit : kanji ? &wide : nullptr;
        if (pair) ++i;
        if (!kind) continue;
        const double width = word.charBoundingBox(box).width();
        if (*kind == 0) *kind = width;
        else if (std::abs(width - *kind) > 0.15) return i + 1;
    }
    return std::nullopt;
}
#endif

// Two words of one line: their ink shares more than half the lower one's
// height.
inline bool oneLine(const Word &a, const Word &b) {
    const int shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return 2 * shared > std::min(a.bottom - a.top, b.bottom - b.top);
}

// The word after another on its line begins less than a blank after the
// end of it (or before it ends).
inline bool runsInto(const Word &before, const Word &after) {
    const double blank = Blank * std::min(before.box.height(), after.box.height());
    return after.box.left() - before.box.right() < blank;
}

}  // namespace pdfcheck

// What a reader of the PDF would find wrong, one line per fault ("p.1 …");
// empty when every word stands clear of the rules and of its neighbours.
inline QStringList pdfLayoutFaults(const QString &file) {
    QStringList faults;
#ifdef ZORVEK_HAVE_POPPLER
    const auto doc = Poppler::Document::load(file);
    if (!doc) return {QStringLiteral("%1 cannot be read").arg(file)};
    for (int p = 0; p < doc->numPages(); ++p) {
        const auto page = doc->page(p);
        const pdfcheck::Dots dots(page->renderToImage(pdfcheck::Dpi, pdfcheck::Dpi));
        const QString onPage = QStringLiteral("p.%1 ").arg(p + 1);
        std::vector<pdfcheck::Word> words;
        for (const auto &box : page->textList()) {
            if (const auto second = pdfcheck::secondTextIn(*box))
                faults << onPage + QStringLiteral("「%1」 runs into 「%2」 (x %3 pt, y %4 pt)")
                                       .arg(box->text().left(*second), box->text().mid(*second))
                                       .arg(qRound(box->boundingBox().left()))
                                       .arg(qRound(box->boundingBox().top()));
            if (const auto w = pdfcheck::wordOn(dots, box->text(), box->boundingBox())) words.push_back(*w);
        }
        for (const pdfcheck::Word &w : words)
            for (const QString &fault : pdfcheck::ruleFaults(dots, w)) faults << onPage + pdfcheck::named(w) + u' ' + fault;
        std::sort(words.begin(), words.end(), [](const auto &a, const auto &b) { return a.box.left() < b.box.left(); });
        for (size_t i = 0; i < words.size(); ++i)
            for (size_t k = i + 1; k < words.size(); ++k) {
                if (!pdfcheck::oneLine(words[i], words[k])) continue;
                // The nearest word after it on its line.
                if (pdfcheck::runsInto(words[i], words[k]))
                    faults << onPage + pdfcheck::named(words[i]) + QStringLiteral(" runs into ") + pdfcheck::named(words[k]);
                break;
            }
    }
#else
    Q_UNUSED(file);
#endif
    return faults;
}

}  // namespace zv::test
