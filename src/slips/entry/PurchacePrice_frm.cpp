#include "slips/entry/PurchacePrice_frm.h"

#include "foundation/Dates.h"
#include "foundation/NumberMask.h"
#include "slips/entry/SlipPickerQueries.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>

namespace zv::slips {

PurchacePrice_frm::PurchacePrice_frm(const Settings &settings, QWidget *parent)
    : ListWindow(QStringLiteral("仕入先別仕入価格"), 6810, 5955, settings, parent) {
    setObjectName(QStringLiteral("PurchacePrice_frm"));
    heading(QStringLiteral("商品"), 120, 180, 915, 315, QStringLiteral("rgb(0,128,0)"));
    ProductName = valueBox(QString(), 1080, 180, 5535, 315);
    heading(QStringLiteral("サイズ"), 120, 540, 915, 315, QStringLiteral("rgb(0,128,0)"));
    SizeName = valueBox(QString(), 1080, 540, 5535, 315);
    placeGrid({QStringLiteral("仕入先"), QStringLiteral("仕入単価"), QStringLiteral("個数"), QStringLiteral("日付")},
              {2000, 1500, 1500, 1200}, 120, 1005, 6570, 4800);
}

void PurchacePrice_frm::init(const Session &session, const QString &hinCode, const QString &sizCode, const QString &hinNamae,
                             const QString &sizNamae) {
    ProductName->setText(hinNamae);
    SizeName->setText(sizNamae);
    QVector<QStringList> rows;
    for (const SupplierPrice &p : SupplierPrices(session.db(), hinCode, sizCode, session.gEigCode))
        rows.append({p.supplier, Utility::RightFormat(p.uTanka.rounded(0, RoundMode::HalfAwayZero), QStringLiteral("##,###,##0")),
                     Utility::RightFormat(p.suu, QStringLiteral("###,##0")),
                     p.date.toString(QStringLiteral("yyyy/MM/dd")) + '(' + Utility::YoubiName(p.date).left(1) + ')'});
    fillRows(rows, {}, {1, 2});
}

bool PurchacePrice_frm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == List && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return ListWindow::eventFilter(watched, event);
}

}  // namespace zv::slips
