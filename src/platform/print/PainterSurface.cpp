/*
 * Turns drawing calls measured in twips from the printable area's corner into QPainter output on a
 * printer, a PDF file or the screen. Each beginPage ends in attach, which sets the painter and
 * transform the shared text, line and picture calls use, so a page must be begun before anything
 * is drawn. Paged devices also need finish, which for a PDF completes its text maps.
 */
#include "platform/print/PainterSurface.h"

#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>

namespace zv::print {

namespace {

// One step of the rule width is a dot of a 300 dpi page.
constexpr double TwipsPerRuleStep = TwipsPerInch / 300.0;

[[noreturn]] void fail(const QString &message) { throw std::runtime_error(message.toStdString()); }

}  // namespace

void PainterSurface::attach(QPainter *painter, double unitsPerTwipX, double unitsPerTwipY, QPointF origin) {
    painter_ = painter;
    twipsPerUnit_ = 1.0 / qMin(unitsPerTwipX, unitsPerTwipY);
    // Without the reset, each page's scale would multiply the last one's.
    painter_->resetTransform();
    painter_->translate(origin);
    painter_->scale(unitsPerTwipX, unitsPerTwipY);
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void PainterSurface::drawText(double x, double y, const QString &text) {
    painter_->setFont(font().font());
    painter_->setPen(Qt::black);
    // y is the top of the text, while QPainter wants the baseline.
    painter_->drawText(QPointF(x, y + font().ascent()), text);
}

void PainterSurface::drawLine(double x1, double y1, double x2, double y2) {
    QPen pen(Qt::black);
    // At least one device unit on the coarser axis: step 1 is 4.8 twips, four dots at 1200 dpi,
    // but at 0.1 pixels per twip it is raised to 10 twips, one pixel.
    pen.setWidthF(qMax(drawWidth() * TwipsPerRuleStep, twipsPerUnit_));
    pen.setCapStyle(Qt::SquareCap);
    painter_->setPen(pen);
    painter_->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PainterSurface::drawPicture(const QRectF &rect, const QImage &image) {
    painter_->drawImage(rect, image);
}

PagedSurface::PagedSurface(std::unique_ptr<QPagedPaintDevice> device) : device_(std::move(device)) {}

PagedSurface::~PagedSurface() {
    if (painter_.isActive()) painter_.end();
}

void PagedSurface::beginPage(const PageGeometry &geometry) {
    setGeometry(geometry);
    // Set before the page is opened, so that it applies to that page; begin opens the first one
    // itself.
    device_->setPageLayout(geometry.pageLayout());
    if (!started_) {
        if (!painter_.begin(device_.get())) fail(QStringLiteral("印刷を始められません。"));
        started_ = true;
    } else if (!device_->newPage()) {
        fail(QStringLiteral("次のページを始められません。"));
    }
    // The painter's origin is the printable area's corner on both devices.
    attach(&painter_, device_->logicalDpiX() / TwipsPerInch, device_->logicalDpiY() / TwipsPerInch);
}

void PagedSurface::finish() {
    if (painter_.isActive() && !painter_.end()) fail(QStringLiteral("印刷を終えられません。"));
}

namespace {

std::unique_ptr<QPdfWriter> pdfWriter(const QString &path) {
    auto writer = std::make_unique<QPdfWriter>(path);
    writer->setResolution(1200);
    writer->setCreator(QStringLiteral("Zorvek"));
    return writer;
}

}  // namespace

PdfSurface::PdfSurface(const QString &path) : PagedSurface(pdfWriter(path)), path_(path) {}

void PdfSurface::drawText(double x, double y, const QString &text) {
    PagedSurface::drawText(x, y, text);
    // Noted in drawing order and with the font drawn in, since glyph numbers in the file follow
    // first use.
    maps_.note(font().font(), text);
}

void PdfSurface::finish() {
    // Ending the painter finishes the file, which complete then reads by its path.
    PagedSurface::finish();
    QString error;
    if (!maps_.complete(path_, &error)) fail(error);
}

std::unique_ptr<PrintSurface> makePdfSurface(const QString &path) { return std::make_unique<PdfSurface>(path); }

std::unique_ptr<QPrinter> openPrinter(const QString &printerName) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull()) fail(QStringLiteral("プリンタ「%1」が見つかりません。").arg(printerName));
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // Puts the device's origin at the printable area's corner, where beginPage attaches without an
    // offset.
    printer->setFullPage(false);
    printer->setDocName(QStringLiteral("Zorvek"));
    if (!printer->isValid()) fail(QStringLiteral("プリンタ「%1」を開けません。").arg(printerName));
    return printer;
}

std::unique_ptr<PrintSurface> makePrinterSurface(const QString &printerName) {
    return std::make_unique<PagedSurface>(openPrinter(printerName));
}

void ScreenSurface::beginPage(const PageGeometry &geometry) {
    setGeometry(geometry);
    painter_->save();
    painter_->fillRect(QRectF(QPointF(0, 0), geometry.pageTwips * scale_), Qt::white);
    painter_->restore();
    // The origin is in pixels, as attach translates before it scales: a 240 twip margin at 0.1
    // gives 24.
    attach(painter_, scale_, scale_, geometry.printableTwips.topLeft() * scale_);
}

}  // namespace zv::print
