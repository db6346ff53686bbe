#pragma once
// The surface the print engine draws on: it keeps every page as a
// RecordedDocument, measuring texts exactly as the printer and the PDF
// file will, so the document can be shown, printed or written as a whole
// once it is complete (and nothing reaches a printer when building fails).

#include "platform/print/PrintSurface.h"
#include "platform/print/RecordedDocument.h"

namespace zv::print {

class RecordingSurface : public PrintSurface {
public:
    void beginPage(const PageGeometry &geometry) override;
    void endPage() override {}
    // Changes the sheet of the page being drawn (paper size tag).
    void setPageGeometry(const PageGeometry &geometry);

    void drawText(double x, double y, const QString &text) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawPicture(const QRectF &rect, const QImage &image) override;

    const RecordedDocument &document() const { return doc_; }

private:
    RecordedPage &current();
    void cover(const QRectF &rect);
    RecordedDocument doc_;
    const PrintFont *lastFont_ = nullptr;
    int lastFontIndex_ = 0;
};

}  // namespace zv::print
