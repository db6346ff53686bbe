/*
 * Reads each printer Qt reports into a PrinterInfo and puts a fixed PDF entry behind them. A
 * catalog supplies only its installed printers and the default's name; the base class adds the PDF
 * entry and searches the joined list. That list is built anew for each lookup, so findPrinter
 * calls installedPrinters() every time.
 */
#include "platform/print/PrinterCatalog.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace zv::print {

namespace {

// The printers Qt knows (CUPS on Linux).
class SystemPrinterCatalog : public PrinterCatalog {
public:
    QList<PrinterInfo> installedPrinters() const override {
        QList<PrinterInfo> out;
        const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
        for (const QPrinterInfo &qi : printers) {
            PrinterInfo pi;
            pi.name = qi.printerName();
            pi.location = qi.location();
            // A size without a Windows number is left out, and two sizes sharing a number are
            // listed once.
            for (const QPageSize &size : qi.supportedPageSizes())
                if (size.windowsId() > 0 && !pi.papers.contains(size.windowsId()))
                    pi.papers << size.windowsId();
            // When the printer's own paper has no Windows number, the 9 set in PrinterInfo stays.
            if (qi.defaultPageSize().windowsId() > 0) pi.defaultPaper = qi.defaultPageSize().windowsId();
            // Resolution, orientation and margins are read from a QPrinter made for this printer.
            QPrinter printer(qi, QPrinter::HighResolution);
            pi.dpiX = printer.logicalDpiX();
            pi.dpiY = printer.logicalDpiY();
            pi.defaultOrientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
            const QPageLayout layout = printer.pageLayout();
            const QRectF full = layout.fullRectPoints();
            const QRectF paint = layout.paintRectPoints();
            // Each margin is the gap between sheet and paintable area: a paint area starting 12
            // points from the left edge gives 12 * 20 = 240 twips.
            pi.marginsTwips = QMarginsF(paint.left() - full.left(), paint.top() - full.top(),
                                        full.right() - paint.right(), full.bottom() - paint.bottom()) *
                              TwipsPerPoint;
            out << pi;
        }
        return out;
    }
    QString systemDefaultName() const override { return QPrinterInfo::defaultPrinterName(); }
};

}  // namespace

const PrinterCatalog &systemPrinters() {
    static const SystemPrinterCatalog system;
    return system;
}

QString pdfPrinterName() { return QStringLiteral("PDF ファイル"); }

PrinterInfo pdfPrinter() {
    PrinterInfo pi;
    pi.name = pdfPrinterName();
    pi.location = QStringLiteral("PDF");
    pi.dpiX = pi.dpiY = 1200;
    // QPageSize::id answers Custom for a number it knows no size for; those are skipped.
    for (int paper = 1; paper <= 118; ++paper)
        if (QPageSize::id(paper) != QPageSize::Custom) pi.papers << paper;
    pi.isPdf = true;
    return pi;
}

QList<PrinterInfo> PrinterCatalog::availablePrinters() const {
    QList<PrinterInfo> list = installedPrinters();
    list << pdfPrinter();
    return list;
}

// The PDF entry comes last, so an installed printer of the same name is found first. The info
// returned when none matches has an empty name, which makes isValid() false.
PrinterInfo PrinterCatalog::findPrinter(const QString &name) const {
    for (const PrinterInfo &pi : availablePrinters())
        if (pi.name.compare(name, Qt::CaseInsensitive) == 0) return pi;
    return {};
}

}  // namespace zv::print
