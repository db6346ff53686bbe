#pragma once
// Product information ("商品－情報"), beside the slip screen (modeless):
// the list and rank prices of the line's size, its purchase and sale
// prices with the gross margin, the average rebate and the margin with
// it, the stock on hand and the set mark. F8 on another line refills it;
// "仕入先別価格 (F8)" opens the suppliers' purchase prices; "戻る" or Esc
// closes it. It changes nothing.

#include "slips/entry/ProductInfo.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace zv::slips {

class HinInfo_frm : public QWidget {
    Q_OBJECT
public:
    // The purchase prices it offers are those of the session's office.
    explicit HinInfo_frm(const Session &session, QWidget *parent = nullptr);

    // The window filled for a line: its codes and names as the line shows
    // them, its prices as the line holds them.
    void init(const QString &hinCode, const QString &sizCode, const QString &hinNamae, const QString &sizNamae,
              const QString &purchaseText, const QString &saleText, const ProductInfoFigures &figures);
    void ShowPurchasePrices();

    QLabel *dHinCode, *dHinNamae, *dSizCode, *dSizNamae;
    QLabel *dTeika, *dSiire, *dUri, *dRebate;
    QLabel *dArari, *dArariPer, *dArariReb, *dArariRebPer;
    QLabel *dZaiko, *dKetugen;
    QLabel *dTanka[5];
    QLabel *dSet;
    QPushButton *Ret;
    QPushButton *MoreInfo;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    const Session &session_;
};

}  // namespace zv::slips
