#pragma once
// The pick list of the counterpart codes in use (相手登録リスト). The
// caller runs init, shows the window modal and reads receiveFlg and
// receiveValue: Enter or a click on a row takes its code, Esc takes
// nothing.

#include "foundation/ListModel.h"

#include <QDialog>
#include <QString>

class QTableView;

namespace zv {

struct Session;

class AiteList_frm : public QDialog {
    Q_OBJECT
public:
    explicit AiteList_frm(QWidget *parent = nullptr);

    // Lists the codes of the table AiteCode of the session's year.
    void init(const Session &session);

    bool receiveFlg = false;
    QString receiveValue;
    QTableView *List = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void take(int row);
    RowListModel<QString> *codes_;
};

}  // namespace zv
