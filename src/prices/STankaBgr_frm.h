#pragma once
// The standard purchase price by department group ("仕入単価の設定"):
// from the purchase lines of a date range at the current office, every
// size's average purchase price, for one group or all (0); -1 reprices
// every set from its components.

#include "prices/PriceWindow.h"

#include <QVector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zv {

class STankaBgr_frm : public prices::PriceWindow {
    Q_OBJECT
public:
    STankaBgr_frm();

    QLabel *Title = nullptr;
    QVector<QLineEdit *> ebox;  // start year, month, day, end year, month, day, group
    QVector<QLabel *> weekday;
    QVector<QPushButton *> Command;  // 実行, 取り消し
    QLabel *message = nullptr;
    QLabel *Bar = nullptr;
    QLabel *Advice = nullptr;

    void RunUpdate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setBusy(bool busy);
};

}  // namespace zv
