#pragma once
// "仕掛かり": the outstanding order lines of one customer
// ("得意先別未納品一覧", kind "Dcr") or supplier ("仕入先別未入荷一覧",
// "Dhr"), chosen by class and partner; F6 in either list opens its lookup.
// "最新の情報に更新" fills the grid; 編集 コピー copies it as Tab and CR LF
// text, 全てを選択 selects it.

#include "analysis/OutstandingOrders.h"
#include "shell/DispatchRegistry.h"

#include <QVector>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace zv {

namespace analysis {
class PartnerBoxes;
}

class RestWork_frm : public QWidget {
    Q_OBJECT
public:
    // Customer orders, or supplier orders for the kind "Dhr".
    explicit RestWork_frm(const ScreenOpening &opening);

    QLabel *Title = nullptr;
    analysis::PartnerBoxes *boxes = nullptr;  // class, partner (sorted by name)
    QPushButton *Action = nullptr;
    QTableView *List = nullptr;

    void Action_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Session session_;
    QComboBox *fTanni = nullptr;
    RowListModel<analysis::OutstandingLine> *lines_ = nullptr;
};

}  // namespace zv
