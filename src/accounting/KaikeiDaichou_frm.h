#pragma once
// The accounting receivable ledger screen ("台帳範囲"): the month and a
// range of customer codes, and "発 行" prints their ledgers.

#include "shell/DispatchRegistry.h"
#include "foundation/BinderForm.h"

#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;

namespace zv {
class TextBox;
class mBureaucrat;
}  // namespace zv

namespace zv::accounting {

class KaikeiDaichou_frm : public QWidget, public BinderForm {
    Q_OBJECT
public:
    explicit KaikeiDaichou_frm(const ScreenOpening &opening, QWidget *parent = nullptr);

    bool Register(const QString &aMode) override;  // the issue, as "発 行"
    bool formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) override;
    bool itemLeaving(int item) override;

    // Prints the ledgers of the month and range on screen.
    void IssueLedgers();

    QVector<TextBox *> ebox;  // 0 month, 1 first customer, 2 last customer
    QLabel *dTorNamae[2];
    QPushButton *Command;
    QLabel *message;

private:
    Session session_;  // the office and year the screen was opened for
    mBureaucrat *Binder;
};

}  // namespace zv::accounting
