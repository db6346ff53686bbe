#pragma once
// The print-style chooser "スタイル選択": which layout a delivery note
// ("Nou"), an invoice ("Sei") or a bank-transfer request ("Fur") prints
// in, for one print run. The caller shows it only when the kind's
// settings row exists (SlipStyles.h):
//
//   SlipSelect_frm chooser(this);
//   if (!chooser.init(session_, "Nou")) return print(configured);
//   const auto choice = chooser.choose();
//   if (!choice) return;   // Esc: no print
//
// Enter takes the entry shown; Esc, and closing the window, take none.

#include "slips/print/SlipStyles.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;

namespace zv {

class SlipSelect_frm : public QDialog {
    Q_OBJECT
public:
    explicit SlipSelect_frm(QWidget *parent = nullptr);

    // The entry Enter took.
    struct Choice {
        int form = 0;          // the entry's value; 0 for an empty list; -9 for the invoice entry
        bool invoice = false;  // the invoice entry ("*"): a delivery note prints as an invoice
        bool operator==(const Choice &) const = default;
    };

    // Fills the window for the kind from the session's settings. False,
    // with nothing filled, when the kind's settings row does not exist.
    bool init(const Session &session, const QString &aState);
    // Esc (Qt::Key_Escape) and Enter (Qt::Key_Return, Qt::Key_Enter) end
    // the choice and close the window; other keys are the list's own.
    void cbox_KeyDown(int key);
    // Shows the window modal and returns the entry taken; nothing after
    // Esc or the close box.
    std::optional<Choice> choose();
    // The entry taken when the window closed; nothing before Enter.
    const std::optional<Choice> &choice() const { return choice_; }

    QLabel *Title;
    QLabel *Label1;
    QComboBox *cbox;  // item data: the entry's value
    QLabel *Label2;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;  // Esc on the window, the close box

private:
    std::optional<Choice> choice_;
};

}  // namespace zv
