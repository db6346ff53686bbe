#include "print/dialog.h"

#include "platform/print/PageGeometry.h"
#include "print/PrintError.h"

#include <QDir>

namespace zv::dialog {

namespace {

struct Choice {
    QString name;     // "" until a printer is chosen
    int paper = 0;    // 0: the printer's own
    int orientation = 0;
    QString pdfFolder;
};

Choice &choice() {
    static Choice c;
    return c;
}

print::PrinterInfo resolve() {
    const Choice &c = choice();
    if (!c.name.isEmpty()) {
        const print::PrinterInfo chosen = print::findPrinter(c.name);
        if (chosen.isValid()) return chosen;
    }
    const QList<print::PrinterInfo> installed = print::printerCatalog().installedPrinters();
    const QString systemDefault = print::printerCatalog().systemDefaultName();
    for (const print::PrinterInfo &p : installed)
        if (p.name == systemDefault) return p;
    return installed.isEmpty() ? print::pdfPrinter() : installed.first();
}

}  // namespace

print::PrinterInfo CurrentPrinter() {
    print::PrinterInfo p = resolve();
    if (p.isPdf) p.location = PdfFolder();
    return p;
}

int CurrentPaper() {
    const int paper = choice().paper;
    return paper > 0 ? paper : resolve().defaultPaper;
}

int CurrentOrientation() {
    const int o = choice().orientation;
    return o > 0 ? o : resolve().defaultOrientation;
}

void SetDefaultPrinter(const QString &name) {
    const print::PrinterInfo p = print::findPrinter(name);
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

void PaperSizeTwips(int paper, long &width, long &height) {
    const print::PrinterInfo p = CurrentPrinter();
    if (p.papers.isEmpty())
        throw print::PrintError(print::printerr::DeviceFailed,
                                QStringLiteral("プリンタ「%1」の用紙の一覧を読めません。").arg(p.name));
    if (!p.offers(paper)) return;
    const print::PageGeometry g = print::PageGeometry::forPaper(p, CurrentPaper(), CurrentOrientation());
    width = long(g.pageTwips.width());
    height = long(g.pageTwips.height());
}

QString PdfFolder() {
    const QString &f = choice().pdfFolder;
    return f.isEmpty() ? QDir::current().filePath(QStringLiteral("PDF")) : f;
}

void SetPdfFolder(const QString &folder) { choice().pdfFolder = folder; }

void ResetPrinterChoice() { choice() = Choice{}; }

}  // namespace zv::dialog
