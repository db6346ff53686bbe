/*
 * Offers two entry points over Poppler, one turning pages into images, the other drawing them
 * through painters the caller supplies. Both take files and pages in order and stop at the first
 * failure, with a message in `error` naming the file. What was done before that stays, be it
 * images already appended or pages already drawn, so a caller has to discard it on false. The
 * pointers are written through unchecked and must not be null.
 */
#include "plugins/pdf/PdfPagesPlugin.h"

#include <QFileInfo>
#include <QPaintDevice>
#include <QPainter>
#include <memory>
#include <type_traits>
#include <poppler-qt6.h>

extern "C" Q_DECL_EXPORT bool zorvekRenderPdfPages(const QStringList &pdfFiles, double dpi, QList<QImage> *pages,
                                                   QString *error) {
    // An inch is 0.0254 m, so 300 dpi becomes 11811 dots per metre.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    for (const QString &file : pdfFiles) {
        const std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(file);
        // A locked document does load but needs a password before its pages can be read, so it
        // counts as unreadable.
        if (!doc || doc->isLocked()) {
            *error = QStringLiteral("PDFファイルを読めません。\n") + QFileInfo(file).absoluteFilePath();
            return false;
        }
        doc->setRenderHint(Poppler::Document::Antialiasing);
        doc->setRenderHint(Poppler::Document::TextAntialiasing);
        for (int i = 0; i < doc->numPages(); ++i) {
            const std::unique_ptr<Poppler::Page> page = doc->page(i);
            // A page that cannot be had becomes a null image, so one check covers both failures.
            QImage image = page ? page->renderToImage(dpi, dpi) : QImage();
            if (image.isNull()) {
                *error = QStringLiteral("PDFファイルのページを描けません (%1ページ目)。\n%2")
                             .arg(i + 1)
                             .arg(QFileInfo(file).absoluteFilePath());
                return false;
            }
            // Gives the image the physical size of the page; code that goes by its resolution
            // would otherwise get the size wrong.
            image.setDotsPerMeterX(dotsPerMeter);
            image.setDotsPerMeterY(dotsPerMeter);
            pages->append(std::move(image));
        }
    }
    return true;
}

extern "C" Q_DECL_EXPORT bool zorvekDrawPdfPages(const QStringList &pdfFiles,
                                                 const std::function<QPainter *(const QSizeF &points)> &beginPage,
                                                 QString *error) {
    for (const QString &file : pdfFiles) {
        const std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(file);
        if (!doc || doc->isLocked()) {
            *error = QStringLiteral("PDFファイルを読めません。\n") + QFileInfo(file).absoluteFilePath();
            return false;
        }
        // Drawn through the painter, glyphs and rules stay drawing on any device.
        doc->setRenderBackend(Poppler::Document::QPainterBackend);
        doc->setRenderHint(Poppler::Document::Antialiasing);
        doc->setRenderHint(Poppler::Document::TextAntialiasing);
        for (int i = 0; i < doc->numPages(); ++i) {
            const std::unique_ptr<Poppler::Page> page = doc->page(i);
            // beginPage is not called for a page that could not be had; that case and a refusal by
            // the caller end in the same message.
            QPainter *painter = page ? beginPage(page->pageSizeF()) : nullptr;
            if (!painter) {
                *error = QStringLiteral("ページを始められません (%1ページ目)。\n%2").arg(i + 1).arg(QFileInfo(file).absoluteFilePath());
                return false;
            }
            // The resolution is asked for on every page, as beginPage may return another painter
            // each time. At 300 dpi, a page 595 points wide covers about 2479 device units. The
            // painter remains the caller's and is not ended here.
            const QPaintDevice *device = painter->device();
            if (!page->renderToPainter(painter, device->logicalDpiX(), device->logicalDpiY())) {
                *error = QStringLiteral("PDFファイルのページを描けません (%1ページ目)。\n%2")
                             .arg(i + 1)
                             .arg(QFileInfo(file).absoluteFilePath());
                return false;
            }
        }
    }
    return true;
}

// The declarations above must keep the types the program calls them by.
static_assert(std::is_same_v<decltype(&zorvekRenderPdfPages), ZorvekRenderPdfPages>);
// The exported C names carry no types, so a changed parameter would still be found by name and
// then be called wrongly; here it fails to compile instead.
static_assert(std::is_same_v<decltype(&zorvekDrawPdfPages), ZorvekDrawPdfPages>);
