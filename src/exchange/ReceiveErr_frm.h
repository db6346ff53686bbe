#pragma once
// "未転送リスト": the staging rows a receiving run did not take, numbered
// from 1 within each group, each with the reason it was refused, shown
// whole (wrapped in its row). "確認" (Enter or Esc) closes the list.

#include "exchange/ReceiveRun.h"
#include "exchange/RejectedList.h"
#include "foundation/ListModel.h"
#include "platform/Currency.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace zv {

class ReceiveErr_frm : public QDialog {
    Q_OBJECT
public:
    // The list at the screen scale of the screen that opens it.
    explicit ReceiveErr_frm(const Currency &screenScale, QWidget *parent = nullptr);

    // Lists the groups' rows; the number of rows listed.
    int fill(const QVector<exchange::RejectedGroup> &groups);

    QLabel *Label1;
    QTableView *List;
    QLabel *Label3;
    QPushButton *Command;

private:
    RowListModel<exchange::RejectedLine> *lines_;
};

}  // namespace zv
