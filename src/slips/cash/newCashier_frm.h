#pragma once
// The receipt and payment slip screen ("入出金伝票"): one kind per loaded
// screen (the kind it is opened for: "Dny" receipts, "Dsh" payments). A header bound to
// the binder (number, date, class, partner, delivery place, staff,
// invoice number), eight lines of payment kind, text and amount with
// their total, and the partner's results panel "実績表" with the
// carry-over. The menu opens newCashier_frm; the ledger list opens its
// twin Cashier_frm on a slip of one of its lines.
//
// The lines' keys are carried by CashLineEntry; F1 and the office label by
// the guard both slip screens share (UnsavedSlipGuard). What needs no
// window lives beside it: the slip being edited and its save
// (EditedCashSlip), storing and deleting (CashRegister), the panel's
// figures and the carry-over (CashPanel), reading stored slips
// (CashSlipQueries) and the line rules (CashSlip).

#include "foundation/BinderForm.h"
#include "foundation/Session.h"
#include "slips/cash/CashLineEntry.h"
#include "slips/cash/CashRegister.h"
#include "slips/cash/CashSlip.h"
#include "slips/cash/EditedCashSlip.h"
#include "slips/entry/StoredSlipScreen.h"
#include "slips/entry/UnsavedSlip.h"

#include <QStringList>
#include <QVector>
#include <QWidget>
#include <array>

class QCloseEvent;
class QComboBox;
class QLabel;
class QPushButton;

namespace zv {
class MenuSession;
class TextBox;
struct ScreenOpening;
class mBureaucrat;
}  // namespace zv

namespace zv::slips {
class UnsavedSlipGuard;
}

namespace zv::cash {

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
    CashScreen screen() const { return screen_; }
    Session &session() { return session_; }
    const Session &session() const { return session_; }
    mBureaucrat &binder() { return *Binder; }
    // The slip as it now stands: its header and lines read from the boxes.
    EditedCashSlip &slip();

protected:
    newCashier_frm(const ScreenOpening &opening, CashScreen screen, Session *menu, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // F1 clear, F2 delete (after asking), F10 save; the key becomes 0.
    void HandleCommandKey(int &key);
    // The slip date against the fiscal year under the partner's closing
    // day. False (after saying so) outside the year.
    bool CheckGetudo();
    // The panel for a partner (and delivery place), after CheckGetudo.
    void ShowPartnerResults(long partner, long nou);
    // The office's next number into the slip-number box, as the screen's
    // proposal.
    void InputZero();
    // Class, partner and one of its slips chosen in turn; the number, or
    // "" when the user gave up.
    QString PickSlip();
    // 一覧(F6) in the slip-number box: the slip picked is shown as its
    // number and Enter there would show it.
    void ListSlips();

    // Each control named as it is here ("ebox0", "dGaku3", "Results11",
    // "mode"...), as the tests find what the screen shows.
    void nameControls();

    // Header (binder items in entry order: ebox(0) number, ebox(1) to
    // ebox(3) date, cbox(0) class, cbox(1) partner, cbox(3) delivery
    // place, cbox(2) staff, ebox(4) invoice number).
    QVector<TextBox *> ebox;
    QVector<QComboBox *> cbox;
    // The eight lines and their keys.
    CashLineEntry *lines_ = nullptr;
    // The panel.
    TextBox *dKurikoshi;
    QLabel *MonthCaption[12];
    QLabel *Refers[12];
    QLabel *DayCaption[12];
    QLabel *Results[12];
    QLabel *dZandaka;
    QLabel *PanelDayHeading;
    // Captions and lines under the slip.
    QLabel *Title;
    QLabel *EigName;
    QLabel *weekDay;
    QLabel *mode;
    QLabel *message;
    QLabel *ClassCaption;
    QLabel *PartnerCaption;
    QLabel *NouCaption;
    // 0 close (Esc), 1 clear (F1), 2 save (F10), 3 list (F6), 4 delete a
    // line (F3), 5 insert a line (F4).
    QPushButton *Command[6];
    QPushButton *DeleteSlip;

    void layOutHeader();
    CashLineBoxes layOutLines();
    void layOutPanel();
    void layOutButtons();
    void bindHeader();

    // Header entry.
    enum class SlipEntry { Typed, StoredOnly };
    bool enterSlipNumber(SlipEntry entry = SlipEntry::Typed);
    void startNewSlip(long number);
    void showStoredSlip(const CashSlip &slip, long storedClass);
    bool FillSeparateNou(long torCode);
    void fillPartnerList();
    void leavePartner(bool byEnter);
    void lookUp(int combo);
    void normaliseDate();
    // Commands.
    void save();
    void deleteSlipOnScreen();
    void registerCarryOver();
    void clearForNextSlip();
    // The header and lines of the boxes into the slip being edited.
    void takeSlip();
    // A refused save told, leading back to its box.
    void tellRefusal(const CashSlipSaveResult &result);
    long chosen(int combo) const;
    long nouChosen() const;

    // The slip on screen counts as unchanged.
    void MarkUnchanged();
    // Whether anything was typed since the slip was last cleared, started,
    // read or saved: the header, the lines, or a carry-over not registered.
    bool HasUnsavedChanges() const;
    // What the operator can type into the header and the lines.
    QStringList TypedState() const;
    // The carry-over of the panel as the screen shows it (read or registered).
    void showCarryOver(const QString &text);

    Session session_;
    Session *menu_;
    MenuSession *openingMenu_;  // shows the office switched to
    const CashKind *kind_;
    CashScreen screen_;
    mBureaucrat *Binder;
    // The question before the slip gives way, F1 and the office label.
    slips::UnsavedSlipGuard *guard_;
    EditedCashSlip slip_;
    long nouListFor_ = -1;   // the customer the delivery-place list was made for
    int enterOn_ = -1;       // the combo item left by Enter, -1 when none
    // The slip and the carry-over as last cleared, started, read or saved.
    QStringList unchangedState_;
    QString carryOverShown_;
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
