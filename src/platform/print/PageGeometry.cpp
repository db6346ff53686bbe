#include "platform/print/PageGeometry.h"

#include <QPageSize>
#include <cmath>

namespace zv::print {

namespace {

constexpr double TwipsPerInch = 1440.0;
constexpr double TwipsPerPoint = 20.0;

// One side in twips as the printer sees it: whole dots, then back.
double sideTwips(double points, int dpi) {
    const double dots = std::nearbyint(points / 72.0 * dpi);
    return std::nearbyint(dots * TwipsPerInch / dpi);
}

}  // namespace

PageGeometry PageGeometry::forPaper(const PrinterInfo &printer, int paper, int orientation) {
    QPageSize::PageSizeId id = QPageSize::id(paper);
    if (id == QPageSize::Custom) id = QPageSize::A4;
    const QSizeF points = QPageSize(id).size(QPageSize::Point);
    const int dpiX = printer.dpiX > 0 ? printer.dpiX : 600;
    const int dpiY = printer.dpiY > 0 ? printer.dpiY : 600;
    const bool landscape = orientation == 2;
    const double w = sideTwips(landscape ? points.height() : points.width(), dpiX);
    const double h = sideTwips(landscape ? points.width() : points.height(), dpiY);

    PageGeometry g;
    g.paper = paper;
    g.orientation = landscape ? 2 : 1;
    g.pageTwips = QSizeF(w, h);
    const QMarginsF m = printer.marginsTwips;
    g.printableTwips = QRectF(m.left(), m.top(), qMax(0.0, w - m.left() - m.right()),
                              qMax(0.0, h - m.top() - m.bottom()));
    return g;
}

QPageLayout PageGeometry::pageLayout() const {
    // Qt wants the sheet upright and the orientation apart.
    const bool landscape = orientation == 2;
    const QSizeF upright = landscape ? pageTwips.transposed() : pageTwips;
    const QPageSize size(upright / TwipsPerPoint, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    const QMarginsF margins(printableTwips.left(), printableTwips.top(),
                            pageTwips.width() - printableTwips.right(),
                            pageTwips.height() - printableTwips.bottom());
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       margins / TwipsPerPoint, QPageLayout::Point);
}

}  // namespace zv::print
