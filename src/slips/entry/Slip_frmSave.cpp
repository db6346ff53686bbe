// Slip screen: function keys, the header and month checks, saving,
// deleting the stored slip and the print hand-offs.

#include "slips/entry/Slip_frm.h"

#include "foundation/DateBox.h"
#include "foundation/Dialogs.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/Values.h"
#include "foundation/comboSetting.h"
#include "foundation/mBureaucrat.h"
#include "platform/db/DbError.h"
#include "slips/entry/SlipFigures.h"
#include "slips/entry/SlipGrid.h"
#include "slips/entry/SlipHeaderCheck.h"
#include "slips/entry/SlipHeaderEntry.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipLineEntry.h"
#include "slips/entry/SlipMonth.h"
#include "slips/entry/SlipPrinting.h"
#include "slips/entry/SlipPrns_frm.h"
#include "slips/entry/SlipRegister.h"
#include "slips/entry/SlipRemoval.h"
#include "slips/entry/SlipTransaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace zv::slips {

namespace {

// The hourglass for as long as a save or print runs.
struct BusyCursor {
    // Qt stacks override cursors, so each push needs its pop. With the pop in the destructor, the
    // hourglass goes away on every way out of the block, an exception included.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};


}  // namespace

bool Slip_frm::formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) {
    // The header has first call on each key. What it takes never reaches the function keys below,
    // so a lookup on a header item wins over the form's own use of the same key.
    if (header_->keyDown(item, key, modifiers)) return true;
    // F6 that the header gives no lookup opens a list box's list.
    if (!IsFunctionKey(key) || key == Qt::Key_F6) return false;
    FunctionKey(key);
    return true;
}

bool Slip_frm::itemLeaving(int item) { return header_->itemLeft(item); }

bool Slip_frm::openSlip(long number) { return header_->openSlip(number); }

void Slip_frm::FunctionKey(int &key) {
    switch (key) {
    case Qt::Key_F1:
        // The key is spent before the question is asked, so F1 does nothing further even when the
        // operator chooses to keep the slip.
        key = 0;
        if (!MayDrop(Dropping::ByClearing)) break;
        Binder->Action(mBureaucrat::Command::Clear);
        Utility::FocusSelectAll(ebox[0]);
        break;
    case Qt::Key_F2: DeleteStoredSlipOnScreen(); break;
    case Qt::Key_F3: lineEntry_->DeleteLine(lineEntry_->currentRow()); break;
    case Qt::Key_F4: lineEntry_->InsertLine(lineEntry_->currentRow()); break;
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

void Slip_frm::focusHeader(QWidget *box) {
    // A line edit gets its text selected, so that typing replaces it. Other boxes only take the
    // focus, and a null box is passed over.
    if (auto *line = qobject_cast<QLineEdit *>(box))
        Utility::FocusSelectAll(line);
    else if (box)
        box->setFocus();
}

bool Slip_frm::CheckSlipMonth() {
    const SlipMonth month = slip().month(session_);
    if (month.inFiscalYear()) return true;
    Utility::Alert(SlipMonth::outOfYearMessage());
    return false;
}

bool Slip_frm::Register(const QString &) {
    // The binder's own save (Enter in the confirmation box) is the save of F10.
    return Save(false);
}

bool Slip_frm::Save(bool print) {
    if (!StoreShownSlip()) return false;
    // Read between the two steps on purpose: the store has just put the saved number into the box,
    // and the clearing below replaces it with the next one.
    const long number = Utility::TextToLng(ebox[0]->text());
    if (print) {
        PrintSlipAfterSave();
        // Queued events, repaints among them, are handled here while the printed slip is still on
        // screen. Their handlers run before the clearing, so nothing below may rely on the boxes
        // being unchanged.
        QCoreApplication::processEvents();
    }
    ClearForNextSlip();
    // Shown only after a save with print, and only for the slip table Mit. The screen already
    // stands ready for the next slip, which is why the number comes from the local and not from
    // the box.
    if (print && kind_->slipTable == QLatin1String("Mit")) ShowQuotation(number);
    return true;
}

// Gathers what is on screen, saves it and shows the outcome. The order matters: first the value
// still being typed, then the visible rows, then the check for refused boxes, and only then the
// save. Every false return leaves the slip on screen for correction.
bool Slip_frm::StoreShownSlip() {
    if (!lineEntry_->typed().takeTyped(true)) return false;
    grid_->StoreVisibleRows(grid_->firstSlot());
    // taken() is called here for what it does, not for its answer: it tells the refusal and
    // selects the box again. The save stops in either case. The box's slipRow property gives the
    // grid row it belongs to.
    if (QLineEdit *refused = grid_->firstRefusedBox()) {
        lineEntry_->typed().taken(refused->property("slipRow").toInt(), refused);
        return false;
    }
    SlipSaveResult r;
    {
        // The inner block ends the hourglass before a refusal or message is told, while the result
        // declared outside it lives on.
        BusyCursor busy;
        r = SaveEditedSlip(session_, slip());
    }
    // The taxes as the save worked them out, stored or not.
    grid_->ShowLines(grid_->firstSlot());
    // False keeps the taxes the save arrived at; true would work out the slip tax a second time.
    figures_->ShowTotals(false);
    if (!r.saved) {
        tellRefusals(r);
        return false;
    }
    Utility::FocusSelectAll(ebox[0]);
    ebox[0]->setText(QString::number(r.number));
    // Slip screens opened later propose the date of the slip saved last.
    if (menu_) menu_->gSlipDate = session_.gSlipDate;
    // A message can also come with a slip that was saved, so it is told without turning the result
    // into a failure.
    if (!r.message.isEmpty()) Utility::Alert(r.message);
    return true;
}

// Tells the refusals one after the other. Each one that names a field moves the focus, so with
// several the last such field keeps it; None leaves the focus where it is.
void Slip_frm::tellRefusals(const SlipSaveResult &r) {
    for (const HeaderFault &f : r.refusals) {
        Utility::Alert(f.message);
        // Put back only after the message is closed, so the refused number stays readable behind
        // it.
        if (r.shownNumberBack) ebox[0]->setText(QString::number(slip_.shownDno));
        switch (f.focus) {
        case HeaderField::Number: focusHeader(ebox[0]); break;
        case HeaderField::Year: focusHeader(ebox[1]); break;
        case HeaderField::Partner: focusHeader(cbox[1]); break;
        case HeaderField::Delivery: focusHeader(cbox[3]); break;
        case HeaderField::None: break;
        }
    }
}

// The selection comes last because it covers only the text in the box at that moment, here the
// proposed number, which the operator can then type over.
void Slip_frm::ClearForNextSlip() {
    Binder->clearDisplay();
    ShowNextDno();
    Utility::FocusSelectAll(ebox[0]);
}

// Every check that fails returns with the slip still on screen. The operator is asked only once
// the slip is known to be a stored one that matches the screen, and the month is checked after the
// answer, just before the deletion.
void Slip_frm::DeleteStoredSlipOnScreen() {
    const EditedSlip &s = slip();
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
    // slip() gives a reference to the live slip, and the question below runs events. The copy
    // holds the number the question was asked about.
    const long number = s.shownDno;
    if (!Utility::ConfirmRisky(QStringLiteral("この伝票を削除してもよろしいですか？"), QStringLiteral("はい"),
                          QStringLiteral("取消")))
        return;
    if (!CheckSlipMonth()) return;
    const WriteOutcome out = DeleteStoredSlip(session_, *kind_, number, session_.gEigCode, s.shownStamp);
    if (!out.message.isEmpty()) Utility::Alert(out.message);
    // Only a committed deletion clears the screen. After a failed one the slip stays, with the
    // message already told.
    if (out.committed) Binder->Action(mBureaucrat::Command::Clear);
}

void Slip_frm::PrintSlipAfterSave() {
    // The slips:: prefix is needed: inside the class the plain name finds this member and hides
    // the free function.
    const QString why = slips::PrintSlipAfterSave(session_, *kind_, Utility::TextToLng(ebox[0]->text()), chkPrt->isChecked(), this);
    if (!why.isEmpty()) Utility::Alert(why);
    Utility::FocusSelectAll(ebox[0]);
}

void Slip_frm::ShowQuotation(long dno) {
    // The hook may be unset, in which case nothing is shown.
    if (const auto show = SlipPrintingAtWork()->showQuotation) show(session_, dno, this);
}

void Slip_frm::PrintSlipRange() {
    // The range form is built on first use and scaled once. It may outlive a call, so a later one
    // can find it still holding the numbers entered before.
    if (!range_) {
        range_ = new SlipPrns_frm(this);
        SysFunc::ScaleForm(range_, session_.gScreenScale);
    }
    // A form kept from an earlier call would still carry its old answer, and closing it would then
    // count as a request to print.
    range_->itsFlag = false;
    range_->exec();
    bool keep = false;
    if (range_->itsFlag) {
        RangePrintResult printed;
        {
            BusyCursor busy;
            printed = slips::PrintSlipRange(session_, range_->firstNumber(), range_->lastNumber(), chkPrt->isChecked(), this);
        }
        if (!printed.message.isEmpty()) Utility::Alert(printed.message);
        // The form is kept when the print was cancelled or refused, so the range can be corrected
        // without typing it again. After any other end, or when the form was closed without asking
        // for a print, it is dropped.
        keep = printed.end == RangePrintResult::End::Cancelled || printed.end == RangePrintResult::End::Refused;
    }
    if (!keep) {
        delete range_;
        // The null makes the next call build a fresh form instead of using the deleted one.
        range_ = nullptr;
    }
    Utility::FocusSelectAll(ebox[0]);
}

bool Slip_frm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == PrintOut) {
        // Ctrl with any mouse button: the range print of sales slips.
        if (event->type() == QEvent::MouseButtonPress &&
            (static_cast<QMouseEvent *>(event)->modifiers() & Qt::ControlModifier)) {
            PrintSlipRange();
            // True swallows the press, so the button does not also start its ordinary click.
            return true;
        }
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zv::slips
