#pragma once
// The printers this workstation can print on, as the printer choice and
// the print engine see them: name, place, resolution, the papers offered
// (by their Windows paper numbers, which the layouts and the paper-name
// table use) and the printer's own paper and orientation. A "PDF" entry
// that writes files is always offered after the installed printers, so
// a workstation without any printer can still print.

#include <QList>
#include <QMarginsF>
#include <QString>

namespace zv::print {

// A twip is 1/1440 inch, 1/20 point: the unit of every print position.
inline constexpr double TwipsPerInch = 1440.0;
inline constexpr double TwipsPerPoint = 20.0;

struct PrinterInfo {
    QString name;        // the device name, as the list shows it
    QString location;    // where it stands (port, queue location)
    int dpiX = 600;      // horizontal resolution, dots per inch
    int dpiY = 600;
    QList<int> papers;   // Windows paper numbers offered
    int defaultPaper = 9;        // A4
    int defaultOrientation = 1;  // 1 portrait, 2 landscape
    QMarginsF marginsTwips{240, 240, 240, 240};  // the unprintable edges
    bool isPdf = false;

    bool offers(int paper) const { return papers.contains(paper); }
    bool isValid() const { return !name.isEmpty(); }
};

// Where the list comes from: the system's printers in the program, a
// fixed list in tests (the services a session carries name the catalog
// its prints use).
class PrinterCatalog {
public:
    virtual ~PrinterCatalog() = default;
    // The installed printers in the platform's order (without the PDF entry).
    virtual QList<PrinterInfo> installedPrinters() const = 0;
    // The printer the system calls its default; "" when there is none.
    virtual QString systemDefaultName() const = 0;

    // The installed printers followed by the PDF entry.
    QList<PrinterInfo> availablePrinters() const;
    // The printer of that name (letter case ignored); an invalid info when none.
    PrinterInfo findPrinter(const QString &name) const;
};

// The system's printers.
const PrinterCatalog &systemPrinters();

// The PDF entry: every paper that has a Windows number, A4 portrait.
PrinterInfo pdfPrinter();
QString pdfPrinterName();  // "PDF ファイル"

}  // namespace zv::print
