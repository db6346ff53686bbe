#pragma once
// "未転送リスト": the staging rows a receiving run did not take, numbered
// from 1 within each group, each with the reason it was refused. "確認"
// (Enter or Esc) closes the list.

#include "exchange/ReceiveRun.h"
#include "platform/Currency.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace zv {

class ReceiveErr_frm : public QDialog {
    Q_OBJECT
public:
    // The list at the screen scale of the screen that opens it.
    explicit ReceiveErr_frm(const Currency &screenScale, QWidget *parent = nullptr);

    // Fills the grid with the groups; the number of rows listed.
    int fill(const QVector<exchange::RejectedGroup> &groups);

    QLabel *Label1;
    QTableWidget *List;
    QLabel *Label3;
    QPushButton *Command;
};

}  // namespace zv
