/*
 * Shows a recorded document one page at a time and can send the whole of it to the printer. Page
 * turns and zoom changes each store their new value and end in refresh(), which passes both to the
 * canvas and updates the label and the turning buttons. The canvas then sizes itself to the sheet
 * and replays the page whenever it is painted. Window and canvas hold the document only by
 * reference, so it must outlive them.
 */
#include "print/FM.h"

#include "platform/print/PainterSurface.h"
#include "platform/print/RecordedDocument.h"
#include "print/PB.h"
#include "print/PrintDelivery.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <utility>

namespace zv {

namespace {

// 1440 twips to the inch over 96 pixels to the inch.
constexpr double TwipsPerScreenPixel = 15.0;

// Paints one page of the document at the window's zoom.
class PageCanvas : public QWidget {
public:
    PageCanvas(const print::RecordedDocument &doc, QWidget *parent) : QWidget(parent), doc_(doc) {
        // Qt no longer clears the background before painting, so paintEvent must cover the whole
        // widget itself, even when there is no page to draw.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void show(int page, double zoom) {
        page_ = page;
        scale_ = zoom / TwipsPerScreenPixel;
        // A document without pages still gets a sheet, A4 upright: at zoom 1.0 it is 11906 / 15 by
        // 16838 / 15, rounded to 794 by 1123 pixels.
        const QSizeF sheet = doc_.pageCount() ? doc_.page(page).geometry.pageTwips : QSizeF(11906, 16838);
        setFixedSize((sheet * scale_).toSize());
        // Setting an unchanged size paints nothing, so a turn to a page of the same size needs
        // this call to appear.
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (page_ < doc_.pageCount()) {
            print::ScreenSurface surface(&p, scale_);
            doc_.replayPage(page_, surface);
        }
    }

private:
    const print::RecordedDocument &doc_;
    int page_ = 0;
    double scale_ = 1.0 / TwipsPerScreenPixel;
};

}  // namespace

FM::FM(const print::RecordedDocument &doc, QWidget *parent) : QDialog(parent), doc_(doc) {
    setObjectName(QStringLiteral("FM"));
    setWindowTitle(QStringLiteral("printTest"));
    setWindowState(Qt::WindowMaximized);

    previousButton = new QPushButton(QStringLiteral("前頁"), this);
    nextButton = new QPushButton(QStringLiteral("次頁"), this);
    pageLabel = new QLabel(this);
    zoomBox = new QComboBox(this);
    for (int percent : {50, 75, 100, 125, 150, 200}) zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    // Index 2 is 100 percent and must agree with the initial zoom_ of 1.0: setting the index from
    // code does not emit activated, so setZoom does not run here.
    zoomBox->setCurrentIndex(2);
    printButton = new QPushButton(QStringLiteral("印刷"), this);
    closeButton = new QPushButton(QStringLiteral("閉じる"), this);
    // In a dialog, Enter would otherwise press one of these buttons.
    for (QPushButton *b : {previousButton, nextButton, printButton, closeButton}) b->setAutoDefault(false);

    auto *canvas = new PageCanvas(doc_, this);
    Picture1 = canvas;
    Picture2 = new QScrollArea(this);
    Picture2->setBackgroundRole(QPalette::Dark);
    Picture2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Picture2->setWidget(canvas);

    const std::pair<QWidget *, const char *> named[] = {
        {previousButton, "previousButton"}, {nextButton, "nextButton"},   {pageLabel, "pageLabel"},
        {zoomBox, "zoomBox"},               {printButton, "printButton"}, {closeButton, "closeButton"},
        {Picture1, "Picture1"},             {Picture2, "Picture2"},
    };
    for (const auto &[control, name] : named) control->setObjectName(QLatin1String(name));
    auto *bar = new QHBoxLayout;
    bar->addWidget(previousButton);
    bar->addWidget(nextButton);
    bar->addWidget(pageLabel);
    bar->addSpacing(16);
    bar->addWidget(zoomBox);
    bar->addStretch();
    bar->addWidget(printButton);
    bar->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(Picture2, 1);

    connect(previousButton, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(nextButton, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(zoomBox, &QComboBox::activated, this, [this] { setZoom(zoomBox->currentData().toDouble()); });
    connect(printButton, &QPushButton::clicked, this, &FM::printDocument);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    new QShortcut(QKeySequence(Qt::Key_PageUp), this, [this] { showPage(page_ - 1); });
    new QShortcut(QKeySequence(Qt::Key_PageDown), this, [this] { showPage(page_ + 1); });
    // Comes last because it uses the canvas, label and buttons made above.
    refresh();
}

int FM::pageCount() const { return doc_.pageCount(); }

void FM::showPage(int index) {
    // The page keys stay active on the first and last page, where the buttons are disabled, so a
    // step too far has to be dropped here.
    if (index < 0 || index >= pageCount()) return;
    page_ = index;
    refresh();
}

void FM::setZoom(double zoom) {
    zoom_ = qBound(0.1, zoom, 8.0);
    refresh();
}

void FM::printDocument() {
    try {
        print::sendToPrinter(doc_);
    } catch (const std::exception &e) {
        PB::ReportError(e);
    }
}

void FM::refresh() {
    // The cast relies on the constructor having put a PageCanvas into Picture1.
    static_cast<PageCanvas *>(Picture1)->show(page_, zoom_);
    // Pages count from 0 inside and from 1 on the label; an empty document reads 0 / 0.
    pageLabel->setText(QStringLiteral("%1 / %2 ページ").arg(pageCount() ? page_ + 1 : 0).arg(pageCount()));
    previousButton->setEnabled(page_ > 0);
    nextButton->setEnabled(page_ + 1 < pageCount());
}

}  // namespace zv
