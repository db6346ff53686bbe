/*
 * Turns the slip screen's function keys and print button into work on the slip being edited. A
 * save runs in a fixed order: typed text is taken into the slip, its figures are checked against
 * those on screen, the slip is stored, and the stored number is put back in the number box.
 * Printing reads its number from that box, so it has to run before the screen is cleared for the
 * next slip. A step that refuses ends the save with the slip still on screen.
 */
#include "slips/entry/BusyCursor.h"
#include "slips/entry/SlipCommands.h"

#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/mBureaucrat.h"
#include "slips/entry/EditedSlip.h"
#include "slips/entry/SlipAmounts.h"
#include "slips/entry/SlipEntryHost.h"
#include "slips/entry/SlipFigures.h"
#include "slips/entry/SlipGrid.h"
#include "slips/entry/SlipHeaderCheck.h"
#include "slips/entry/SlipHeaderEntry.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipLineEntry.h"
#include "slips/entry/SlipNumberBox.h"
#include "slips/entry/SlipPickers.h"
#include "slips/entry/SlipPrinting.h"
#include "slips/entry/SlipPrns_frm.h"
#include "slips/entry/SlipRemoval.h"
#include "slips/entry/SlipSave.h"
#include "slips/entry/UnsavedSlipGuard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>

namespace zv::slips {

namespace {

// Line edits get the focus with their text selected, other widgets plain focus. A null box matches
// neither branch and leaves the focus alone.
void focusBox(QWidget *box) {
    if (auto *line = qobject_cast<QLineEdit *>(box))
        Utility::FocusSelectAll(line);
    else if (box)
        box->setFocus();
}

}  // namespace

// The dialog window becomes the Qt parent and so deletes this object. The references and the two
// button pointers are only borrowed and must stay valid as long as it lives.
SlipCommands::SlipCommands(SlipEntryHost &host, EditedSlip &slip, SlipHeaderEntry &header, SlipLineEntry &lines,
                           QPushButton *printOut, QCheckBox *dotPrinter)
    : QObject(&host.dialogParent()),
      h_(host),
      slip_(slip),
      header_(header),
      lines_(lines),
      printOut_(printOut),
      dotPrinter_(dotPrinter) {
    printOut_->installEventFilter(this);
}

// Only F1, F9 and F10 set the key to 0, the saves even when the slip was refused. Other keys keep
// their code for the caller to see.
void SlipCommands::FunctionKey(int &key) {
    switch (key) {
    case Qt::Key_F1:
        key = 0;
        h_.guard().clearScreen();
        break;
    case Qt::Key_F2: DeleteStoredSlipOnScreen(); break;
    case Qt::Key_F3: lines_.DeleteLine(lines_.currentRow()); break;
    case Qt::Key_F4: lines_.InsertLine(lines_.currentRow()); break;
    // The pickers' keys act as their buttons do, on the row edited last.
    case Qt::Key_F5: h_.pickers().ShowProductHistory(lines_.currentRow()); break;
    case Qt::Key_F7: h_.pickers().TransferOpenLines(lines_.currentRow()); break;
    case Qt::Key_F12: h_.pickers().ImportLines(); break;
    case Qt::Key_F9:
        Save(true);
        key = 0;
        break;
    case Qt::Key_F10:
        Save(false);
        key = 0;
        break;
    default: break;
    }
}

bool SlipCommands::Save(bool print) {
    if (!StoreShownSlip()) return false;
    // Read after the store, which writes the stored number into this box, and before the clear,
    // which proposes another. If slip 120 was stored, 120 is kept here for the quotation shown
    // after the box has moved on.
    const long number = TypedSlipNumber(h_.boxes().ebox[0]->text()).value_or(0);
    if (print) {
        PrintSlipAfterSave();
        QCoreApplication::processEvents();
    }
    ClearForNextSlip();
    if (print && slip_.kind().slipTable == QLatin1String("Mit")) ShowQuotation(number);
    return true;
}

bool SlipCommands::StoreShownSlip() {
    if (!FigureBox::takeAll(&h_.dialogParent())) return false;
    if (!lines_.takeTypedCode()) return false;
    if (!lines_.typed().takeTyped(true)) return false;
    // The figures the operator sees, which the save may store only as seen.
    const SlipFigures::LineFigures shown = h_.figures().lineFigures();
    // The figures were copied before this step, so a partner taken here who alters the taxes shows
    // up as a difference in ChangedBySave.
    header_.TakePartnerChosenInTheBox();
    SlipGrid &grid = h_.grid();
    grid.StoreVisibleRows(grid.firstSlot());
    if (QLineEdit *refused = grid.firstRefusedBox()) {
        lines_.typed().taken(refused->property("slipRow").toInt(), refused);
        return false;
    }
    // True leaves the new figures in the lines and on screen. The operator sees them first, and a
    // second save with nothing else altered finds them equal and goes on.
    if (h_.figures().ChangedBySave(shown)) {
        Utility::Alert(TaxesWorkedOutAgainMessage());
        return false;
    }
    Session &session = h_.session();
    SlipSaveResult r;
    {
        // The inner block ends the busy cursor before any message box can open.
        BusyCursor busy;
        r = SaveEditedSlip(session, h_.slip());
    }
    // The taxes as the save worked them out, stored or not.
    grid.ShowLines(grid.firstSlot());
    // False, because the save has already worked out the taxes and only the sums are needed.
    h_.figures().ShowTotals(false);
    if (!r.saved) {
        tellRefusals(r);
        return false;
    }
    TextBox *number = h_.boxes().ebox[0];
    Utility::FocusSelectAll(number);
    number->setText(QString::number(r.number));
    // Slip screens opened later propose the date of the slip saved last.
    if (Session *menu = h_.menuSession()) menu->gSlipDate = session.gSlipDate;
    if (!r.message.isEmpty()) Utility::Alert(r.message);
    return true;
}

// Refusals are told one after another, each moving the focus, so the last one naming a field
// decides where it ends. HeaderField::None leaves it where it was.
void SlipCommands::tellRefusals(const SlipSaveResult &r) {
    const SlipHeaderBoxes &b = h_.boxes();
    for (const HeaderFault &f : r.refusals) {
        Utility::Alert(f.message);
        if (r.shownNumberBack) b.ebox[0]->setText(QString::number(slip_.shownDno));
        switch (f.focus) {
        case HeaderField::Number: focusBox(b.ebox[0]); break;
        case HeaderField::Year: focusBox(b.ebox[1]); break;
        case HeaderField::Partner: focusBox(b.cbox[1]); break;
        case HeaderField::Delivery: focusBox(b.cbox[3]); break;
        case HeaderField::None: break;
        }
    }
}

void SlipCommands::ClearForNextSlip() {
    h_.binder().clearDisplay();
    header_.proposeNextNumber();
    Utility::FocusSelectAll(h_.boxes().ebox[0]);
}

// Checks that need no answer come before the question, and the month check follows it. The number
// deleted is the one the slip was shown under, not whatever now stands in the number box.
void SlipCommands::DeleteStoredSlipOnScreen() {
    const EditedSlip &s = h_.slip();
    if (s.shownDno < 0) {
        Utility::Alert(NegatedSlipMessage());
        return;
    }
    if (s.mode != SlipMode::Edit) {
        Utility::Alert(QStringLiteral("保存されていない伝票は削除できません。"));
        return;
    }
    if (const std::optional<SlipSaveResult> refused = NotTheShownSlip(s)) {
        tellRefusals(*refused);
        return;
    }
    const long number = s.shownDno;
    if (!Utility::ConfirmRisky(QStringLiteral("この伝票を削除してもよろしいですか？"), QStringLiteral("はい"),
                               QStringLiteral("取消")))
        return;
    if (!header_.CheckSlipMonth()) return;
    Session &session = h_.session();
    const WriteOutcome out = DeleteStoredSlip(session, s.kind(), number, session.gEigCode, s.shownStamp);
    if (!out.message.isEmpty()) Utility::Alert(out.message);
    // A message may come with either outcome, so only the committed flag decides whether the slip
    // leaves the screen.
    if (out.committed) h_.binder().Action(mBureaucrat::Command::Clear);
}

void SlipCommands::PrintSlipAfterSave() {
    TextBox *number = h_.boxes().ebox[0];
    // The slips:: prefix selects the free function; without it the name would find this member,
    // which takes no arguments. An empty result means there is nothing to tell.
    const QString why = slips::PrintSlipAfterSave(h_.session(), slip_.kind(), TypedSlipNumber(number->text()).value_or(0),
                                                  dotPrinter_->isChecked(), &h_.dialogParent());
    if (!why.isEmpty()) Utility::Alert(why);
    Utility::FocusSelectAll(number);
}

void SlipCommands::ShowQuotation(long dno) {
    // The quotation display is an optional hook: when none is set, nothing opens.
    if (const auto show = SlipPrintingAtWork()->showQuotation) show(h_.session(), dno, &h_.dialogParent());
}

void SlipCommands::PrintSlipRange() {
    if (!range_) {
        range_ = new SlipPrns_frm(&h_.dialogParent());
        SysFunc::ScaleForm(range_, h_.session().gScreenScale);
    }
    // A dialog kept from an earlier call may still hold true, so the flag is reset before each
    // run.
    range_->itsFlag = false;
    range_->exec();
    bool keep = false;
    if (range_->itsFlag) {
        RangePrintResult printed;
        {
            BusyCursor busy;
            printed = slips::PrintSlipRange(h_.session(), range_->firstNumber(), range_->lastNumber(),
                                            dotPrinter_->isChecked(), &h_.dialogParent());
        }
        if (!printed.message.isEmpty()) Utility::Alert(printed.message);
        keep = printed.end == RangePrintResult::End::Cancelled || printed.end == RangePrintResult::End::Refused;
    }
    // After a cancelled or refused print of 100 to 120, the next call opens the same dialog. After
    // any other end, or when the dialog was left without its flag set, it is deleted and the
    // pointer cleared so that a new one is made.
    if (!keep) {
        delete range_;
        range_ = nullptr;
    }
    Utility::FocusSelectAll(h_.boxes().ebox[0]);
}

bool SlipCommands::eventFilter(QObject *watched, QEvent *event) {
    // Ctrl with any mouse button on the print button: the range print of sales slips.
    if (watched == printOut_ && event->type() == QEvent::MouseButtonPress &&
        (static_cast<QMouseEvent *>(event)->modifiers() & Qt::ControlModifier)) {
        PrintSlipRange();
        // Returning true swallows the press, so the button's ordinary click does not follow.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zv::slips
