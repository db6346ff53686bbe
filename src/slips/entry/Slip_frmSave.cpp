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
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};


}  // namespace

bool Slip_frm::formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) {
    if (header_->keyDown(item, key, modifiers)) return true;
    if (!IsFunctionKey(key)) return false;
    FunctionKey(key);
    return true;
}

bool Slip_frm::itemLeaving(int item) { return header_->itemLeft(item); }

void Slip_frm::FunctionKey(int &key) {
    switch (key) {
    case Qt::Key_F1:
        key = 0;
        if (!MayDiscard(QStringLiteral("この伝票は保存されていません。画面を消去してもよろしいですか？"))) break;
        Binder->Action(mBureaucrat::Command::Clear);
        Utility::FocusSelectAll(ebox[0]);
        break;
    case Qt::Key_F2: DeleteStoredSlipOnScreen(); break;
    case Qt::Key_F3: DeleteLine(CurrentRow); break;
    case Qt::Key_F4: InsertLine(CurrentRow); break;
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
    if (auto *line = qobject_cast<QLineEdit *>(box))
        Utility::FocusSelectAll(line);
    else if (box)
        box->setFocus();
}

bool Slip_frm::CheckHeader() {
    HeaderEntries e;
    e.number = ebox[0]->text();
    e.dateValid = Utility::IsDateBoxes(session_.gCalendarMode, ebox[1], ebox[2], ebox[3]);
    e.partnerItem = Utility::SelectedItemData(cbox[1]);
    e.deliveryListed = cbox[3]->count() > 0;
    e.deliveryChosen = cbox[3]->currentIndex() >= 0;
    e.firstSlotHasLine = lines_.firstSlotHasLine();
    const QVector<HeaderFault> faults = slips::CheckHeader(*kind_, e);
    for (const HeaderFault &f : faults) {
        Utility::Alert(f.message);
        switch (f.focus) {
        case HeaderField::Number: focusHeader(ebox[0]); break;
        case HeaderField::Year: focusHeader(ebox[1]); break;
        case HeaderField::Partner: focusHeader(cbox[1]); break;
        case HeaderField::Delivery: focusHeader(cbox[3]); break;
        case HeaderField::None: break;
        }
    }
    return !faults.isEmpty();
}

bool Slip_frm::CheckSlipMonth() {
    const int closingDay = int(Utility::NumVal(MSimebi->text()));
    const QDate date = Utility::DateFromBoxes(session_.gCalendarMode, ebox[1], ebox[2], ebox[3]);
    const SlipMonth month = SlipMonth::of(session_, closingDay, date);
    SlipGetudo = month.getudo;
    if (month.inFiscalYear()) return true;
    Utility::Alert(SlipMonth::outOfYearMessage());
    return false;
}

SlipDraft Slip_frm::Draft() const {
    SlipDraft d;
    d.kind = kind_;
    d.mode = slipMode;
    // A stored slip is saved under the number it was loaded by.
    d.number = slipMode == SlipMode::Edit ? ShownDno : Utility::TextToLng(ebox[0]->text());
    d.date = Utility::DateFromBoxes(session_.gCalendarMode, ebox[1], ebox[2], ebox[3]);
    d.getudo = SlipGetudo;
    d.tanCode = Utility::SelectedItemData(cbox[4]);
    d.classCode = Utility::SelectedItemData(cbox[0]);
    d.partnerCode = Utility::SelectedItemData(cbox[1]);
    d.tekiyo = ebox[4]->text();
    d.sNo = Utility::TextToLng(ebox[6]->text());
    d.settlement = qMax(0, cbox[2]->currentIndex());
    if (kind_->customerSide()) {
        d.nouCode = Utility::SelectedItemData(cbox[3]);
        d.takCode = Utility::SelectedItemData(cbox[5]);
        d.koguchi = Utility::TextToInt(ebox[5]->text());
    }
    d.oneTime = Ichigen;
    d.lines = &lines_;
    d.transfers = Transfers;
    d.readStamp = ShownStamp;
    return d;
}

bool Slip_frm::Register(const QString &aMode) {
    // The binder's own save (Enter in the confirmation box) is the save of F10.
    if (aMode != QLatin1String("NEW") && aMode != QLatin1String("EDIT")) return Save(false);
    grid_->StoreVisibleRows(grid_->firstSlot());
    SlipDraft d = Draft();
    d.mode = aMode == QLatin1String("EDIT") ? SlipMode::Edit : SlipMode::New;
    Utility::FocusSelectAll(ebox[0]);
    RegisterResult r;
    {
        BusyCursor busy;
        r = RegisterSlip(session_, d);
    }
    if (!r.saved) {
        // Nothing was stored: the slip stays on screen.
        Utility::Alert(r.message);
        return false;
    }
    ebox[0]->setText(QString::number(r.number));
    // Slip screens opened later propose the date of the slip saved last.
    if (menu_) menu_->gSlipDate = session_.gSlipDate;
    // What was taken over is booked: saving the slip again books nothing more.
    Transfers.clear();
    for (int s = 0; s < lines_.size(); ++s) lines_[s].Source = {};
    if (!r.message.isEmpty()) Utility::Alert(r.message);
    return true;
}

bool Slip_frm::Save(bool print) {
    try {
        if (!StoreShownSlip()) return false;
    } catch (const db::DbError &e) {
        // The database failed before the slip could be stored.
        Utility::Alert(NotStoredMessage(e));
        return false;
    }
    const long number = Utility::TextToLng(ebox[0]->text());
    if (print) {
        PrintSlipAfterSave();
        QCoreApplication::processEvents();
    }
    ClearForNextSlip();
    if (print && kind_->slipTable == QLatin1String("Mit")) ShowQuotation(number);
    return true;
}

bool Slip_frm::StoreShownSlip() {
    if (!TakeTypedValue(true)) return false;
    grid_->StoreVisibleRows(grid_->firstSlot());
    if (QLineEdit *refused = grid_->firstRefusedBox()) {
        LineValueTaken(refused->property("slipRow").toInt(), refused);
        return false;
    }
    if (ShownDno < 0) {
        Utility::Alert(NegatedSlipMessage());
        return false;
    }
    if (!NumberIsTheShownSlip()) return false;
    if (CheckHeader()) return false;
    if (!CheckSlipMonth()) {
        Utility::FocusSelectAll(ebox[1]);
        return false;
    }
    // Every tax as the date and partner now on screen make it due.
    try {
        requireAmountsInRange(lines_, grid_->options().twoDecimalAmounts);
        recomputeTaxes(session_, lines_, afterRateChange(), Partner);
        computeTotals(lines_, *kind_);
    } catch (const CurrencyOverflow &) {
        Utility::Alert(MoneyOutOfRangeMessage());
        return false;
    }
    grid_->ShowLines(grid_->firstSlot());
    ShowTotals(false);
    return Register(slipMode == SlipMode::Edit ? QStringLiteral("EDIT") : QStringLiteral("NEW"));
}

void Slip_frm::ClearForNextSlip() {
    Binder->clearDisplay();
    ShowNextDno();
    Utility::FocusSelectAll(ebox[0]);
}

bool Slip_frm::NumberIsTheShownSlip() {
    if (ShownDno <= 0) return true;  // nothing entered yet: the box holds the number proposed
    const long typed = Utility::TextToLng(ebox[0]->text());
    if (typed == ShownDno) return true;
    Utility::Alert(QStringLiteral("伝票番号 %1 は呼び出されていません。表示中の伝票 No.%2 に戻します。")
                       .arg(ebox[0]->text().trimmed())
                       .arg(ShownDno));
    ebox[0]->setText(QString::number(ShownDno));
    Utility::FocusSelectAll(ebox[0]);
    return false;
}

void Slip_frm::DeleteStoredSlipOnScreen() {
    if (ShownDno < 0) {
        Utility::Alert(NegatedSlipMessage());
        return;
    }
    if (slipMode != SlipMode::Edit) {
        Utility::Alert(QStringLiteral("保存されていない伝票は削除できません。"));
        return;
    }
    if (!NumberIsTheShownSlip()) return;
    const long number = ShownDno;
    if (!Utility::ConfirmRisky(QStringLiteral("この伝票を削除してもよろしいですか？"), QStringLiteral("はい"),
                          QStringLiteral("取消")))
        return;
    if (!CheckSlipMonth()) return;
    const QString why = DeleteStoredSlip(session_, *kind_, number, session_.gEigCode, ShownStamp);
    if (!why.isEmpty()) {
        Utility::Alert(why);
        return;
    }
    Binder->Action(mBureaucrat::Command::Clear);
}

void Slip_frm::PrintSlipAfterSave() {
    const QString why = slips::PrintSlipAfterSave(session_, *kind_, Utility::TextToLng(ebox[0]->text()), this);
    if (!why.isEmpty()) Utility::Alert(why);
    Utility::FocusSelectAll(ebox[0]);
}

void Slip_frm::ShowQuotation(long dno) {
    if (const auto &show = slipPrintServices().showQuotation) show(session_, dno, this);
}

void Slip_frm::PrintSlipRange() {
    if (!range_) {
        range_ = new SlipPrns_frm(this);
        SysFunc::ScaleForm(range_, session_.gScreenScale);
    }
    range_->itsFlag = false;
    range_->exec();
    bool keep = false;
    if (range_->itsFlag) {
        RangePrintResult printed;
        {
            BusyCursor busy;
            printed = slips::PrintSlipRange(session_, range_->firstNumber(), range_->lastNumber(), this);
        }
        if (!printed.message.isEmpty()) Utility::Alert(printed.message);
        keep = printed.end == RangePrintResult::End::Cancelled || printed.end == RangePrintResult::End::Refused;
    }
    if (!keep) {
        delete range_;
        range_ = nullptr;
    }
    Utility::FocusSelectAll(ebox[0]);
}

void Slip_frm::watchGridRows() {
    for (int r = 0; r < SlipGrid::Rows; ++r) {
        const SlipGrid::Row &w = grid_->row(r);
        for (QWidget *c :
             std::initializer_list<QWidget *>{w.fKubun, w.fHinCode, w.fHinNamae, w.fSuu, w.fSTanka, w.fSGaku,
                                              w.fSizCode, w.fSizNamae, w.fTanni, w.fTanka, w.fGaku, w.fZei, w.fBikou}) {
            c->setProperty("slipRow", r);
            c->installEventFilter(this);
        }
    }
}

QString Slip_frm::LineValueRefusal(int r, const QObject *box) const {
    const QString why = grid_->refusalOf(box);
    const auto *edit = qobject_cast<const QLineEdit *>(box);
    if (!why.isEmpty() || !edit || !grid_->valueBox(box) || edit->text().contains('*')) return why;
    // The line as it would be worked out with the typed number.
    SlipLine l = lines_[grid_->firstSlot() + r];
    Currency typed;
    readNumberText(edit->text(), &typed);
    const SlipGrid::Row &w = grid_->row(r);
    if (box == w.fSuu) {
        l.Suu = typed;
        l.SuuCaseForm.clear();
    } else if (box == w.fTanka) {
        l.UTanka = typed;
    } else {
        l.STanka = typed;
    }
    try {
        computeLineAmounts(l, grid_->options().twoDecimalAmounts);
        computeLineTax(session_, l, afterRateChange(), Partner);
    } catch (const CurrencyOverflow &) {
        return MoneyOutOfRangeMessage();
    }
    return {};
}

bool Slip_frm::TakeTypedValue(bool tell) {
    QWidget *typing = QApplication::focusWidget();
    if (!typing || !typing->property("slipRow").isValid()) return true;
    const int r = typing->property("slipRow").toInt();
    if (tell ? !LineValueTaken(r, typing) : !LineValueRefusal(r, typing).isEmpty()) return false;
    RowBoxLeft(r, typing);
    return true;
}

bool Slip_frm::LineValueTaken(int r, QObject *box) {
    const QString why = LineValueRefusal(r, box);
    if (why.isEmpty()) return true;
    tellingRefusal_ = true;
    Utility::Alert(why);
    tellingRefusal_ = false;
    // Back into the box once the key or the move that left it is done.
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        QTimer::singleShot(0, edit, [edit] { Utility::FocusSelectAll(edit); });
    return false;
}

void Slip_frm::RowBoxLeft(int r, const QObject *box) {
    // What was typed goes into the buffer; a changed quantity or price
    // gives the line its amounts, a changed amount its tax.
    const SlipGrid::Row &w = grid_->row(r);
    const SlipLine before = lines_[grid_->firstSlot() + r];
    grid_->StoreVisibleRows(grid_->firstSlot());
    const SlipLine &after = lines_[grid_->firstSlot() + r];
    if (box == w.fSuu || box == w.fSTanka || box == w.fTanka) {
        if (after.Suu != before.Suu || after.STanka != before.STanka || after.UTanka != before.UTanka) {
            LineAmounts(r);
            LineTax(r);
            ShowTotals(true);
        }
    } else if (box == w.fGaku && after.Gaku != before.Gaku) {
        LineTax(r);
        ShowTotals(true);
    }
}

bool Slip_frm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == PrintOut) {
        // Ctrl with any mouse button: the range print of sales slips.
        if (event->type() == QEvent::MouseButtonPress &&
            (static_cast<QMouseEvent *>(event)->modifiers() & Qt::ControlModifier)) {
            PrintSlipRange();
            return true;
        }
        return false;
    }
    const QVariant row = watched->property("slipRow");
    if (!row.isValid()) return QWidget::eventFilter(watched, event);
    const int r = row.toInt();
    if (event->type() == QEvent::KeyPress && lineEntry_->lineEvent(r, watched, event)) return true;
    switch (event->type()) {
    case QEvent::FocusIn: CurrentRow = r; break;
    case QEvent::FocusOut: {
        // A refused quantity or price is told when its box is left for
        // another one (not when a message or another window takes the focus).
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        const bool toAnotherBox = why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason;
        if (toAnotherBox && !tellingRefusal_ && grid_->valueBox(watched) && !LineValueTaken(r, watched)) break;
        RowBoxLeft(r, watched);
        break;
    }
    case QEvent::KeyPress: {
        int key = static_cast<QKeyEvent *>(event)->key();
        if (IsFunctionKey(key)) {
            CurrentRow = r;
            FunctionKey(key);
            return true;
        }
        break;
    }
    default: break;
    }
    if (event->type() != QEvent::KeyPress) lineEntry_->lineEvent(r, watched, event);
    return QWidget::eventFilter(watched, event);
}

}  // namespace zv::slips
