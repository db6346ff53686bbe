#include "print/PdfPages.h"

#include <QFileInfo>

#ifdef ZORVEK_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

namespace zv::pdf {

QList<QImage> renderPages(const QStringList &pdfFiles, double dpi, QString *error) {
#ifdef ZORVEK_HAVE_POPPLER
    QList<QImage> pages;
    const int dotsPerMeter = qRound(dpi / 0.0254);
    for (const QString &file : pdfFiles) {
        const std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(file);
        if (!doc || doc->isLocked()) {
            *error = QStringLiteral("PDFファイルを読めません。\n") + QFileInfo(file).absoluteFilePath();
            return {};
        }
        doc->setRenderHint(Poppler::Document::Antialiasing);
        doc->setRenderHint(Poppler::Document::TextAntialiasing);
        for (int i = 0; i < doc->numPages(); ++i) {
            const std::unique_ptr<Poppler::Page> page = doc->page(i);
            QImage image = page ? page->renderToImage(dpi, dpi) : QImage();
            if (image.isNull()) {
                *error = QStringLiteral("PDFファイルのページを描けません (%1ページ目)。\n%2")
                             .arg(i + 1)
                             .arg(QFileInfo(file).absoluteFilePath());
                return {};
            }
            image.setDotsPerMeterX(dotsPerMeter);
            image.setDotsPerMeterY(dotsPerMeter);
            pages.append(std::move(image));
        }
    }
    return pages;
#else
    Q_UNUSED(pdfFiles);
    Q_UNUSED(dpi);
    *error = QStringLiteral("この版にはPDFを表示する機能がありません。");
    return {};
#endif
}

}  // namespace zv::pdf
