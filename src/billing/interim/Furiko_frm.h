#pragma once
// The bank-transfer request screen "振込依頼書発行": month code, closing
// day and a customer code range (F6 looks a customer up by class); "発 行"
// offers the request styles ("振込依頼書選択") where the installation keeps
// them, asks for the printer and prints the month's requests
// (TransferRequests.h), then names the customers it skipped. F8 or
// "金額のみ(F8)" opens the amount-only request in its place. Esc closes it.

#include "foundation/EntryBoxes.h"
#include "foundation/Session.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zv {
struct ScreenOpening;
}

namespace zv::interim {

class Furiko_frm : public QWidget {
    Q_OBJECT
public:
    // The screen works for the opening's office and year.
    explicit Furiko_frm(const ScreenOpening &opening, QWidget *parent = nullptr);

    QLabel *Title;
    QLineEdit *ebox[4];  // 0 month code, 1 closing day, 2 first and 3 last customer code
    QLabel *dTorNamae[2];
    QPushButton *Command[2];  // "発 行", "金額のみ(F8)"
    QLabel *message;

    void IssueRequests();
    void OpenAmountOnly();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EntryBoxes keys_;
    const Session session_;
};

}  // namespace zv::interim
