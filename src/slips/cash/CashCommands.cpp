/*
 * Carries out the commands of the cash slip screen, from its buttons and from function keys alike.
 * Both ways meet in HandleCommandKey, which passes the work to the header, the lines and the
 * screen guard, or to the saving and deleting done here. Those two take the slip from the header
 * at the moment of the command and clear the screen only after a successful write. The carry-over
 * box is the exception: F10 pressed there registers the carry-over instead of saving the slip.
 */
#include "slips/cash/CashCommands.h"

#include "foundation/BoxRefusal.h"
#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/Values.h"
#include "foundation/mBureaucrat.h"
#include "slips/cash/CashHeaderEntry.h"
#include "slips/cash/CashLineEntry.h"
#include "slips/cash/CashPanel.h"
#include "slips/cash/CashRegister.h"
#include "slips/cash/CashResultsPanel.h"
#include "slips/cash/EditedCashSlip.h"
#include "slips/entry/BusyCursor.h"
#include "slips/entry/SlipNumberBox.h"
#include "slips/entry/SlipStamp.h"
#include "slips/entry/SlipTransaction.h"
#include "slips/entry/UnsavedSlipGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace zv::cash {

CashCommands::CashCommands(const CashScreenContext &screen, CashHeaderEntry &header, CashLineEntry &lines,
                           CashResultsPanel &panel, const CashCommandButtons &buttons)
    : QObject(screen.window), s_(screen), header_(header), lines_(lines), panel_(panel) {
    // Each click hands over a fresh copy of its key code, because HandleCommandKey sets the key it
    // is given to 0.
    const auto key = [this](int code) {
        return [this, code] {
            int k = code;
            HandleCommandKey(k);
        };
    };
    connect(buttons.clear, &QPushButton::clicked, this, key(Qt::Key_F1));
    connect(buttons.save, &QPushButton::clicked, this, key(Qt::Key_F10));
    connect(buttons.deleteSlip, &QPushButton::clicked, this, key(Qt::Key_F2));
    connect(buttons.list, &QPushButton::clicked, this, key(Qt::Key_F6));
    connect(buttons.deleteLine, &QPushButton::clicked, this, key(Qt::Key_F3));
    connect(buttons.insertLine, &QPushButton::clicked, this, key(Qt::Key_F4));
    // F10 has a meaning of its own in this box, so its keys have to be seen here first.
    panel_.carryOverBox()->installEventFilter(this);
    FigureBox::declare(panel_.carryOverBox(), QStringLiteral("繰越"));
}

// Sets key to 0 even when no command belongs to it, so a caller that still needs other keys must
// sort them out beforehand, as eventFilter does.
void CashCommands::HandleCommandKey(int &key) {
    switch (key) {
    case Qt::Key_F1: s_.guard->clearScreen(); break;
    case Qt::Key_F2: deleteSlipOnScreen(); break;
    case Qt::Key_F3: lines_.DeleteLine(lines_.currentLine()); break;
    case Qt::Key_F4: lines_.InsertLine(lines_.currentLine()); break;
    case Qt::Key_F6: header_.ListSlips(); break;
    case Qt::Key_F10: save(); break;
    default: break;
    }
    key = 0;
}

// The typed text is taken in before the slip is read from the header; otherwise the last box
// edited could be saved with its old value. A figure that is refused stops the save before the
// header is looked at.
void CashCommands::save() {
    // What is typed into the header and saved there is taken as Enter takes it.
    if (!FigureBox::takeAll(panel_.carryOverBox()->window()) || !header_.takeTypedHeader()) return;
    CashSlipSaveResult r;
    {
        // The block ends the busy cursor before a message box can open.
        slips::BusyCursor busy;
        r = SaveEditedCashSlip(*s_.session, header_.takeSlip(), s_.screen);
    }
    if (!r.stored.saved) {
        tellRefusal(r);
        return;
    }
    // Cash slip screens opened later propose the date of the slip saved last.
    if (s_.menuSession) s_.menuSession->gCashSlipDate = s_.session->gCashSlipDate;
    // A slip that was saved can still bring a message; it is shown and the screen is cleared all
    // the same.
    if (!r.stored.message.isEmpty()) Utility::Alert(r.stored.message);
    clearForNextSlip();
}

// Turns a refused save into a message and a place to continue. A reason with a box is told at that
// box, a reason without one in a plain message, and a box without a reason just gets the focus if
// it is a line edit.
void CashCommands::tellRefusal(const CashSlipSaveResult &r) {
    const QString &why = r.stored.message;
    if (r.shownNumberBack) header_.numberBox()->setText(QString::number(s_.slip->shownDno));
    // The amount and kind boxes exist once per slip line and need r.line to be found; any other
    // box is asked of the header, and a null answer means there is no box to lead to.
    QWidget *box = r.box == CashBox::Amount ? lines_.amountBox(r.line)
                   : r.box == CashBox::Kind ? lines_.kindBox(r.line)
                                            : header_.box(r.box);
    if (!box) {
        if (!why.isEmpty()) Utility::Alert(why);
    } else if (why.isEmpty()) {
        // Nothing to tell: the slip starts there.
        if (auto *line = qobject_cast<QLineEdit *>(box)) Utility::FocusSelectAll(line);
    } else {
        Utility::RefuseBox(box, why);
    }
}

// The next number is proposed after the clearing, which would otherwise wipe it from the box.
void CashCommands::clearForNextSlip() {
    s_.binder->clearDisplay();
    header_.proposeNextNumber();
    Utility::FocusSelectAll(header_.numberBox());
}

void CashCommands::deleteSlipOnScreen() {
    // Only the stored slip on show is deleted: a number typed over it and
    // not recalled deletes nothing.
    const EditedCashSlip &s = header_.takeSlip();
    if (s.mode != CashMode::Edit || s.shownDno == 0) {
        QApplication::beep();
        return;
    }
    TextBox *number = header_.numberBox();
    // With slip 120 on show and 125 typed over it, the box goes back to 120 and nothing is
    // deleted.
    if (const QString why = slips::NotTheShownSlipRefusal(s.slip.number, s.shownDno); !why.isEmpty()) {
        number->setText(QString::number(s.shownDno));
        Utility::RefuseBox(number, why);
        return;
    }
    if (!Utility::ConfirmRisky(QStringLiteral("この伝票を削除してよろしいですか？"), QStringLiteral("OK"),
                               QStringLiteral("キャンセル")))
        return;
    Session &session = *s_.session;
    slips::WriteOutcome out;
    {
        slips::BusyCursor busy;
        out = DeleteCashSlip(session, *s_.kind, s.shownDno, session.gEigCode, s.slip.readStamp);
    }
    // The message is told whether or not the deletion was committed, but only a committed one goes
    // on to clear the screen.
    if (!out.message.isEmpty()) Utility::Alert(out.message);
    if (!out.committed) return;
    s_.binder->Action(mBureaucrat::Command::Clear);
    Utility::FocusSelectAll(number);
}

// Checks the partner and then the figure, and stores nothing until both hold. Each refusal returns
// at once, so the operator has one box to mend at a time.
void CashCommands::registerCarryOver() {
    const long partner = header_.partner();
    const long nou = header_.deliveryPlace();
    // A refusal leads to the box to mend: the partner, or the figure.
    if (partner == 0) {
        Utility::RefuseBox(header_.box(CashBox::Partner), MissingPartnerMessage(*s_.kind));
        return;
    }
    // Filled in by the check below and used for showing the figure once it is stored; the
    // registration itself is given the typed text.
    Currency amount;
    if (const QString why = CarryOverRefusal(panel_.carryOverTyped(), &amount); !why.isEmpty()) {
        Utility::RefuseBox(panel_.carryOverBox(), why);
        return;
    }
    const QString error = RegisterKurikoshi(*s_.session, *s_.kind, partner, nou, panel_.carryOverTyped());
    if (!error.isEmpty()) {
        Utility::Alert(error);
        return;
    }
    panel_.showCarryOver(amount);
    Utility::Alert(QStringLiteral("繰越しを登録しました。"));
    // Runs after the registration, so that the partner's results are fetched with the new
    // carry-over already stored.
    header_.ShowPartnerResults(partner, nou);
    Utility::FocusSelectAll(header_.numberBox());
}

// Returning true ends the key here; passed on, F10 could reach the screen as well and mean saving
// the slip. Keys that are not function keys get false, so typing in the box works as usual.
bool CashCommands::eventFilter(QObject *watched, QEvent *event) {
    if (watched == panel_.carryOverBox() && event->type() == QEvent::KeyPress) {
        // F10 registers the carry-over; the other function keys are the screen's.
        int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F10)
            registerCarryOver();
        else if (IsFunctionKey(key))
            HandleCommandKey(key);
        else
            return false;
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zv::cash
