#pragma once
// The first-run set-up form (caption "インストール"): the company name and
// the first and last day of the fiscal period. Enter and Down move to the
// next box, Up to the previous one, Tab acts as Enter; Enter on the
// confirmation box RecField carries out the set-up (InstallSetup), sets
// pFlg to -1 and hides the form. Esc hides it with pFlg still 0.

#include <QDialog>

class QLabel;
class QLineEdit;

namespace zv {

class Install_frm : public QDialog {
    Q_OBJECT
public:
    explicit Install_frm(QWidget *parent = nullptr);

    // -1 when the set-up was completed, 0 when it was left.
    int pFlg = 0;

    QLineEdit *ebox[3];  // company name, first day, last day of the period
    QLineEdit *RecField;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void moveFocus(int from, int step);
    void Register();
    QLineEdit *field(int index) const;
};

}  // namespace zv
