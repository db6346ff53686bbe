#pragma once
// The print-style chooser "スタイル選択": which layout a delivery note
// ("Nou"), an invoice ("Sei") or a bank-transfer request ("Fur") prints
// in, for one print run. The caller shows it only when the kind's
// settings row exists (SlipStyles.h):
//
//   SlipSelect_frm chooser(this);
//   if (chooser.init(session_, "Nou")) chooser.exec();
//   if (SlipSelect_frm::gSelectForm == -1) return;   // Esc: no print
//
// Enter takes the entry shown; Esc, and closing the window, take none.

#include "slips/print/SlipStyles.h"

#include <QDialog>

class QComboBox;
class QLabel;

namespace zv {

class SlipSelect_frm : public QDialog {
    Q_OBJECT
public:
    explicit SlipSelect_frm(QWidget *parent = nullptr);

    // The results of the last choice of the run, whatever its kind, kept
    // after the window is gone; 0 before any choice.
    // gSelectForm: the entry's value; -1 after Esc; -9 for the invoice entry.
    static inline int gSelectForm = 0;
    // -1 after Enter on the invoice entry, 0 after Enter on any other;
    // Esc leaves it as it was. A delivery-note print honours it only when
    // this chooser was shown for that very print (SlipPrintHandOff.h).
    static inline int gSelectSeikyu = 0;

    // Fills the window for the kind from the session's settings. False,
    // with nothing filled, when the kind's settings row does not exist.
    bool init(const Session &session, const QString &aState);
    // Esc (Qt::Key_Escape) and Enter (Qt::Key_Return, Qt::Key_Enter) end
    // the choice and close the window; other keys are the list's own.
    void cbox_KeyDown(int key);

    QLabel *Title;
    QLabel *Label1;
    QComboBox *cbox;  // item data: the entry's value
    QLabel *Label2;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;  // Esc on the window, the close box
};

}  // namespace zv
