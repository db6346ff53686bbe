#pragma once
// The size of a printed page and of its printable area, in twips
// (1/1440 inch). Everything the print engine places is measured from the
// top left corner of the printable area.

#include "platform/print/PrinterCatalog.h"

#include <QPageLayout>
#include <QRectF>
#include <QSizeF>

namespace zv::print {

struct PageGeometry {
    int paper = 9;        // Windows paper number; 256 a size of the user's own
    int orientation = 1;  // 1 portrait, 2 landscape
    QSizeF pageTwips;     // the whole sheet as it lies (landscape: wide)
    QRectF printableTwips;  // the printable area within the sheet

    double printableWidth() const { return printableTwips.width(); }
    double printableHeight() const { return printableTwips.height(); }
    // The same page for Qt's page devices.
    QPageLayout pageLayout() const;

    // The page of a printer set to that paper and orientation: each side
    // is the printer's whole number of dots on it, turned back into twips
    // (4800 dots at 600 dpi are 11520 twips), less the printer's edges.
    // A paper number without a known size gives A4.
    static PageGeometry forPaper(const PrinterInfo &printer, int paper, int orientation);
};

}  // namespace zv::print
