#pragma once
// The proper-stock check "適正在庫": every product size of the office
// whose stock on hand lies below its proper minimum or above its proper
// maximum (the size's row for the office); "エクセル" exports the list.

#include "foundation/ListModel.h"
#include "foundation/Session.h"
#include "stock/StockQueries.h"

#include <QWidget>

class QPushButton;
class QTableView;

namespace zv::stock {

class TekiseiZaiko_frm : public QWidget {
    Q_OBJECT
public:
    explicit TekiseiZaiko_frm(const Session &session, QWidget *parent = nullptr);

    void DoAction_Click();
    void DoExcel_Click();

    QPushButton *DoAction;
    QPushButton *DoExcel;
    QTableView *List;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Session session_;
    RowListModel<StockQueries::ProperStockRow> *rows_;
};

}  // namespace zv::stock
