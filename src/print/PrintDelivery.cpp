/*
 * Routes a recorded document to the preview window, a new PDF file or a printer. A document that
 * comes from PDF files has those files joined or drawn; any other is replayed onto a surface made
 * for the target. Runtime errors from the surfaces and failures reported by the PDF functions
 * leave here as PrintError with DeviceFailed.
 */
#include "print/PrintDelivery.h"

#include "platform/SafeFiles.h"
#include "platform/print/PainterSurface.h"
#include "platform/print/RecordedDocument.h"
#include "print/FM.h"
#include "print/PdfPages.h"
#include "print/PrintError.h"
#include "print/PrintMessages.h"
#include "print/dialog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

namespace zv::print {

namespace {

// Takes a maker, not a finished surface, so that errors from opening the device are caught here
// together with those from drawing.
void replayOn(const RecordedDocument &doc, const std::function<std::unique_ptr<PrintSurface>()> &make) {
    try {
        std::unique_ptr<PrintSurface> out = make();
        doc.replay(*out);
    } catch (const std::runtime_error &e) {
        // PrintError is itself a runtime_error; it goes on unchanged to keep its own number.
        if (dynamic_cast<const PrintError *>(&e)) throw;
        throw PrintError(printerr::DeviceFailed, QString::fromStdString(e.what()));
    }
}

}  // namespace

void writePdf(const RecordedDocument &doc, const QString &path) {
    try {
        QString error;
        if (doc.sourcePdfs().isEmpty())
            replayOn(doc, [&] { return makePdfSurface(path); });
        else if (!pdf::joinFiles(doc.sourcePdfs(), path, &error))
            throw PrintError(printerr::DeviceFailed, error);
    } catch (...) {
        QFile::remove(path);  // no half-written file is left behind
        throw;
    }
}

QString newPdfPath(const QString &folder) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    const QDir dir(folder);
    QDir().mkpath(dir.absolutePath());
    QString refused;
    // The stamp counts whole seconds, so a further print within the same second finds its name
    // taken and gets one with a number after the stamp.
    const QString path =
        SafeFiles::createFirstFree(dir.filePath(QStringLiteral("印刷%1.pdf").arg(stamp)),
                                   [&](int n) { return dir.filePath(QStringLiteral("印刷%1-%2.pdf").arg(stamp).arg(n)); },
                                   &refused);
    if (path.isEmpty()) throw PrintError(printerr::DeviceFailed, refused);
    return path;
}

void sendToPrinter(const RecordedDocument &doc) {
    const PrinterInfo printer = dialog::CurrentPrinter();
    if (printer.isPdf) {
        const QString path = newPdfPath(dialog::PdfFolder());
        // The path already exists as an empty file that holds the name; writePdf fills it, or
        // removes it on failure.
        writePdf(doc, path);
        alert(QStringLiteral("PDFファイルに保存しました。\n%1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (!doc.sourcePdfs().isEmpty()) {
        std::unique_ptr<QPrinter> device;
        try {
            device = openPrinter(printer.name);
        } catch (const std::runtime_error &e) {
            throw PrintError(printerr::DeviceFailed, QString::fromStdString(e.what()));
        }
        device->setFullPage(true);  // the PDF's pages hold their own margins
        QString error;
        if (!pdf::drawPages(doc.sourcePdfs(), *device, &error)) throw PrintError(printerr::DeviceFailed, error);
        return;
    }
    replayOn(doc, [&] { return makePrinterSurface(printer.name); });
}

void SendOut(const RecordedDocument &doc, bool preview, QWidget *parent) {
    // Checked before the branch, so that an empty document neither opens a window nor creates a
    // PDF file.
    if (doc.pageCount() == 0) return;
    if (preview) {
        FM window(doc, parent);
        window.exec();
    } else {
        sendToPrinter(doc);
    }
}

}  // namespace zv::print
