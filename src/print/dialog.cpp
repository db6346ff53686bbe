#include "print/dialog.h"

#include "foundation/WorkAtHand.h"

#include <QDir>
#include <memory>

namespace zv::dialog {

namespace {

struct Choice {
    // The printers it was made among: the catalog, and the services' one
    // while it lives (none for the system's).
    const print::PrinterCatalog *catalog = nullptr;
    std::weak_ptr<const print::PrinterCatalog> named;
    QString name;     // "" until a printer is chosen
    int paper = 0;    // 0: the printer's own
    int orientation = 0;
};

// The choice among the printers of the work at hand; one made among other
// printers is forgotten.
Choice &choice() {
    static Choice c;
    const std::shared_ptr<const print::PrinterCatalog> named = Utility::ServicesAtWork().printers;
    const print::PrinterCatalog *catalog = named ? named.get() : &print::systemPrinters();
    if (c.catalog != catalog || c.named.lock() != named) {
        c = Choice{};
        c.catalog = catalog;
        c.named = named;
    }
    return c;
}

print::PrinterInfo resolve() {
    const Choice &c = choice();
    const print::PrinterCatalog &printers = Printers();
    if (!c.name.isEmpty()) {
        const print::PrinterInfo chosen = printers.findPrinter(c.name);
        if (chosen.isValid()) return chosen;
    }
    const QList<print::PrinterInfo> installed = printers.installedPrinters();
    const QString systemDefault = printers.systemDefaultName();
    for (const print::PrinterInfo &p : installed)
        if (p.name == systemDefault) return p;
    return installed.isEmpty() ? print::pdfPrinter() : installed.first();
}

}  // namespace

const print::PrinterCatalog &Printers() {
    // The catalog lives as long as the work that names it.
    if (const std::shared_ptr<const print::PrinterCatalog> named = Utility::ServicesAtWork().printers) return *named;
    return print::systemPrinters();
}

PrinterSetting CurrentSetting() {
    PrinterSetting s;
    s.printer = resolve();
    if (s.printer.isPdf) s.printer.location = PdfFolder();
    s.paper = choice().paper > 0 ? choice().paper : s.printer.defaultPaper;
    s.orientation = choice().orientation > 0 ? choice().orientation : s.printer.defaultOrientation;
    return s;
}

print::PrinterInfo CurrentPrinter() { return CurrentSetting().printer; }
int CurrentPaper() { return CurrentSetting().paper; }
int CurrentOrientation() { return CurrentSetting().orientation; }

void SetDefaultPrinter(const QString &name) {
    const print::PrinterInfo p = Printers().findPrinter(name);
    if (!p.isValid()) return;
    Choice &c = choice();
    c.name = p.name;
    c.paper = 0;
    c.orientation = 0;
}

void SetPaper(int paper, int orientation) {
    choice().paper = paper;
    choice().orientation = orientation == 2 ? 2 : 1;
}

void IsDotPrinter(bool &isDot) { isDot = CurrentPrinter().dpiX < 300; }

bool IsDotPrinter() {
    bool dot = false;
    IsDotPrinter(dot);
    return dot;
}

QString PdfFolder() {
    const QString named = Utility::ServicesAtWork().pdfFolder;
    return named.isEmpty() ? QDir::current().filePath(QStringLiteral("PDF")) : named;
}

}  // namespace zv::dialog
