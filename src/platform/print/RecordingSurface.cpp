/*
 * Turns drawing calls into items of the last page and widens that page's covered rectangle by what
 * they take up. Nothing reaches a device; a text's size comes from the current font's metrics.
 */
#include "platform/print/RecordingSurface.h"

namespace zv::print {

void RecordingSurface::beginPage(const PageGeometry &geometry) {
    setGeometry(geometry);
    doc_.addPage(geometry);
}

void RecordingSurface::setPageGeometry(const PageGeometry &geometry) {
    setGeometry(geometry);
    current().geometry = geometry;
}

RecordedPage &RecordingSurface::current() {
    // Drawing before any beginPage gets a page with the geometry the surface holds at that time.
    if (doc_.pageCount() == 0) doc_.addPage(geometry());
    return doc_.lastPage();
}

void RecordingSurface::drawText(double x, double y, const QString &text) {
    // An unchanged font pointer means the same name and size, so the font table is searched only
    // after a change.
    if (lastFont_ != &font()) {
        lastFont_ = &font();
        lastFontIndex_ = doc_.fontIndex(fontName(), fontSize());
    }
    current().items.emplace_back(RecordedText{x, y, text, lastFontIndex_});
    // An empty text is recorded but covers nothing.
    if (!text.isEmpty()) cover(QRectF(x, y, textWidth(text), textHeight()));
}

void RecordingSurface::drawLine(double x1, double y1, double x2, double y2) {
    current().items.emplace_back(RecordedLine{x1, y1, x2, y2, drawWidth()});
    cover(QRectF(QPointF(qMin(x1, x2), qMin(y1, y2)), QPointF(qMax(x1, x2), qMax(y1, y2))));
}

void RecordingSurface::drawPicture(const QRectF &rect, const QImage &image) {
    current().items.emplace_back(RecordedPicture{rect, image});
    // A negative width or height is turned round first, so that left() and top() are the smaller
    // edges.
    cover(rect.normalized());
}

void RecordingSurface::cover(const QRectF &rect) {
    // With (0, 0)-(500, 300) covered, a rule from (100, 50) to (900, 50) widens it to (0, 0)-(900,
    // 300).
    RecordedPage &page = current();
    // A rule is a rectangle without width or height: united by its corners.
    page.drawn = page.drawn.isNull() ? rect
                                     : QRectF(QPointF(qMin(page.drawn.left(), rect.left()), qMin(page.drawn.top(), rect.top())),
                                              QPointF(qMax(page.drawn.right(), rect.right()),
                                                      qMax(page.drawn.bottom(), rect.bottom())));
}

}  // namespace zv::print
