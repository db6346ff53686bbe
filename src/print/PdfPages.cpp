#include "print/PdfPages.h"

#include "platform/SafeFiles.h"
#include "platform/print/Qpdf.h"

#include <QFile>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#ifdef ZORVEK_HAVE_POPPLER
#include "platform/OnDemandLibrary.h"
#include "plugins/pdf/PdfPagesPlugin.h"

#include <QCoreApplication>
#endif

namespace zv::pdf {

namespace {

#ifdef ZORVEK_HAVE_POPPLER
// The PDF reader's plugin: beside the program, or where the build put it
// (for the test and benchmark programs, which lie in other folders).
OnDemandLibrary &plugin() {
    static OnDemandLibrary library(
        {QCoreApplication::applicationDirPath() + QStringLiteral("/" ZORVEK_PDF_PLUGIN_FILE),
         QStringLiteral(ZORVEK_PLUGIN_BUILD_DIR "/" ZORVEK_PDF_PLUGIN_FILE)});
    return library;
}

template <typename Function>
Function pluginFunction(const char *name, QString *error) {
    const auto function = reinterpret_cast<Function>(plugin().function(name));
    if (!function)
        *error = QStringLiteral("PDFを扱う部品 (%1) を読み込めません。\n%2")
                     .arg(QStringLiteral(ZORVEK_PDF_PLUGIN_FILE), plugin().error());
    return function;
}
#endif

const QString NoReader = QStringLiteral("この版にはPDFを扱う機能がありません。");

// The page of that size in points, the way up it lies.
QPageLayout layoutOf(const QSizeF &points) {
    const bool across = points.width() > points.height();
    const QSizeF upright = across ? points.transposed() : points;
    return QPageLayout(QPageSize(upright, QPageSize::Point), across ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF());
}

}  // namespace

QList<QImage> renderPages(const QStringList &pdfFiles, double dpi, QString *error) {
#ifdef ZORVEK_HAVE_POPPLER
    const auto render = pluginFunction<ZorvekRenderPdfPages>(ZORVEK_PDF_RENDER_FUNCTION, error);
    QList<QImage> pages;
    if (!render || !render(pdfFiles, dpi, &pages, error)) return {};
    return pages;
#else
    Q_UNUSED(pdfFiles);
    Q_UNUSED(dpi);
    *error = NoReader;
    return {};
#endif
}

bool drawPages(const QStringList &pdfFiles, QPagedPaintDevice &device, QString *error) {
#ifdef ZORVEK_HAVE_POPPLER
    const auto draw = pluginFunction<ZorvekDrawPdfPages>(ZORVEK_PDF_DRAW_FUNCTION, error);
    if (!draw) return false;
    QPainter painter;
    const auto beginPage = [&](const QSizeF &points) -> QPainter * {
        // A printer that lacks the paper prints on the one it has.
        device.setPageLayout(layoutOf(points));
        if (!painter.isActive()) return painter.begin(&device) ? &painter : nullptr;
        return device.newPage() ? &painter : nullptr;
    };
    const bool drawn = draw(pdfFiles, beginPage, error);
    if (painter.isActive() && !painter.end() && drawn) {
        *error = QStringLiteral("印刷を終えられません。");
        return false;
    }
    return drawn;
#else
    Q_UNUSED(pdfFiles);
    Q_UNUSED(device);
    *error = NoReader;
    return false;
#endif
}

bool joinFiles(const QStringList &pdfFiles, const QString &target, QString *error) {
    SafeFiles::Writer write;
    if (pdfFiles.size() == 1) {
        QFile in(pdfFiles[0]);
        if (!in.open(QIODevice::ReadOnly)) {
            *error = in.errorString();
            return false;
        }
        write = SafeFiles::bytesWriter(in.readAll());
    } else {
        // qpdf keeps every page's fonts and text and writes the whole as one
        // sound file, its objects counted and listed anew.
        write = [&](const QString &temporary, QString *why) {
            const QStringList arguments = QStringList{QStringLiteral("--empty"), QStringLiteral("--pages")} + pdfFiles +
                                          QStringList{QStringLiteral("--"), temporary};
            return print::qpdf::run(arguments, why).has_value();
        };
    }
    return SafeFiles::replace(target, write, error);
}

}  // namespace zv::pdf
