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
// next cell's border overlaps that cell's text). The suite itself sets a
// little room between Japanese and western characters ("12日"): a box
// wider only there is that room.
//
//   EXPECT_THAT(test::pdfLayoutFaults(pdf), ::testing::IsEmpty());

#include "PageReading.h"
#include "support/PdfReading.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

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
// its ink: the longest run of rows with dark dots that no rule breaks (a
// row dark across the whole word and past it is a rule; the box may reach
// into the next row of the form, and its texts are not this word's ink).
// None for a word that puts no ink on the page.
inline std::optional<Word> wordOn(const Dots &dots, const QString &text, const QRectF &box) {
    const double scale = Dpi / 72;
    Word w{text, box, int(std::ceil(box.left() * scale)), int(std::floor(box.right() * scale)), 0, 0};
    const int top = int(std::floor(box.top() * scale)), bottom = int(std::ceil(box.bottom() * scale));
    int runTop = -1, runBottom = -1, best = 0;
    for (int y = top; y <= bottom + 1; ++y) {
        const bool rule = y <= bottom && dots.across(y, w.left - Overhang, w.right + Overhang);
        const bool ink = y <= bottom && !rule && dots.anyAcross(y, w.left, w.right);
        if (ink) {
            if (runTop < 0) runTop = y;
            runBottom = y;
        } else if (rule || y > bottom) {
            if (runTop >= 0 && runBottom - runTop + 1 > best) {
                best = runBottom - runTop + 1;
                w.top = runTop;
                w.bottom = runBottom;
            }
            runTop = -1;
        }
    }
    if (best == 0) return std::nullopt;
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
// as wide as the others of its kind, by more than rounding. The suite
// sets each character on a grid of its own, a little off its width
// either way, so a box is held to the middle width of its kind in the
// word (the first of them may be one set off); a box before the other
// script may be wider by the room the suite sets there.
inline std::optional<qsizetype> secondTextIn(const Poppler::TextBox &word) {
    const std::u32string chars = word.text().toStdU32String();
    const auto japanese = [](char32_t c) { return c >= 0x2E80; };
    struct Measured {
        qsizetype end;  // in the text, after the character
        bool digit;
        bool scriptsMeet;  // the other script follows
        double width;
    };
    std::vector<Measured> measured;
    qsizetype end = 0;
    for (size_t k = 0; k < chars.size(); ++k) {
        const char32_t c = chars[k];
        end += c > 0xFFFF ? 2 : 1;
        const bool digit = c >= u'0' && c <= u'9';
        const bool kanji = (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || c >= 0x20000;
        const bool scriptsMeet = k + 1 < chars.size() && japanese(chars[k + 1]) != japanese(c);
        if (digit || kanji) measured.push_back({end, digit, scriptsMeet, word.charBoundingBox(int(k)).width()});  // a surrogate pair is one box
    }
    const auto middleWidth = [&measured](bool digit) {
        std::vector<double> widths;
        for (const Measured &m : measured)
            if (m.digit == digit && !m.scriptsMeet) widths.push_back(m.width);
        if (widths.empty()) return 0.0;
        std::nth_element(widths.begin(), widths.begin() + qsizetype(widths.size() / 2), widths.end());
        return widths[widths.size() / 2];
    };
    const double digit = middleWidth(true), wide = middleWidth(false);
    for (const Measured &m : measured) {
        const double kind = m.digit ? digit : wide;
        if (kind == 0 || std::abs(m.width - kind) <= 0.15) continue;
        if (!(m.scriptsMeet && m.width > kind)) return m.end;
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
// end of it (or before it ends). Two words that meet are one text the
// reader cut where its font changes ("2024" and "年"; 𠮷 in the fallback
// font, which the suite places up to a tenth of a point off in a smaller
// size): the suite sets the text of a cell a little in from its border.
inline bool runsInto(const Word &before, const Word &after) {
    const double blank = Blank * std::min(before.box.height(), after.box.height());
    const double gap = after.box.left() - before.box.right();
    return gap < blank && std::abs(gap) > 0.15;
}

}  // namespace pdfcheck

// The texts of each page of the PDF as a reader takes them, with their
// boxes in points: its words, a word the reader cut where the font
// changes (𠮷 in the fallback font, "2024" and "年") joined again, as is
// the next word of the line that begins where a word ends.
inline std::vector<std::vector<PlacedText>> pdfPageTexts(const QString &file) {
    std::vector<std::vector<PlacedText>> pages;
#ifdef ZORVEK_HAVE_POPPLER
    const auto doc = openPdf(file);
    if (!doc) return pages;
    for (int p = 0; p < doc->numPages(); ++p) {
        std::vector<PlacedText> &texts = pages.emplace_back();
        const Poppler::TextBox *joinsNext = nullptr;  // the word before, where the reader cut a text
        for (const auto &box : doc->page(p)->textList()) {
            if (joinsNext == box.get()) {
                texts.back().text += box->text();
                texts.back().box |= box->boundingBox();
            } else {
                texts.push_back({box->text(), box->boundingBox()});
            }
            const Poppler::TextBox *next = box->nextWord();
            const bool meets = next && std::abs(next->boundingBox().left() - box->boundingBox().right()) <= 0.15 &&
                               std::abs(next->boundingBox().top() - box->boundingBox().top()) <= 0.15;
            joinsNext = !box->hasSpaceAfter() || meets ? next : nullptr;
        }
    }
#else
    Q_UNUSED(file);
#endif
    return pages;
}

// What a reader of the PDF would find wrong, one line per fault ("p.1 …");
// empty when every word stands clear of the rules and of its neighbours.
inline QStringList pdfLayoutFaults(const QString &file) {
    QStringList faults;
#ifdef ZORVEK_HAVE_POPPLER
    const auto doc = openPdf(file);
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
