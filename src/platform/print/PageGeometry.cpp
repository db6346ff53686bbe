#include "platform/print/PageGeometry.h"

#include <QPageSize>
#include <cmath>

namespace zv::print {

namespace {

// The sheet in inches, exactly as the paper is defined (Qt's sizes in
// points are whole points: A4 would lose a third of a millimetre).
QSizeF inches(const QPageSize &size) {
    const QSizeF d = size.definitionSize();
    switch (size.definitionUnits()) {
    case QPageSize::Millimeter: return d / 25.4;
    case QPageSize::Inch: return d;
    case QPageSize::Pica: return d / 6.0;
    case QPageSize::Didot: return d * 0.376065 / 25.4;
    case QPageSize::Cicero: return d * 12 * 0.376065 / 25.4;
    case QPageSize::Point:
    default: return d / 72.0;
    }
}

// One side in twips as the printer sees it: whole dots, then back.
double sideTwips(double inches, int dpi) {
    const double dots = std::nearbyint(inches * dpi);
    return std::nearbyint(dots * TwipsPerInch / dpi);
}

}  // namespace

PageGeometry PageGeometry::forPaper(const PrinterInfo &printer, int paper, int orientation) {
    QPageSize::PageSizeId id = QPageSize::id(paper);
    if (id == QPageSize::Custom) id = QPageSize::A4;
    const QSizeF sheet = inches(QPageSize(id));
    const int dpiX = printer.dpiX > 0 ? printer.dpiX : 600;
    const int dpiY = printer.dpiY > 0 ? printer.dpiY : 600;
    const bool landscape = orientation == 2;
    const double w = sideTwips(landscape ? sheet.height() : sheet.width(), dpiX);
    const double h = sideTwips(landscape ? sheet.width() : sheet.height(), dpiY);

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
