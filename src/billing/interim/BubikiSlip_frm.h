#pragma once
// The discount-slip screen "分引伝票作成": the month code, the closing day
// and the slip date; "実行" writes the month's discount slips
// (DiscountSlips.h) and says which slips it wrote and which customers it
// skipped. Esc closes it.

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

class BubikiSlip_frm : public QWidget {
    Q_OBJECT
public:
    // The screen works for the opening's office and year.
    explicit BubikiSlip_frm(const ScreenOpening &opening, QWidget *parent = nullptr);

    QLabel *Title;
    // 0 month code, 1 closing day, 2 to 4 the slip date's year (calendar
    // mode), month and day.
    QLineEdit *ebox[5];
    QPushButton *Command;  // "実行"
    QLabel *message;

    void Command_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EntryBoxes keys_;
    const Session session_;
};

}  // namespace zv::interim
