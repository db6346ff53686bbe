#pragma once
// The receipt and payment slip screen ("入出金伝票"): one kind per loaded
// screen (the kind it is opened for: "Dny" receipts, "Dsh" payments). A
// header bound to the binder (number, date, class, partner, delivery
// place, staff, invoice number), eight lines of payment kind, text and
// amount with their total, and the partner's results panel "実績表" with
// the carry-over. The menu opens newCashier_frm; the ledger list opens its
// twin Cashier_frm on a slip of one of its lines.
//
// The form lays its controls out and wires them; its keys are carried by
// the parts beside it: the header's boxes (CashHeaderEntry), the lines
// (CashLineEntry), the panel shown (CashResultsPanel), the function keys
// and buttons (CashCommands), and F1 and the office label by the guard
// both slip screens share (UnsavedSlipGuard). What needs no window lives
// beside it: the slip being edited and its save (EditedCashSlip), storing
// and deleting (CashRegister), the panel's figures and the carry-over
// (CashPanel), reading stored slips (CashSlipQueries) and the line rules
// (CashSlip).

#include "foundation/BinderForm.h"
#include "foundation/Session.h"
#include "slips/cash/CashHeaderEntry.h"
#include "slips/cash/CashRegister.h"
#include "slips/cash/EditedCashSlip.h"
#include "slips/entry/StoredSlipScreen.h"

#include <QStringList>
#include <QWidget>
#include <memory>

class QCloseEvent;
class QLabel;
class QPushButton;

namespace zv {
class MenuSession;
struct ScreenOpening;
class mBureaucrat;
}  // namespace zv

namespace zv::slips {
class UnsavedSlipGuard;
}

namespace zv::cash {

class CashCommands;
class CashLineEntry;
class CashResultsPanel;
struct CashCommandButtons;
struct CashLineBoxes;
struct CashPanelBoxes;

class newCashier_frm : public QWidget, public BinderForm, public slips::StoredSlipScreen {
    Q_OBJECT
public:
    // Loads the screen for the opening's kind; it works for the opening's
    // office and year for as long as it is open. `menu` is the session of
    // the menu it was opened from (none when it was opened without one):
    // the office the screen switches to and the date of the slip saved last
    // go there, for the screens opened afterwards.
    explicit newCashier_frm(const ScreenOpening &opening, Session *menu = nullptr, QWidget *parent = nullptr);
    ~newCashier_frm() override;

    // BinderForm: the confirmation box saves as F10 does; clearDisplay
    // empties the lines and the panel (the binder clears the header).
    bool Register(const QString &aMode) override;
    void clearDisplay() override;
    bool formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) override;
    bool itemLeaving(int item) override;

    // StoredSlipScreen: through the slip-number box.
    bool openSlip(long number) override;
    long slipOffice() const override { return session_.gEigCode; }

    const CashKind &kind() const { return *kind_; }
    Session &session() { return session_; }
    // The slip as it now stands: its header and lines read from the boxes.
    EditedCashSlip &slip();

protected:
    newCashier_frm(const ScreenOpening &opening, CashScreen screen, Session *menu, QWidget *parent);
    void closeEvent(QCloseEvent *event) override;

private:
    // The controls, each named as it is here ("ebox0", "dGaku3",
    // "Results11", "mode"...), as the tests find what the screen shows.
    CashHeaderBoxes layOutHeader();
    CashLineBoxes layOutLines();
    CashPanelBoxes layOutPanel();
    // The hint line and the buttons under the slip; `close` is Esc's.
    CashCommandButtons layOutButtons(QLabel *&message, QPushButton *&close);
    void bindHeader(const CashHeaderBoxes &header, QLabel *message, QPushButton *close);

    // The slip on screen counts as unchanged.
    void MarkUnchanged();
    // Whether anything was typed since the slip was last cleared, started,
    // read or saved: the header, the lines, or a carry-over not registered.
    bool HasUnsavedChanges() const;
    // What the operator can type into the header and the lines.
    QStringList TypedState() const;

    Session session_;
    Session *menu_;
    MenuSession *openingMenu_;  // shows the office switched to
    const CashKind *kind_;
    CashScreen screen_;
    mBureaucrat *Binder = nullptr;
    EditedCashSlip slip_;
    // The parts that carry the keys; the guard asks before the slip gives
    // way, and takes F1 and the office label.
    std::unique_ptr<CashResultsPanel> panel_;
    slips::UnsavedSlipGuard *guard_ = nullptr;
    CashLineEntry *lines_ = nullptr;
    CashHeaderEntry *header_ = nullptr;
    CashCommands *commands_ = nullptr;
    // The slip as last cleared, started, read or saved.
    QStringList unchangedState_;
};

// The same screen as the ledger list opens it: the class shown is the one
// stored with the slip, clearing starts a new slip, and a corrected slip
// whose rows have gone is stored again under its number.
class Cashier_frm : public newCashier_frm {
    Q_OBJECT
public:
    explicit Cashier_frm(const ScreenOpening &opening, Session *menu = nullptr, QWidget *parent = nullptr);
};

}  // namespace zv::cash
