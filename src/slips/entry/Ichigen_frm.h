#pragma once
// The one-time partner dialog "一見客の登録": name, honorific and two
// address lines of the customer or supplier of one slip. Enter moves on
// (from the last address line to the confirmation box, where Enter
// confirms), Up moves back, F10 confirms from any box, Esc cancels.
// The boxes are empty each time the dialog is made.

#include "slips/entry/SlipDraft.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace zv {
class TextBox;
}

namespace zv::slips {

class Ichigen_frm : public QDialog {
    Q_OBJECT
public:
    explicit Ichigen_frm(QWidget *parent = nullptr);

    TextBox *ebox[4];     // name, honorific, address 1, address 2
    QLineEdit *RecField;  // the confirmation box
    bool pFlg = false;    // true when confirmed

    // What was typed, each text cut to its box's byte limit.
    OneTimePartner typed() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finish(bool confirmed);
};

}  // namespace zv::slips
