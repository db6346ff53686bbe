#pragma once
// The range dialog "連続発行" of the range print: first and last slip
// number, "印刷" or "中止" (Esc as 中止). It hides itself on either
// button and keeps its boxes until it is deleted.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zv::slips {

class SlipPrns_frm : public QDialog {
    Q_OBJECT
public:
    explicit SlipPrns_frm(QWidget *parent = nullptr);

    QLineEdit *ebox[2];  // first and last slip number
    QPushButton *printButton;
    QPushButton *cancelButton;
    bool itsFlag = false;  // true after "印刷"

    long firstNumber() const;
    long lastNumber() const;

protected:
    // Enter, Down and Tab on a number box or "印刷", as the box they arrive in.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

}  // namespace zv::slips
