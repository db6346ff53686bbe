/*
 * Shows the supplier prices of one product size in a list that cannot be edited. The constructor
 * lays out empty boxes and a grid on an empty model; init then sets the names and gives the model
 * the rows from SupplierPrices. The window has no result to read back, so closing it with Enter
 * means no more than Esc.
 */
#include "slips/entry/PurchacePrice_frm.h"

#include "foundation/Dates.h"
#include "foundation/NumberMask.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTableView>

namespace zv::slips {

namespace {

// Used for both the shown text and the column's figure, so the two agree: 120.5 becomes 121 in
// each. The price in the row itself keeps its decimals.
Currency wholePrice(const SupplierPrice &p) { return p.uTanka.rounded(0, RoundMode::HalfAwayZero); }

QVector<ListColumn<SupplierPrice>> priceColumns() {
    return {{.heading = QStringLiteral("仕入先"), .width = 2000, .text = [](const SupplierPrice &p) { return p.supplier; }},
            {.heading = QStringLiteral("仕入単価"),
             .width = 1500,
             .text = [](const SupplierPrice &p) { return Utility::RightFormat(wholePrice(p), QStringLiteral("##,###,##0")); },
             .alignment = Qt::AlignRight,
             .figure = wholePrice},
            {.heading = QStringLiteral("個数"),
             .width = 1500,
             .text = [](const SupplierPrice &p) { return Utility::RightFormat(p.suu, QStringLiteral("###,##0")); },
             .alignment = Qt::AlignRight,
             .figure = [](const SupplierPrice &p) { return p.suu; }},
            {.heading = QStringLiteral("日付"),
             .width = 1200,
             .text = [](const SupplierPrice &p) {
                 // Only the first character of the weekday name is put in the brackets, so 水曜日
                 // would appear as 水.
                 return p.date.toString(QStringLiteral("yyyy/MM/dd")) + '(' + Utility::YoubiName(p.date).left(1) + ')';
             }}};
}

}  // namespace

// The model has the window as its parent, so Qt deletes it together with the window.
PurchacePrice_frm::PurchacePrice_frm(const Settings &settings, QWidget *parent)
    : ListWindow(QStringLiteral("仕入先別仕入価格"), 6810, 5955, settings, parent),
      prices_(new RowListModel<SupplierPrice>(priceColumns(), this)) {
    setObjectName(QStringLiteral("PurchacePrice_frm"));
    heading(QStringLiteral("商品"), 120, 180, 915, 315, QStringLiteral("rgb(0,128,0)"));
    ProductName = valueBox(QString(), 1080, 180, 5535, 315);
    heading(QStringLiteral("サイズ"), 120, 540, 915, 315, QStringLiteral("rgb(0,128,0)"));
    SizeName = valueBox(QString(), 1080, 540, 5535, 315);
    placeGrid(prices_, 120, 1005, 6570, 4800);
}

// The names are shown as given and not looked up from the codes, so the caller must pass names
// that belong to them. The prices are limited to the session's office, gEigCode.
void PurchacePrice_frm::init(const Session &session, const QString &hinCode, const QString &sizCode, const QString &hinNamae,
                             const QString &sizNamae) {
    ProductName->setText(hinNamae);
    SizeName->setText(sizNamae);
    prices_->setRows(SupplierPrices(session.db(), hinCode, sizCode, session.gEigCode));
}

bool PurchacePrice_frm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == List && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Return and the keypad's Enter are separate keys in Qt, so both are tested; returning
            // true stops the list from handling them as well.
            accept();
            return true;
        }
    }
    return ListWindow::eventFilter(watched, event);
}

}  // namespace zv::slips
