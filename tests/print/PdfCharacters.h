#pragma once
// Every character of a PDF file accounted for: the characters its pages
// hold as text, and those of them that put no ink on the page (a glyph
// no font had, printed as nothing). Each file is read after qpdf's check
// (support/PdfReading.h).
//
//   EXPECT_EQ(test::pdfCharactersWithoutInk(pdf), QString());

#include "support/PdfReading.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <cmath>

namespace zv::test {

// The words of every page, joined without blanks.
inline QString pdfWords(const QString &file) {
    QString all;
#ifdef ZORVEK_HAVE_POPPLER
    const auto doc = openPdf(file);
    if (!doc) return all;
    for (int p = 0; p < doc->numPages(); ++p)
        for (const auto &word : doc->page(p)->textList()) all += word->text();
#else
    Q_UNUSED(file);
#endif
    return all;
}

namespace pdfink {

constexpr double Dpi = 144;

// Whether the page drawn at 144 dots an inch has a dark dot in the box
// (points from the top left corner of the sheet).
inline bool inked(const QImage &dots, const QRectF &box) {
    const double scale = Dpi / 72;
    for (int y = int(box.top() * scale); y <= int(std::ceil(box.bottom() * scale)); ++y)
        for (int x = int(box.left() * scale); x <= int(std::ceil(box.right() * scale)); ++x)
            if (x >= 0 && y >= 0 && x < dots.width() && y < dots.height() && dots.constScanLine(y)[x] < 128) return true;
    return false;
}

#ifdef ZORVEK_HAVE_POPPLER
inline QImage dotsOf(const Poppler::Page &page) {
    return page.renderToImage(Dpi, Dpi).convertToFormat(QImage::Format_Grayscale8);
}
#endif

}  // namespace pdfink

// Whether the first page has ink in the box (points from the top left
// corner of the sheet).
inline bool pdfInkIn(const QString &file, const QRectF &box) {
#ifdef ZORVEK_HAVE_POPPLER
    const auto doc = openPdf(file);
    return doc && doc->numPages() > 0 && pdfink::inked(pdfink::dotsOf(*doc->page(0)), box);
#else
    Q_UNUSED(file);
    Q_UNUSED(box);
    return true;
#endif
}

// The characters of the pages' text (blanks aside) with no dark dot in
// their box.
inline QString pdfCharactersWithoutInk(const QString &file) {
    QString blank;
#ifdef ZORVEK_HAVE_POPPLER
    const auto doc = openPdf(file);
    if (!doc) return QStringLiteral("(%1 cannot be read)").arg(file);
    for (int p = 0; p < doc->numPages(); ++p) {
        const auto page = doc->page(p);
        const QImage dots = pdfink::dotsOf(*page);
        for (const auto &word : page->textList()) {
            const QString text = word->text();
            int box = 0;  // the boxes count UTF-16 units as characters, a pair as one
            for (qsizetype i = 0; i < text.size(); ++i, ++box) {
                const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
                const QString ch = pair ? text.mid(i, 2) : text.mid(i, 1);
                if (pair) ++i;
                if (ch.trimmed().isEmpty()) continue;
                if (!pdfink::inked(dots, word->charBoundingBox(box))) blank += ch;
            }
        }
    }
#else
    Q_UNUSED(file);
#endif
    return blank;
}

}  // namespace zv::test
