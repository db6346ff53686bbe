#pragma once
// The print check for the pages the office suite makes of a filled
// spreadsheet form: each word of a PDF page (its box as the PDF reader
// gives it) against the ruled borders of the form's cells, found on the
// page drawn at 144 dots an inch as straight runs of dark dots across the
// whole of the word's box grown by a gap, and on past one of its ends,
// where none of its glyphs reaches. Every dot of a rule's width counts. A
// rule may pass through no part of a word, nor come nearer to any edge of
// it than the gap: a figure stays inside its box, clear of its borders.
//
//   EXPECT_THAT(test::pdfLayoutFaults(pdf), ::testing::IsEmpty());

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <cmath>

#ifdef ZORVEK_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

namespace zv::test {

namespace pdfcheck {

constexpr double Dpi = 144;
constexpr int Overhang = 2;  // dots a rule reaches past the word it meets, more than a glyph ever does
constexpr int Gap = 2;       // dots a word keeps from a rule on every side: a point (0.35 mm)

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

private:
    QImage image_;
};

}  // namespace pdfcheck

// What a reader of the PDF would find wrong, one line per fault ("p.1 …");
// empty when every word stands clear of the rules.
inline QStringList pdfLayoutFaults(const QString &file) {
    QStringList faults;
#ifdef ZORVEK_HAVE_POPPLER
    const auto doc = Poppler::Document::load(file);
    if (!doc) return {QStringLiteral("%1 cannot be read").arg(file)};
    const double scale = pdfcheck::Dpi / 72;
    for (int p = 0; p < doc->numPages(); ++p) {
        const auto page = doc->page(p);
        const pdfcheck::Dots dots(page->renderToImage(pdfcheck::Dpi, pdfcheck::Dpi));
        for (const auto &word : page->textList()) {
            const QRectF box = word->boundingBox();
            // The dots inside the word's box.
            const int left = int(std::ceil(box.left() * scale)), right = int(std::floor(box.right() * scale));
            const int top = int(std::floor(box.top() * scale)), bottom = int(std::ceil(box.bottom() * scale));
            const QString where = QStringLiteral("p.%1 「%2」(x %3–%4, y %5–%6 pt)")
                                      .arg(p + 1)
                                      .arg(word->text())
                                      .arg(qRound(box.left()))
                                      .arg(qRound(box.right()))
                                      .arg(qRound(box.top()))
                                      .arg(qRound(box.bottom()));
            // A rule down at any x of the word's box grown by the gap: dark
            // over the whole height of that box and on past one end.
            const int outerTop = top - pdfcheck::Gap, outerBottom = bottom + pdfcheck::Gap;
            for (int x = left - pdfcheck::Gap; x <= right + pdfcheck::Gap; ++x) {
                if (!dots.down(x, outerTop - pdfcheck::Overhang, outerBottom) &&
                    !dots.down(x, outerTop, outerBottom + pdfcheck::Overhang))
                    continue;
                faults << where + (x >= left && x <= right ? QStringLiteral(" is crossed by a rule down")
                                                           : QStringLiteral(" touches a rule down"));
                break;
            }
            const int outerLeft = left - pdfcheck::Gap, outerRight = right + pdfcheck::Gap;
            for (int y = outerTop; y <= outerBottom; ++y) {
                if (!dots.across(y, outerLeft - pdfcheck::Overhang, outerRight) &&
                    !dots.across(y, outerLeft, outerRight + pdfcheck::Overhang))
                    continue;
                faults << where + (y >= top && y <= bottom ? QStringLiteral(" is crossed by a rule across")
                                                           : QStringLiteral(" touches a rule across"));
                break;
            }
        }
    }
#else
    Q_UNUSED(file);
#endif
    return faults;
}

}  // namespace zv::test
