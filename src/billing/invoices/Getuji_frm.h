#pragma once
// The monthly update screen "月次更新": a closing day and an optional
// customer code range (F6 looks a customer up by class); "月 次 更 新"
// closes the running interim period of those customers at once, in one
// transaction (MonthlyUpdate.h), and says when it is done. Esc closes it.

#include "foundation/EntryBoxes.h"
#include "foundation/Session.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zv {
struct ScreenOpening;
}

namespace zv::invoices {

class Getuji_frm : public QWidget {
    Q_OBJECT
public:
    // The update runs for the opening's office.
    explicit Getuji_frm(const ScreenOpening &opening, QWidget *parent = nullptr);

    QLabel *Title;
    QLineEdit *ebox[3];  // 0 closing day, 1 first and 2 last customer code
    QLabel *dTorNamae[2];
    QPushButton *Command;
    QLabel *Caution;
    QLabel *message;

    void Command_Click();
    void ebox_Enter(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showName(int index);

    const Session session_;
    EntryBoxes keys_;
};

}  // namespace zv::invoices
