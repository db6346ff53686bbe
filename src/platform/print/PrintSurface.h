#pragma once
// What a print is drawn on: a page of a printer, of a PDF file, of the
// preview window, or of a recording that keeps every text, rule and
// picture with its place (what the print engine actually draws on; the
// others are fed from the recording once the whole document is built).
//
// Every position and size is in twips, measured from the top left corner
// of the page's printable area; where the surface meets a device, twips
// become device units in one place (PainterSurface).

#include "platform/print/PageGeometry.h"
#include "platform/print/PrintFont.h"

#include <QImage>
#include <QString>
#include <map>

namespace zv::print {

class PrintSurface {
public:
    PrintSurface() = default;
    virtual ~PrintSurface() = default;
    PrintSurface(const PrintSurface &) = delete;
    PrintSurface &operator=(const PrintSurface &) = delete;

    // Pages
    virtual void beginPage(const PageGeometry &geometry) = 0;
    virtual void endPage() = 0;
    // After the last page: the document is complete.
    virtual void finish() {}
    const PageGeometry &geometry() const { return geometry_; }
    double printableWidth() const { return geometry_.printableWidth(); }
    double printableHeight() const { return geometry_.printableHeight(); }

    // The current font, as the layout names it, and its size in points.
    void setFontName(const QString &name);
    void setFontSize(double points);
    void setFont(const QString &name, double points);
    const QString &fontName() const { return font().layoutName(); }
    double fontSize() const { return font().points(); }
    const PrintFont &font() const { return *font_; }
    // Width and height of a text in the current font.
    double textWidth(const QString &text) const { return font_->width(text); }
    double textHeight() const { return font_->height(); }

    // The width of rules: 1 a thin rule, 2 or 3 a heavy one (in dots of a
    // 300 dpi page, never thinner than one dot of the device).
    void setDrawWidth(int width) { drawWidth_ = width < 1 ? 1 : width; }
    int drawWidth() const { return drawWidth_; }

    // A text with the top left corner of its cell at (x, y).
    virtual void drawText(double x, double y, const QString &text) = 0;
    // A straight line in the current width.
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    // A picture filling the rectangle.
    virtual void drawPicture(const QRectF &rect, const QImage &image) = 0;

    // The line operation owners draw their rules and boxes with.
    void Line(double x1, double y1, double x2, double y2) { drawLine(x1, y1, x2, y2); }
    // An unfilled rectangle with the corners (x1, y1) and (x2, y2).
    void Box(double x1, double y1, double x2, double y2);

protected:
    void setGeometry(const PageGeometry &g) { geometry_ = g; }

private:
    PageGeometry geometry_;
    std::map<QString, PrintFont> fonts_;  // by name and size: made once, measured often
    const PrintFont *font_ = &defaultFont();
    int drawWidth_ = 1;
    static const PrintFont &defaultFont();
};

}  // namespace zv::print
