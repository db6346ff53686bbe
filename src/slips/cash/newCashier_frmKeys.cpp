// Cash slip screen: the header keys and the recall of a slip by its
// number, the function keys (clear, delete, save), the carry-over key
// and the picker.

#include "slips/cash/newCashier_frm.h"

#include "foundation/BoxRefusal.h"
#include "foundation/ChoiceLists.h"
#include "foundation/DateBox.h"
#include "foundation/Dialogs.h"
#include "foundation/Help_frm.h"
#include "foundation/Lookups.h"
#include "foundation/NumberMask.h"
#include "foundation/SlipCounters.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/Values.h"
#include "foundation/comboSetting.h"
#include "foundation/mBureaucrat.h"
#include "foundation/options.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "slips/cash/CasherList_frm.h"
#include "slips/cash/CashPanel.h"
#include "slips/cash/CashSlipQueries.h"
#include "slips/entry/SlipNumberBox.h"
#include "slips/entry/SlipStamp.h"
#include "slips/entry/SlipTransaction.h"
#include "slips/entry/UnsavedSlipGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <exception>
#include <utility>

namespace zv::cash {

namespace {

// The binder's items of the header, in entry order.
enum Item { NumberItem = 0, YearItem, MonthItem, DayItem, ClassItem, PartnerItem, NouItem, StaffItem, InvoiceItem };
// The combos by their index in cbox.
enum Combo { ClassBox = 0, PartnerBox, StaffBox, NouBox };

// Return and Down both step forward in the header; formKeyDown uses this for the date boxes and
// the invoice number, so leaving either way has the same effect.
bool enterOrDown(int key) { return key == Qt::Key_Return || key == Qt::Key_Down; }

// Keys that would change a header choice of a stored slip on show.
constexpr int LockedOnStoredSlip[] = {Qt::Key_Right, Qt::Key_Left, Qt::Key_PageUp, Qt::Key_PageDown,
                                      Qt::Key_Delete, Qt::Key_Help, Qt::Key_Home,  Qt::Key_End};
bool changesLoadedChoice(int key) { return std::ranges::find(LockedOnStoredSlip, key) != std::end(LockedOnStoredSlip); }

// Shows the wait cursor for the length of a block. The destructor restores it on an exception too,
// and callers close the block before showing any message, so no dialog appears under the wait
// cursor.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

long newCashier_frm::chosen(int combo) const { return Utility::SelectedItemData(cbox[combo]); }

// Payments have no delivery place, so their code is 0 whatever the combo holds.
long newCashier_frm::nouChosen() const { return kind_->receipts ? chosen(NouBox) : 0; }

// ---- header keys -------------------------------------------------------------

bool newCashier_frm::formKeyDown(int item, int &key, Qt::KeyboardModifiers) {
    // Each key press forgets an earlier Enter. Otherwise an Enter that did not lead out of its
    // combo would still count when the combo is later left in another way.
    enterOn_ = -1;
    if (item == NumberItem && key == Qt::Key_F6) {
        ListSlips();
        return true;
    }
    if (item == NumberItem && key == Qt::Key_Return) return enterSlipNumber();
    // F6 looks a class or partner up and opens the other lists.
    if (IsFunctionKey(key) && key != Qt::Key_F6) {
        // Function keys without a command here end up in the default case and are swallowed as
        // well, so the binder does not see them.
        HandleCommandKey(key);
        return true;
    }
    switch (item) {
    case YearItem:
    case MonthItem:
    case DayItem:
        // The date is rewritten before the binder moves on; returning false leaves the move itself
        // to the binder.
        if (enterOrDown(key)) normaliseDate();
        return false;
    case InvoiceItem: {
        if (!enterOrDown(key)) return false;
        bool ok = false;
        const Currency n = ebox[4]->number(&ok);
        if (!ok || !ebox[4]->numberFits()) return false;  // the binder says why
        // The invoice number is the last header item, so a good number is written back and the
        // focus goes to the slip lines from here. Returning true keeps the binder from moving the
        // focus as well.
        ebox[4]->setNumber(n);
        lines_->focusFirstLine();
        return true;
    }
    case ClassItem:
    case PartnerItem:
    case NouItem:
    case StaffItem:
        // On a stored slip these keys are spent without effect, so class, partner, delivery place
        // and staff keep the values that were read. A new slip lets them through.
        if (slip_.mode == CashMode::Edit && changesLoadedChoice(key)) return true;
        if (key == Qt::Key_F6) {
            lookUp(item == ClassItem ? ClassBox : PartnerBox);
            return true;
        }
        // Enter is acted on once the binder has applied a code typed on the keypad.
        if (key == Qt::Key_Return) enterOn_ = item;
        return false;
    default:
        return false;
    }
}

bool newCashier_frm::itemLeaving(int item) {
    // Reads the Enter mark and resets it in one step, so it counts for one departure. Enter on the
    // partner stores 5; leaving item 5 then gives true, while leaving it by mouse finds -1 and
    // gives false.
    const bool byEnter = std::exchange(enterOn_, -1) == item;
    switch (item) {
    case ClassItem:
        // The partner list is rebuilt for the class just left while no partner is selected. With a
        // partner already chosen, the list and the choice stay as they are.
        if (cbox[PartnerBox]->currentIndex() < 0) fillPartnerList();
        return true;
    case PartnerItem:
        // Only a forward move by Enter is held back. Leaving by mouse or to an earlier box is
        // allowed without a partner, and leavePartner then runs with nothing selected.
        if (byEnter && cbox[PartnerBox]->currentIndex() < 0) {
            QApplication::beep();  // the header is not left forward without a partner
            return false;
        }
        leavePartner(byEnter);
        return true;
    case NouItem:
        // This is where the panel appears for a customer with separately billed places:
        // leavePartner left it out, because the figures depend on the place chosen here.
        if (byEnter) ShowPartnerResults(chosen(PartnerBox), chosen(NouBox));
        return true;
    default:
        return true;
    }
}

void newCashier_frm::fillPartnerList() {
    // The class chosen decides which partners are listed, so the class box must be set before this
    // is called; showStoredSlip relies on that order.
    const int classCode = int(chosen(ClassBox));
    if (kind_->receipts) options::FillTorTenmeiCombo(session_.db(), classCode, cbox[PartnerBox]);
    else options::FillSirCombo(session_.db(), classCode, cbox[PartnerBox]);
}

void newCashier_frm::leavePartner(bool byEnter) {
    const long partner = chosen(PartnerBox);
    if (partner != 0) {
        const std::optional<long> staff = PartnerStaff(session_.db(), *kind_, partner);
        // The partner's own staff member is a default: it is filled in when no staff is selected
        // and does not replace a choice already made. The class below is treated likewise.
        if (staff && cbox[StaffBox]->currentIndex() < 0) Utility::SelectByItemData(cbox[StaffBox], qlonglong(*staff));
        if (cbox[ClassBox]->currentIndex() < 0)
            Utility::SelectByItemData(cbox[ClassBox], qlonglong(kind_->receipts ? Utility::TorTbnCode(session_.db(), partner)
                                                                                 : Utility::SirSbnCode(session_.db(), partner)));
    }
    // The delivery places always belong to the customer chosen.
    const bool separatePlaces = kind_->receipts && FillSeparateNou(partner);
    // Without separate places the panel is shown at once under place 0. With them it waits until
    // the delivery-place box is left by Enter.
    if (byEnter && !separatePlaces) ShowPartnerResults(partner, 0);
}

bool newCashier_frm::FillSeparateNou(long torCode) {
    // The same customer again keeps the list and the place selected in it, without another query.
    // The initial -1 matches no customer code, so the first call loads the list.
    if (torCode == nouListFor_) return cbox[NouBox]->count() > 0;
    nouListFor_ = torCode;
    // The old list is emptied before the query result is looked at, so a customer without separate
    // places does not keep those of the customer before.
    options::ClearCombo(cbox[NouBox]);
    const QVector<SeparatePlace> places = SeparatelyBilledPlaces(session_.db(), torCode);
    if (places.isEmpty()) return false;
    // The first entry, with code 0, stands for the partner itself. Two separate places therefore
    // give three entries, and none is selected until the operator chooses.
    comboSetting::AddItemData(cbox[NouBox], kind_->partnerCaption(), 0);
    for (const SeparatePlace &p : places) comboSetting::AddItemData(cbox[NouBox], p.name, p.code);
    cbox[NouBox]->setCurrentIndex(-1);
    return true;
}

void newCashier_frm::lookUp(int combo) {
    const bool classBox = combo == ClassBox;
    // The help for partners is narrowed to the class selected, or covers "ALL" when none is. The
    // help for classes takes no such filter.
    const QString sup1 = classBox ? QString()
                         : cbox[ClassBox]->currentIndex() >= 0 ? QString::number(chosen(ClassBox))
                                                               : QStringLiteral("ALL");
    const auto value = Help_frm::choose(this, session_, classBox ? kind_->classTable : kind_->partnerTable, sup1);
    // When the help is closed without a choice there is no value, and the combo stays as it was.
    if (value) ChoiceLists::choose(cbox[combo], value->trimmed().toLongLong());
}

void newCashier_frm::normaliseDate() {
    // The boxes are read into one date and written back from it, so they and the weekday show the
    // date as takeSlip will read it.
    const QDate date = Utility::DateFromBoxes(session_.gCalendarMode, ebox[1], ebox[2], ebox[3]);
    Utility::ShowDateBoxes(session_.gCalendarMode, date, ebox[1], ebox[2], ebox[3], weekDay);
}

// ---- recall ------------------------------------------------------------------

bool newCashier_frm::openSlip(long number) {
    // StoredOnly makes a number without a stored slip a refusal. With plain entry it would start a
    // new slip under that number.
    return slips::OpenThroughNumberBox(*Binder, *ebox[0], slip_.proposedDno, number,
                                       [this] { return enterSlipNumber(SlipEntry::StoredOnly); });
}

// Enter in the slip-number box: a stored slip typed is shown, any other
// number starts a new slip under it (a proposal taken meanwhile, the next
// free one, saying so). True when the key is spent (a refused number, or
// the slip on screen kept). Asked for a stored slip only, any number that
// would start a new slip is refused.
bool newCashier_frm::enterSlipNumber(SlipEntry entry) {
    const long next = Utility::LastSlipNo(session_.db(), kind_->slipTable, session_.gEigCode);
    const slips::SlipNumberEntry e = slips::EnterSlipNumber(session_, ebox[0]->text(), kind_->slipTable, next, slip_.proposedDno);
    if (e.outcome == slips::SlipNumberEntry::Refused || e.number <= 0) {
        Utility::Alert(slips::BadSlipNumberMessage());
        Utility::FocusSelectAll(ebox[0]);
        return true;
    }
    // The slip is read into a local copy, because the one on screen must stay intact until the
    // guard agrees to drop it. A slip that cannot be read counts as not found.
    EditedCashSlip stored;
    long storedClass = 0;
    const bool found = e.outcome == slips::SlipNumberEntry::Stored && stored.read(session_, *kind_, e.number, &storedClass);
    if (!found && entry == SlipEntry::StoredOnly) {
        Utility::Alert(slips::MissingSlipMessage(slips::SlipNameOf(kind_->title), e.number));
        Utility::FocusSelectAll(ebox[0]);
        return true;
    }
    // Another slip, or this one started afresh, takes the place of what is on screen.
    if (!guard_->mayDrop(slips::Dropping::ByClearing)) {
        Utility::FocusSelectAll(ebox[0]);
        return true;
    }
    if (found) {
        // Clearing comes before the stored slip is taken over and shown; done afterwards it would
        // wipe the boxes just filled.
        Binder->clearDisplay();
        slip_ = stored;
        mode->setText(QStringLiteral("参照"));
        showStoredSlip(slip_.slip, storedClass);
        // The panel of the partner stored, whether or not its list shows it.
        if (CheckGetudo()) ShowPartnerResults(stored.slip.partnerCode, stored.slip.nouCode);
    } else {
        startNewSlip(e.number);
    }
    // Clearing emptied the number box and showStoredSlip does not fill it, so the number is
    // written here for both branches.
    ebox[0]->setText(QString::number(e.number));
    // A number is remembered as a proposal only for a new slip that got it that way. A number
    // typed by the operator, or a stored slip, sets this to 0.
    slip_.proposedDno = e.proposed && slip_.mode == CashMode::New ? e.number : 0;
    // This has to follow the last change to the boxes. Otherwise the values just loaded would
    // count as typed, and the next recall or clear would ask about unsaved changes.
    MarkUnchanged();
    // If the box proposed 120 and another slip took it meanwhile, the message names both 120 and
    // the number now used, such as 121.
    if (e.proposalTaken) Utility::Alert(slips::ProposalTakenMessage(e.proposalTaken, e.number));
    if (e.deletedHere) Utility::Alert(slips::DeletedHereMessage(slips::SlipNameOf(kind_->title), e.number));
    return false;
}

void newCashier_frm::startNewSlip(long number) {
    Binder->clearDisplay();  // the header, the lines and the panel
    slip_.mode = CashMode::New;
    mode->setText(QStringLiteral("新規"));
    // Slips are often entered in runs for one day, so the session's cash slip date comes first and
    // today is used when there is none.
    const QDate date = session_.gCashSlipDate.isValid() ? session_.gCashSlipDate.date() : QDate::currentDate();
    Utility::ShowDateBoxes(session_.gCalendarMode, date, ebox[1], ebox[2], ebox[3], weekDay);
    ebox[0]->setText(QString::number(number));
}

void newCashier_frm::showStoredSlip(const CashSlip &s, long storedClass) {
    Utility::ShowDateBoxes(session_.gCalendarMode, s.date, ebox[1], ebox[2], ebox[3], weekDay);
    Utility::SelectByItemData(cbox[StaffBox], qlonglong(s.tanCode));
    // The ledger's screen keeps the class stored with the slip. The menu's screen replaces it with
    // the class the partner belongs to now.
    long classCode = storedClass;
    if (screen_ == CashScreen::Menu)
        classCode = kind_->receipts ? Utility::TorTbnCode(session_.db(), s.partnerCode) : Utility::SirSbnCode(session_.db(), s.partnerCode);
    // The order matters: the class decides the partner list, which must be filled before the
    // partner can be selected in it. The delivery places are likewise loaded for the customer
    // before one is selected.
    Utility::SelectByItemData(cbox[ClassBox], qlonglong(classCode));
    fillPartnerList();
    Utility::SelectByItemData(cbox[PartnerBox], qlonglong(s.partnerCode));
    ebox[4]->setNumber(Currency(s.invoiceNo));
    if (kind_->receipts && FillSeparateNou(s.partnerCode)) Utility::SelectByItemData(cbox[NouBox], qlonglong(s.nouCode));
    lines_->show(s);
}

// ---- commands ----------------------------------------------------------------

void newCashier_frm::HandleCommandKey(int &key) {
    switch (key) {
    case Qt::Key_F1: guard_->clearScreen(); break;
    case Qt::Key_F2: deleteSlipOnScreen(); break;
    case Qt::Key_F10: save(); break;
    default: break;
    }
    // A zero key tells the caller that nothing is left to act on, also for function keys without a
    // command.
    key = 0;
}

bool newCashier_frm::Register(const QString &) {
    save();
    return false;  // the save has cleared the screen itself
}

void newCashier_frm::save() {
    CashSlipSaveResult r;
    {
        BusyCursor busy;
        // slip() reads the boxes at this moment, so what is saved is what the screen shows. A
        // refusal leaves the screen as it is for correction.
        r = SaveEditedCashSlip(session_, slip(), screen_);
    }
    if (!r.stored.saved) {
        tellRefusal(r);
        return;
    }
    // Cash slip screens opened later propose the date of the slip saved last.
    if (menu_) menu_->gCashSlipDate = session_.gCashSlipDate;
    // A successful save can carry a message too. It is shown before the screen is cleared, while
    // the slip it concerns is still visible.
    if (!r.stored.message.isEmpty()) Utility::Alert(r.stored.message);
    clearForNextSlip();
}

EditedCashSlip &newCashier_frm::slip() {
    takeSlip();
    return slip_;
}

void newCashier_frm::takeSlip() {
    // Only the header and lines are taken from the boxes. The mode and the number shown are not
    // assigned here, so a save or deletion still knows which stored slip was recalled.
    CashSlip &s = slip_.slip;
    s.kind = kind_;
    s.number = long(ebox[0]->number().toLong());
    s.date = Utility::DateFromBoxes(session_.gCalendarMode, ebox[1], ebox[2], ebox[3]);
    s.tanCode = chosen(StaffBox);
    s.classCode = chosen(ClassBox);
    s.partnerCode = chosen(PartnerBox);
    s.nouCode = nouChosen();
    s.invoiceNo = long(ebox[4]->number().toLong());
    lines_->take(s);
}

void newCashier_frm::tellRefusal(const CashSlipSaveResult &r) {
    const QString &why = r.stored.message;
    // The number is put back before the focus moves, so that a selection in the number box covers
    // the restored text.
    if (r.shownNumberBack) ebox[0]->setText(QString::number(slip_.shownDno));
    QWidget *box = nullptr;
    switch (r.box) {
    case CashBox::Number: box = ebox[0]; break;
    case CashBox::Date: box = ebox[1]; break;
    case CashBox::Partner: box = cbox[PartnerBox]; break;
    case CashBox::Amount: box = lines_->amountBox(r.line); break;
    case CashBox::None: break;
    }
    if (!box) {
        // A refusal tied to no box is told without moving the focus, and one with neither box nor
        // message changes nothing further.
        if (!why.isEmpty()) Utility::Alert(why);
    } else if (why.isEmpty()) {
        // Nothing to tell: the slip starts there.
        if (auto *line = qobject_cast<QLineEdit *>(box)) Utility::FocusSelectAll(line);
    } else {
        Utility::RefuseBox(box, why);
    }
}

void newCashier_frm::clearForNextSlip() {
    // Clearing must come first, since it also empties the number box that InputZero fills with the
    // next proposal. The proposal is then selected, so typing replaces it.
    Binder->clearDisplay();
    InputZero();
    Utility::FocusSelectAll(ebox[0]);
}

void newCashier_frm::deleteSlipOnScreen() {
    // Only the stored slip on show is deleted: a number typed over it and
    // not recalled deletes nothing.
    const EditedCashSlip &s = slip();
    // A new slip has nothing stored to delete, so it gets a beep and no question.
    if (s.mode != CashMode::Edit || s.shownDno == 0) {
        QApplication::beep();
        return;
    }
    if (const QString why = slips::NotTheShownSlipRefusal(s.slip.number, s.shownDno); !why.isEmpty()) {
        // With slip 120 on show and 125 typed over it, the box goes back to 120 and the refusal is
        // told; deleting takes a second F2.
        ebox[0]->setText(QString::number(s.shownDno));
        Utility::RefuseBox(ebox[0], why);
        return;
    }
    if (!Utility::ConfirmRisky(QStringLiteral("この伝票を削除してよろしいですか？"), QStringLiteral("OK"),
                          QStringLiteral("キャンセル")))
        return;
    slips::WriteOutcome out;
    {
        BusyCursor busy;
        // The deletion goes by the number shown, not by the text of the box, and passes on the
        // stamp kept with the slip.
        out = DeleteCashSlip(session_, *kind_, s.shownDno, session_.gEigCode, s.slip.readStamp);
    }
    if (!out.message.isEmpty()) Utility::Alert(out.message);
    // A deletion that was not committed leaves the slip on screen, after its message has been
    // told.
    if (!out.committed) return;
    Binder->Action(mBureaucrat::Command::Clear);
    Utility::FocusSelectAll(ebox[0]);
}

void newCashier_frm::registerCarryOver() {
    const long partner = chosen(PartnerBox);
    // An empty text means success. On an error the typed amount stays in its box and still counts
    // as unregistered.
    const QString error = RegisterKurikoshi(session_, *kind_, partner, nouChosen(), dKurikoshi->text());
    if (!error.isEmpty()) {
        Utility::Alert(error);
        return;
    }
    Currency amount;
    // The typed text is read again and shown in grouped form, so 1234567 becomes 1,234,567.
    // showCarryOver also records it as the registered value, so it no longer counts as an unsaved
    // change.
    readNumberText(dKurikoshi->text(), &amount);
    showCarryOver(Utility::RightFormat(amount, QStringLiteral("###,###,##0")));
    Utility::Alert(QStringLiteral("繰越しを登録しました。"));
    // The panel is built again because its figures include the carry-over just registered.
    ShowPartnerResults(partner, nouChosen());
    Utility::FocusSelectAll(ebox[0]);
}

void newCashier_frm::ListSlips() {
    // A failing lookup is told as the binder tells it; the slip stays.
    try {
        // Picking changes nothing on screen. An empty result ends here, and a picked number goes
        // through openSlip, where the operator can still keep the current slip.
        const QString picked = PickSlip();
        if (!picked.isEmpty()) openSlip(picked.toLong());
    } catch (const std::exception &e) {
        mBureaucrat::report(e);
    }
}

QString newCashier_frm::PickSlip() {
    const auto classCode = Help_frm::choose(this, session_, kind_->classTable);
    if (!classCode) return {};
    // The class chosen first narrows the partners offered. Giving up at either step returns an
    // empty text.
    const auto partner = Help_frm::choose(this, session_, kind_->partnerTable, classCode->trimmed());
    if (!partner) return {};
    CasherList_frm list(PartnerSlips(session_.db(), *kind_, partner->trimmed().toLong(), session_.gEigCode), session_,
                        this);
    SysFunc::ScaleForm(&list, session_.gScreenScale);
    list.exec();
    // The result of the dialog is read from its slip text, not from the value exec returns.
    return list.slipStr;
}

// ---- events ------------------------------------------------------------------

bool newCashier_frm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == dKurikoshi && event->type() == QEvent::KeyPress) {
        // In the carry-over box F10 registers the carry-over instead of saving the slip, and the
        // event is consumed so that it does not do both. Other keys reach the box as usual.
        if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_F10) return false;
        registerCarryOver();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zv::cash
