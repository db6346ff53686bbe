#pragma once
// The slip picker's list ("伝票リスト"): a partner's slips, one row each
// with number and date, newest first. Enter takes the slip of the
// current row, Esc (or closing the window) takes none.

#include "slips/cash/CashSlipQueries.h"

#include <QDialog>

class QTableWidget;

namespace zv::cash {

class CasherList_frm : public QDialog {
    Q_OBJECT
public:
    // Drawn at the settings' screen scale.
    CasherList_frm(const QVector<CashSlipListRow> &slips, const Session &session, QWidget *parent = nullptr);

    // The number of the chosen slip; "" when none was chosen.
    QString slipStr;
    QTableWidget *List;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

}  // namespace zv::cash
