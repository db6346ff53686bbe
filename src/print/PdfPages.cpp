#include "print/PdfPages.h"

#ifdef ZORVEK_HAVE_POPPLER
#include "platform/OnDemandLibrary.h"
#include "plugins/pdf/PdfPagesPlugin.h"

#include <QCoreApplication>
#endif

namespace zv::pdf {

#ifdef ZORVEK_HAVE_POPPLER
namespace {

// The PDF reader's plugin: beside the program, or where the build put it
// (for the test and benchmark programs, which lie in other folders).
OnDemandLibrary &plugin() {
    static OnDemandLibrary library(
        {QCoreApplication::applicationDirPath() + QStringLiteral("/" ZORVEK_PDF_PLUGIN_FILE),
         QStringLiteral(ZORVEK_PLUGIN_BUILD_DIR "/" ZORVEK_PDF_PLUGIN_FILE)});
    return library;
}

}  // namespace
#endif

QList<QImage> renderPages(const QStringList &pdfFiles, double dpi, QString *error) {
#ifdef ZORVEK_HAVE_POPPLER
    const auto render = reinterpret_cast<ZorvekRenderPdfPages>(plugin().function(ZORVEK_PDF_RENDER_FUNCTION));
    if (!render) {
        *error = QStringLiteral("PDFを表示する部品 (%1) を読み込めません。\n%2")
                     .arg(QStringLiteral(ZORVEK_PDF_PLUGIN_FILE), plugin().error());
        return {};
    }
    QList<QImage> pages;
    if (!render(pdfFiles, dpi, &pages, error)) return {};
    return pages;
#else
    Q_UNUSED(pdfFiles);
    Q_UNUSED(dpi);
    *error = QStringLiteral("この版にはPDFを表示する機能がありません。");
    return {};
#endif
}

}  // namespace zv::pdf
