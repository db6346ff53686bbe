#pragma once
// "台帳処理": the small window the ledger run shows while it posts. It
// takes no input; its one line `message` tells the step under way and is
// painted at once on every change. Leaving the program, "日次確定" and
// the offer before the menu functions that read the ledgers run the
// ledger through it (registered as the shell's ledger runner).

#include "foundation/Session.h"

#include <QWidget>

class QLabel;

namespace zv {

class AfterWork_frm : public QWidget {
    Q_OBJECT
public:
    // The run posts into the session's year.
    explicit AfterWork_frm(const Session &session, QWidget *parent = nullptr);

    // Posts every line marked aThiFlag (the callers pass -1). A failure
    // reaches the caller as db::DbError with nothing posted; slips left
    // unposted for want of a month code, and slips dated outside the
    // fiscal period (which reach no month of the product ledger), are
    // named to the operator.
    void ActionAfterWork(int &aThiFlag);

    QLabel *message;

private:
    void showCaption(const QString &caption);

    Session session_;
};

}  // namespace zv
