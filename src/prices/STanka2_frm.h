#pragma once
// The standard purchase price run by product ("標準仕入単価反映"): the
// products chosen on STanka1_frm in a list, and the month buttons that
// set their sizes' standard purchase prices from that month of the
// product ledger ("先々月", "先月", "当月"), or "中止".

#include "prices/PriceWindow.h"
#include "prices/StandardCost.h"

#include <QVector>

class QLabel;
class QPushButton;
class QTableView;

namespace zv {

class STanka2_frm : public prices::PriceWindow {
    Q_OBJECT
public:
    STanka2_frm(const Session &session, const prices::ProductSelection &selection);

    QLabel *Label1 = nullptr;
    QTableView *List = nullptr;
    QLabel *Bar = nullptr;
    QVector<QPushButton *> Command;  // 中止, 先々月, 先月, 当月

    // The run for a month choice; the screen closes afterwards.
    void RunUpdate(prices::MonthChoice choice);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    prices::ProductSelection selection_;
};

}  // namespace zv
