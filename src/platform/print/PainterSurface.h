#pragma once
// Surfaces that draw with a QPainter: the printer (QPrinter, CUPS), the
// PDF file (QPdfWriter) and the preview canvas. This is the one place
// where twips become device units.

#include "platform/print/PdfTextMaps.h"
#include "platform/print/PrintSurface.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <memory>

class QPrinter;

namespace zv::print {

class PainterSurface : public PrintSurface {
public:
    void drawText(double x, double y, const QString &text) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawPicture(const QRectF &rect, const QImage &image) override;

protected:
    // From here on the painter draws in twips: device units per twip on
    // each axis, and where the printable area's corner lies on the device.
    void attach(QPainter *painter, double unitsPerTwipX, double unitsPerTwipY, QPointF origin = {});

private:
    QPainter *painter_ = nullptr;
    double twipsPerUnit_ = 1;
};

// A page device (printer or PDF writer) taking one page after another,
// each with its own sheet.
class PagedSurface : public PainterSurface {
public:
    explicit PagedSurface(std::unique_ptr<QPagedPaintDevice> device);
    ~PagedSurface() override;
    void beginPage(const PageGeometry &geometry) override;
    void endPage() override {}
    void finish() override;

private:
    std::unique_ptr<QPagedPaintDevice> device_;
    QPainter painter_;
    bool started_ = false;
};

// A PDF file at `path` (Qt's writer), whose text a reader finds whole, every
// character beyond U+FFFF included (see PdfTextMaps).
class PdfSurface : public PagedSurface {
public:
    explicit PdfSurface(const QString &path);
    void drawText(double x, double y, const QString &text) override;
    void finish() override;

private:
    QString path_;
    PdfTextMaps maps_;
};

// A PDF file at `path`; throws std::runtime_error when it cannot be written.
std::unique_ptr<PrintSurface> makePdfSurface(const QString &path);
// The installed printer of that name; throws std::runtime_error when it
// cannot be opened.
std::unique_ptr<PrintSurface> makePrinterSurface(const QString &printerName);
// The installed printer of that name as a device to paint on, drawing
// within its printable area; throws std::runtime_error when it cannot be
// opened.
std::unique_ptr<QPrinter> openPrinter(const QString &printerName);

// Draws on a painter that shows pages on screen: `scale` device pixels
// per twip, the sheet's top left corner at the painter's origin.
class ScreenSurface : public PainterSurface {
public:
    ScreenSurface(QPainter *painter, double scale) : painter_(painter), scale_(scale) {}
    void beginPage(const PageGeometry &geometry) override;
    void endPage() override {}

private:
    QPainter *painter_;
    double scale_;
};

}  // namespace zv::print
