/*
 * Turns PDF files into a recorded document with one picture per page, and sends it to the printer
 * or the preview. Both ways out share documentFromPdf and take a document without pages as
 * failure, showing the user the error text it was given to fill.
 */
#include "print/ExcelOutput.h"

#include "print/PdfPages.h"
#include "print/PrintDelivery.h"
#include "print/PB.h"
#include "print/PrintError.h"
#include "print/PrintMessages.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/print/RecordedDocument.h"

namespace zv::print {

namespace {
// Screen and printer both get the pages at this resolution.
constexpr double PageDpi = 200.0;
}  // namespace

RecordedDocument documentFromPdf(const QStringList &pdfFiles, QString *error) {
    RecordedDocument doc;
    const QList<QImage> pages = pdf::renderPages(pdfFiles, PageDpi, error);
    for (const QImage &image : pages) {
        PageGeometry g;
        // Pixels back to twips, 1440 to the inch: a page 1654 pixels wide at 200 dpi becomes
        // 11908.8 twips.
        g.pageTwips = QSizeF(image.width() * TwipsPerInch / PageDpi, image.height() * TwipsPerInch / PageDpi);
        // 2 stands for a page wider than it is high; a square page counts as 1.
        g.orientation = g.pageTwips.width() > g.pageTwips.height() ? 2 : 1;
        // The whole page counts as printable because the image already contains the page's
        // margins.
        g.printableTwips = QRectF(QPointF(0, 0), g.pageTwips);
        RecordedPage &page = doc.addPage(g);
        page.items.push_back(RecordedPicture{g.printableTwips, image});
    }
    if (doc.pageCount() > 0) doc.setSourcePdfs(pdfFiles);
    return doc;
}

bool printPdfPages(const QStringList &pdfFiles) {
    QString error;
    const RecordedDocument doc = documentFromPdf(pdfFiles, &error);
    if (doc.pageCount() == 0) {
        alert(error);
        return false;
    }
    try {
        sendToPrinter(doc);
    } catch (const PrintError &e) {
        PB::ReportError(e);
        return false;
    }
    return true;
}

void previewPdfPages(const QStringList &pdfFiles, QWidget *parent) {
    QString error;
    const RecordedDocument doc = documentFromPdf(pdfFiles, &error);
    if (doc.pageCount() == 0) {
        alert(error);
        return;
    }
    SendOut(doc, true, parent);
}

}  // namespace zv::print
