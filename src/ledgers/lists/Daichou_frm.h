#pragma once
// The ledger range dialog "台帳範囲": fiscal year, month or range of days,
// class, partner and (customer kinds) delivery place; "表     示" prepares
// and shows the ledger window. Every box stands on show and Enter walks
// them in turn (the class "すべて選択" lists the partners of every class;
// none chosen is every partner), Up goes back the same road, and a period
// box is checked when it is entered, never when Up leaves it. With the
// setting LedgerByClosingDay the choice of every partner of every class
// asks for a closing day and prints the ledger of every partner of that
// closing day with movement in the month: the printer is chosen once, each
// partner is printed once, and the pages go out as one job.
//
// Kinds (the opening's kind): "Tdc" 得意先元帳, "Sdc" 仕入先元帳,
// "Jdc" 得意先別注文明細, "Hdc" 仕入先別発注明細.

#include "foundation/TypedCode.h"
#include "foundation/options.h"
#include "ledgers/lists/LedgerRange.h"
#include "ledgers/lists/ListDaichou_frm.h"
#include "shell/DispatchRegistry.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zv::lists {

class Daichou_frm : public QWidget {
    Q_OBJECT
public:
    // Chooses ledgers of the opening's kind, office and year; the ledger
    // windows it opens read and tick their sheet option on `menu`, the
    // menu's session it was opened from (when there is one).
    explicit Daichou_frm(const ScreenOpening &opening, Session *menu = nullptr, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void DispCommand_Click();
    // The range the boxes hold now.
    LedgerRange ChosenRange() const;

    QString Kind;
    QString Mode;  // "Getudo", "Hizuke", or "" until the mode box is left
    long pNendo = 0;

    // The controls, each named as here ("eNendo", "cbox1", "Label1", "DispCommand"...).
    QLineEdit *eNendo;
    QComboBox *ModeBox;
    QComboBox *cbox[3];  // class, partner, delivery place
    QLabel *Label[3];
    QLineEdit *StartMonth, *StartDay, *EndMonth, *EndDay, *eGetudo;
    QPushButton *DispCommand;

    bool customerKind() const { return Kind == QLatin1String("Tdc") || Kind == QLatin1String("Jdc"); }
    void FillClassCombo();
    // The partners of the class chosen; left as it stands, the class keeps
    // the partner chosen when read UnlessHeld.
    void fillPartners(options::Reading reading = options::Reading::Always);
    void SetDateBoxesVisible(bool visible);
    void SetMonthBoxVisible(bool visible);
    void focusPeriod();
    bool key(QObject *watched, int key, Qt::KeyboardModifiers modifiers);
    void lookup(int box);
    void partnerEnter();
    // The partner code typed in the partner box taken as chosen, with its
    // class; false (the code kept in unknownPartner_) when no partner has it.
    bool takeTypedPartner();
    // Whether a code no partner has was typed and left; if so it is told
    // and the partner box takes the focus.
    bool refuseUnknownPartner();
    void leaving(QObject *watched);
    ListDaichou_frm *showLedger(const LedgerRange &range);
    void ClosingDayRun();

    ScreenOpening opening_;
    Session *menu_;
    TypedCode typedCode_;  // a partner code typed in the partner box
    // A code no partner has, typed and left by a click: refused when the
    // ledger is asked for, not run for the partner chosen before.
    long unknownPartner_ = 0;
    bool backingUp_ = false;  // the keys go back to an earlier box by Up
    QList<QLabel *> dayLabels_;
    QLabel *monthLabel_;
    QPointer<ListDaichou_frm> ledger_;
};

}  // namespace zv::lists
