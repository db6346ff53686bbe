#pragma once
// The slip picker's list ("伝票リスト"): a partner's slips, one row each
// with number and date, newest first. Enter takes the slip of the
// current row, Esc (or closing the window) takes none.

#include "foundation/ListModel.h"
#include "slips/cash/CashSlipQueries.h"

#include <QDialog>

class QTableView;

namespace zv::cash {

class CasherList_frm : public QDialog {
    Q_OBJECT
public:
    // Drawn at the settings' screen scale.
    CasherList_frm(QVector<CashSlipListRow> slips, const Session &session, QWidget *parent = nullptr);

    // The number of the chosen slip; "" when none was chosen.
    QString slipStr;
    QTableView *List;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RowListModel<CashSlipListRow> *slips_;
};

}  // namespace zv::cash
