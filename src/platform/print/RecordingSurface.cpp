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
    if (doc_.pageCount() == 0) doc_.addPage(geometry());
    return doc_.lastPage();
}

void RecordingSurface::drawText(double x, double y, const QString &text) {
    if (lastFont_ != &font()) {
        lastFont_ = &font();
        lastFontIndex_ = doc_.fontIndex(fontName(), fontSize());
    }
    current().items.emplace_back(RecordedText{x, y, text, lastFontIndex_});
}

void RecordingSurface::drawLine(double x1, double y1, double x2, double y2) {
    current().items.emplace_back(RecordedLine{x1, y1, x2, y2, drawWidth()});
}

void RecordingSurface::drawPicture(const QRectF &rect, const QImage &image) {
    current().items.emplace_back(RecordedPicture{rect, image});
}

}  // namespace zv::print
