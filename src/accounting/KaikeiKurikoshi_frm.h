#pragma once
// The accounting opening balances ("会計繰越"): a customer (or one of its
// delivery places) of the current office, the month (the fiscal start
// month is offered) and the amount; Enter in the confirmation box stores
// it and carries it through the later months.

#include "shell/DispatchRegistry.h"
#include "foundation/BinderForm.h"

#include <QVector>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace zv {
class TextBox;
class mBureaucrat;
}  // namespace zv

namespace zv::accounting {

class KaikeiKurikoshi_frm : public QWidget, public BinderForm {
    Q_OBJECT
public:
    explicit KaikeiKurikoshi_frm(const ScreenOpening &opening, QWidget *parent = nullptr);

    bool Register(const QString &aMode) override;  // stores the balance
    bool formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) override;
    bool itemLeaving(int item) override;

    // The stored balance of the entered key and month into the amount box.
    void ShowBalance();

    QVector<QComboBox *> cbox;  // 0 class, 1 customer, 2 delivery place
    QVector<TextBox *> ebox;    // 0 month, 1 amount
    QLineEdit *RecField;
    QLabel *message;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Session session_;  // the office and year the screen was opened for
    long chosen(int combo) const;
    mBureaucrat *Binder;
};

}  // namespace zv::accounting
