#pragma once
// The print check for the pages the office suite makes of a filled
// spreadsheet form: each word of a PDF page (its box as the PDF reader
// gives it) against the ruled borders of the form's cells, found on the
// page drawn at 144 dots an inch as straight runs of dark dots through
// the middle of a word and on past one of its ends, where none of its
// glyphs reaches. A rule may not pass through a word: a figure stays
// inside its box (clear of its sides by the suite's own margin of a cell).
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
            // A rule runs through the middle half of the word and on past
            // one of its ends, where no glyph of it reaches.
            const int quarter = (bottom - top) / 4;
            for (int x = left; x <= right; ++x) {
                if (!dots.down(x, top - pdfcheck::Overhang, bottom - quarter) &&
                    !dots.down(x, top + quarter, bottom + pdfcheck::Overhang))
                    continue;
                faults << where + QStringLiteral(" is crossed by a rule down");
                break;
            }
            const int side = (right - left) / 4;
            for (int y = top + quarter; y <= bottom - quarter; ++y) {
                if (!dots.across(y, left - pdfcheck::Overhang, right - side) &&
                    !dots.across(y, left + side, right + pdfcheck::Overhang))
                    continue;
                faults << where + QStringLiteral(" is crossed by a rule across");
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
